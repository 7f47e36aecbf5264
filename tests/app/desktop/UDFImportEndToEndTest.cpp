// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/app/desktop/DesktopRunSupport.h"
#include "tests/app/desktop/StudioSessionSupport.h"
#include "tests/support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using DesktopRunSupport::ToolRun;

// A notice as a word processor writes it: an empty header line, a numbered list, a table and a
// picture the import cannot carry over, a page break before a paragraph that starts a page, and
// a last section of its own on landscape paper.
QByteArray noticeRtf() {
  return R"({\rtf1\ansi\ansicpg1254{\fonttbl{\f0 Times New Roman;}})"
         R"({\*\listtable{\list{\listlevel\levelnfc0{\leveltext\'02\'00-;}}\listid7}})"
         R"({\*\listoverridetable{\listoverride\listid7\ls1}})"
         R"(\paperw11906\paperh16838\sectd\pgwsxn11906\pghsxn16838{\header \pard\plain \par})"
         R"(\pard\qc\b \'dDHTARNAME\b0\par)"
         R"(\pard Muhatab\'fdn a\'fea\'f0\'fdda yaz\'fdl\'fd borcu \'f6demesi ihtar olunur:\par)"
         R"(\pard\ls1{\listtext 1- }asl\'fd alaca\'f0\'fdn \'f6denmesini,\par)"
         R"(\pard\ls1{\listtext 2- }faizin i\'felemesini\par)"
         R"(\pard\trowd\cellx3000\cellx6000 Tutar\cell 1.000 TL\cell\row)"
         R"(\pard{\pict\pngblip 89504e47}\par)"
         R"(\page\pard\pagebb \'ddkinci sayfa\par)"
         R"(\sect\sectd\lndscpsxn\pgwsxn16838\pghsxn11906\pard Yatay ek\par)"
         R"(\pard Av. Ay\'fee Y\'fdlmaz\par})";
}

// Each paragraph of the body as the model keeps it: its list, or "-" outside lists, and "|" for a
// page break.
QStringList bodyShape(const UDFDocument &document) {
  QStringList shape;
  for (const UDFBlock &block : document.blocks) {
    if (block.isPageBreak()) {
      shape << QStringLiteral("|");
    } else if (const UDFParagraph *p = block.asParagraph()) {
      shape << (p->numbered ? p->numberType->rawValue() : QStringLiteral("-"));
    }
  }
  return shape;
}

// A document of `blocks` as the file writes it, offsets and all.
QString written(std::vector<UDFBlock> blocks) {
  UDFDocument document;
  document.blocks = std::move(blocks);
  return UDFXMLSerializer::serialize(document);
}

}

