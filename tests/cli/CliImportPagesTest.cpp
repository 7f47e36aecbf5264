// SPDX-License-Identifier: LicenseRef-Proprietary
// Where the pages of an import break, as the lawyer sees them in the PDF: a document sent through
// our RTF and DOCX and converted back prints the same pages, and an RTF's page breaks start the
// pages LibreOffice starts. The built tool runs every step, pdftotext reads the pages.
#include "tests/cli/CliRunSupport.h"

#include "core/model/UDFDocument.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment headlessEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  return environment;
}

// The words of each page, in order: pdftotext ends every page with a form feed.
QStringList pagesOf(const QString &pdf) {
  QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
    pages.removeLast();
  }
  for (QString &page : pages) {
    page = page.simplified();
  }
  return pages;
}

QStringList ourPages(const QString &input, const QString &folder) {
  const QString pdf = input + QStringLiteral(".pdf");
  const CliRun run = runVelkudf({"export", input, "--to", "pdf", "-o", pdf}, folder, headlessEnvironment());
  EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  return pagesOf(pdf);
}

UDFParagraph petitionLine(const QString &text) {
  UDFParagraph p;
  p.inlines.push_back(UDFInlineNode::text(UDFTextRun{.text = text}));
  return p;
}

// A petition of three pages or so under a header of one empty line, as the court's editor writes
// its documents, with its requests in a numbered list.
UDFDocument petition() {
  UDFDocument document;
  UDFHeader header;
  header.blocks = {UDFBlock::paragraph(petitionLine(QString()))};
  document.header = header;
  for (int n = 1; n <= 70; ++n) {
    document.blocks.push_back(UDFBlock::paragraph(
        petitionLine(QStringLiteral("%1. Davacı vekili olarak dosyadaki delillerin toplanmasını ve tanıkların dinlenmesini "
                                    "talep ediyoruz; bilirkişi incelemesi yapılsın.")
                         .arg(n))));
  }
  for (const char *request : {"davanın kabulüne,", "faizin dava tarihinden işletilmesine,",
                              "yargılama giderlerinin davalıya yükletilmesine karar verilmesini"}) {
    UDFParagraph item = petitionLine(QString::fromUtf8(request));
    item.numbered = true;
    item.numberType = UDFNumberType::numberTre;
    document.blocks.push_back(UDFBlock::paragraph(item));
  }
  document.blocks.push_back(UDFBlock::paragraph(petitionLine(QStringLiteral("saygıyla arz ederiz."))));
  return document;
}

// Through our RTF or DOCX and back, the petition keeps its empty header line and its list: every
// page of its PDF holds the words it held before, no more and no fewer.
TEST(CLI_roundTrip, aPetitionThroughRtfAndDocxPrintsTheSamePages) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString original = dir.filePath(QStringLiteral("dilekce.udf"));
  writeContainer(petition(), original);
  const QStringList pages = ourPages(original, dir.path());
  ASSERT_GE(pages.size(), 2) << "the petition fits on one page";
  ASSERT_TRUE(pages.join(u' ').contains(QStringLiteral("1- davanın kabulüne,")));
  for (const QString &format : {QStringLiteral("rtf"), QStringLiteral("docx")}) {
    SCOPED_TRACE(format.toStdString());
    const QString sent = dir.filePath(QStringLiteral("dilekce.") + format);
    const QString back = dir.filePath(QStringLiteral("geri-") + format + QStringLiteral(".udf"));
    ASSERT_EQ(runVelkudf({"export", original, "--to", format, "-o", sent}).exitCode, 0);
    const CliRun converted = runVelkudf({"convert", sent, "-o", back});
    ASSERT_EQ(converted.exitCode, 0) << testing::PrintToString(converted);
    EXPECT_TRUE(converted.err.isEmpty()) << converted.errText().toStdString();
    EXPECT_EQ(ourPages(back, dir.path()), pages);
  }
}

// Page breaks as Word and LibreOffice write them, next to paragraphs that start a page
// themselves: our PDF of the converted RTF has the pages LibreOffice's PDF of the same RTF has,
// each with the same text, and no empty page LibreOffice does not show.
TEST(CLI_convertRtf, libreOfficeStartsThePagesOurPdfStarts) {
  if (qEnvironmentVariable("VELKUDF_LIBREOFFICE_TESTS") != QLatin1String("1")) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString rtf = dir.filePath(QStringLiteral("sayfalar.rtf"));
  writeFile(rtf, R"({\rtf1\ansi\ansicpg1254 Bir\par\page\pard\pagebb \'ddki\par \'dc\'e7\par\pard D\'f6rt\par)"
                 R"({\page}\pard\pagebb Be\'fe\par\pard\pagebb\page Alt\'fd\par\pard Yedi\par})");
  const QString udf = dir.filePath(QStringLiteral("sayfalar.udf"));
  ASSERT_EQ(runVelkudf({"convert", rtf, "-o", udf}).exitCode, 0);
  const CliRun office = runTool(QStringLiteral("soffice"),
                                {"--headless", "-env:UserInstallation=file://" + dir.filePath(QStringLiteral("profile")),
                                 "--convert-to", "pdf", "--outdir", dir.filePath(QStringLiteral("libreoffice")), rtf});
  ASSERT_EQ(office.exitCode, 0) << testing::PrintToString(office);
  const QStringList theirs = pagesOf(dir.filePath(QStringLiteral("libreoffice/sayfalar.pdf")));
  EXPECT_EQ(theirs, (QStringList{"Bir", "İki", "Üç Dört", "Beş", "Altı Yedi"})) << "LibreOffice changed";
  EXPECT_EQ(ourPages(udf, dir.path()), theirs);
}

}