// The lawyer opens a word processor's notice in the window: the toast lists what the import could
// not carry over, as the core names it, and stays with the pointer on it until its close button is
// pressed; the inspector says the same again. A word typed and the document saved through the save
// panel, the file is the command line's conversion of the notice with that word: its list, its
// empty header line, its pages, its page.
TEST(UDFImportEndToEnd, TheWarningsStayUntilDismissedAndTheSavedFileIsTheCommandLinesConversionWithTheEdit) {
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  if (!DesktopRunSupport::haveTools({QStringLiteral("unzip")})) {
    GTEST_SKIP() << "unzip missing";
  }
  const QString notice = session.home() + QStringLiteral("/ihtarname.rtf");
  const QString fromCommandLine = session.home() + QStringLiteral("/komut-satiri.udf");
  const QString savedAs = session.home() + QStringLiteral("/ihtarname.udf");
  QFile file(notice);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(noticeRtf());
  file.close();

  const ToolRun converted = DesktopRunSupport::run(session.velkudf(),
                                                   {QStringLiteral("convert"), notice, QStringLiteral("-o"), fromCommandLine});
  ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
  EXPECT_EQ(converted.err.toStdString(),
            "Uyarı: Tablolar tablo olarak aktarılamadı; hücreleri ayrı paragraflar oldu.\n"
            "Uyarı: Bazı görseller aktarılamadı.\n"
            "Uyarı: Bazı bölümlerin kendi sayfa düzeni (yatay sayfa, başka kağıt ya da kenar boşlukları) aktarılamadı; "
            "belgenin tümü ilk bölümün sayfa düzeninde.\n");

  const ToolRun driven = session.drive(QStringLiteral("import_warnings_end_to_end.py"),
                                       {session.program(), session.dataHome(), notice, savedAs}, 420000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();
  const QStringList lost = {
      QStringLiteral("Tables could not be carried over as tables; their cells became separate paragraphs."),
      QStringLiteral("Some pictures could not be carried over."),
      QStringLiteral("The own page setup of some sections (landscape pages, another paper or other margins) could not be "
                     "carried over; the whole document has the first section's page setup."),
  };
  const QMap<QString, QString> shown = StudioSession::shown(driven.out);
  EXPECT_EQ(shown.value(QStringLiteral("toast")).toStdString(),
            (QStringLiteral("Imported ihtarname.rtf as UYAP UDF, with these differences:|• ") + lost.join(QStringLiteral("|• ")))
                .toStdString());
  EXPECT_EQ(shown.value(QStringLiteral("inspector")).toStdString(),
            (QStringLiteral("Not carried over from ihtarname.rtf|• ") + lost.join(QStringLiteral("|• "))).toStdString());

  const UDFDocument expected = UDFDocumentService::openFile(fromCommandLine).value();
  auto reopened = UDFDocumentService::openFile(savedAs);
  ASSERT_TRUE(reopened.ok());
  const UDFDocument &saved = reopened.value();
  EXPECT_EQ(saved.plainTextWithListLabels().toStdString(),
            (expected.plainTextWithListLabels() + QStringLiteral(" ZZEK")).toStdString());
  EXPECT_EQ(bodyShape(saved), bodyShape(expected));
  EXPECT_EQ(bodyShape(expected),
            (QStringList{"-", "-", "NUMBER_TYPE_NUMBER_TRE", "NUMBER_TYPE_NUMBER_TRE", "-", "-", "-", "|", "-", "|", "-", "-"}));
  ASSERT_TRUE(saved.header.has_value()) << "the empty header line was lost";
  EXPECT_TRUE(saved.header->isEmpty());
  EXPECT_EQ(saved.header->blocks.size(), expected.header->blocks.size());
  EXPECT_EQ(saved.pageFormat.paperOrientation, UDFPaperOrientation::portrait);
  EXPECT_EQ(DesktopRunSupport::run(QStringLiteral("unzip"), {QStringLiteral("-t"), savedAs}).exitCode, 0);
}

// Markup put on the clipboard alone as text/html (with xclip, as another program puts it there),
// pasted with Ctrl+V at the start of a document's only line and saved with Ctrl+S: the file holds
// the blocks the command line's conversion of the same markup makes, every attribute of them as
// the file writes it, and the last pasted paragraph's text before the line's own, in the line's
// paragraph.
static void expectPastedAndSavedAsTheCommandLinesConversion(StudioSession &session, const QString &clipboard) {
  const QString line = session.home() + QStringLiteral("/satir.html");
  const QString document = session.home() + QStringLiteral("/dilekce.udf");
  const QString fromCommandLine = session.home() + QStringLiteral("/komut-satiri.udf");
  QFile file(line);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<p>Son sat\xc4\xb1r.</p>");
  file.close();
  // The line is in the paragraph a conversion makes, which the paste's paragraphs take where the
  // markup states nothing.
  for (const auto &[from, to] : {std::pair(line, document), std::pair(clipboard, fromCommandLine)}) {
    const ToolRun converted = DesktopRunSupport::run(session.velkudf(),
                                                     {QStringLiteral("convert"), from, QStringLiteral("-o"), to});
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
  }

  const ToolRun driven = session.drive(QStringLiteral("other_program_paste_end_to_end.py"),
                                       {session.program(), session.dataHome(), document, clipboard}, 300000);
  if (driven.exitCode == StudioSession::kNoAccessibilityBus) {
    GTEST_SKIP() << "no accessibility bus: " << driven.err.toStdString();
  }
  ASSERT_EQ(driven.exitCode, 0) << driven.out.toStdString() << driven.err.toStdString() << session.log().toStdString();

  const std::vector<UDFBlock> expected = UDFDocumentService::openFile(fromCommandLine).value().blocks;
  const std::vector<UDFBlock> saved = UDFDocumentService::openFile(document).value().blocks;
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_EQ(written({saved.begin(), saved.end() - 1}).toStdString(),
            written({expected.begin(), expected.end() - 1}).toStdString());
  EXPECT_EQ(saved.back().plainText().toStdString(), (expected.back().plainText() + QStringLiteral("Son satır.")).toStdString());
}

// LibreOffice's clipboard of a petition: a centred heading, tabs, both lists, the table with its
// borders and fill.
TEST(UDFImportEndToEnd, AnotherProgramsClipboardPastedAndSavedIsTheCommandLinesConversionOfIt) {
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  expectPastedAndSavedAsTheCommandLinesConversion(session, TestPaths::sourceDir() +
                                                               QStringLiteral("/tests/fixtures/paste/libreoffice-petition.html"));
}

// A page of our own HTML export (a cover letter with its tabs and paragraph attributes, as the
// command line exports it) on the clipboard as any other markup is not a copy of the editor's:
// it is read as the conversion reads it, not taken in with the attributes it carries.
TEST(UDFImportEndToEnd, OurHTMLExportPastedAndSavedIsTheCommandLinesConversionOfIt) {
  VELK_NEEDS_SAMPLES();
  StudioSession session;
  if (!session.missing().isEmpty()) {
    GTEST_SKIP() << session.missing().toStdString();
  }
  const QString exported = session.home() + QStringLiteral("/ust-yazi.html");
  const ToolRun run = DesktopRunSupport::run(session.velkudf(),
                                             {QStringLiteral("export"), TestPaths::sample(QStringLiteral("cover-letter.udf")),
                                              QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("-o"), exported});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  expectPastedAndSavedAsTheCommandLinesConversion(session, exported);
}
