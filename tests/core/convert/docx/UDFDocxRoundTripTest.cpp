// SPDX-License-Identifier: LicenseRef-Proprietary
// Our own DOCX read back by our reader, and (opt-in, VELKUDF_LIBREOFFICE_TESTS=1) by
// LibreOffice, which no one here wrote.
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/format/UDFDocumentService.h"
#include "tests/core/convert/docx/DocxTestSupport.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DocxTestSupport;

namespace {

UDFTextRun styledRun(const QString &text) {
  UDFTextRun run;
  run.text = text;
  run.family = QStringLiteral("Arial");
  run.size = 14.0;
  return run;
}

// Text of every kind the export writes: formatting, a line break, a tab, an image, a
// field, a list, a table with a nested table, a page break, Turkish letters.
UDFDocument richDocument() {
  UDFDocument document;
  document.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  document.pageFormat.leftMargin = 50.0;
  UDFParagraph title;
  title.alignment = UDFAlignment::center;
  UDFTextRun bold = styledRun(QStringLiteral("İSTANBUL 3. İŞ MAHKEMESİ"));
  bold.bold = true;
  bold.underline = true;
  bold.foreground = UDFARGBColor{0x80, 0, 0, 255};
  title.inlines.push_back(UDFInlineNode::text(bold));
  document.blocks.push_back(UDFBlock::paragraph(title));

  UDFParagraph body;
  body.alignment = UDFAlignment::justify;
  body.firstLineIndent = 20.0;
  body.lineSpacing = 1.5;
  UDFTextRun italic = styledRun(QStringLiteral("Davacı: Çağrı Öğüt\nAdres: Şişli"));
  italic.italic = true;
  italic.strikethrough = true;
  body.inlines.push_back(UDFInlineNode::text(italic));
  body.inlines.push_back(UDFInlineNode::tab());
  UDFTextRun raised = styledRun(QStringLiteral("2"));
  raised.isSuperscript = true;
  body.inlines.push_back(UDFInlineNode::text(raised));
  body.inlines.push_back(imageNode(imageBase64("PNG"), 30.0, 15.0));
  UDFField field;
  field.name = QStringLiteral("tarih");
  field.value = QStringLiteral("13.12.2026");
  body.inlines.push_back(UDFInlineNode::field(field));
  document.blocks.push_back(UDFBlock::paragraph(body));

  UDFParagraph item = paragraphOf(QStringLiteral("birinci istem"));
  item.numbered = true;
  document.blocks.push_back(UDFBlock::paragraph(item));

  UDFTable inner;
  inner.rows.push_back(UDFTableRow{});
  UDFTableCell innerCell;
  innerCell.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("iç hücre"))));
  inner.rows[0].cells.push_back(innerCell);
  UDFTable table;
  table.columnCount = 2;
  table.rows.push_back(UDFTableRow{});
  UDFTableCell left;
  left.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("sol"))));
  left.blocks.push_back(UDFBlock::table(inner));
  left.fillColor = UDFARGBColor{0xEE, 0xEE, 0xEE, 255};
  UDFTableCell right;
  right.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("sağ"))));
  table.rows[0].cells = {left, right};
  document.blocks.push_back(UDFBlock::table(table));
  document.blocks.push_back(UDFBlock::pageBreak());
  document.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("ikinci sayfa ğüşıöç"))));
  return document;
}

bool libreOfficeTestsEnabled() { return qEnvironmentVariable("VELKUDF_LIBREOFFICE_TESTS") == QLatin1String("1"); }

// Converts every input with one LibreOffice run into dir/out, with a profile of its own so
// that runs never meet another instance; returns the path of each converted file.
QStringList convertWithLibreOffice(const QTemporaryDir &dir, const QStringList &inputs, const QString &filter,
                                   const QString &extension) {
  const QString outDir = dir.filePath(QStringLiteral("out"));
  QDir().mkpath(outDir);
  QStringList arguments{QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                        QStringLiteral("--outdir"), outDir};
  arguments.append(inputs);
  const ToolRun run = runTool(QStringLiteral("soffice"), arguments);
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  QStringList outputs;
  for (const QString &input : inputs) {
    const QString output = outDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QLatin1Char('.') + extension;
    EXPECT_TRUE(QFileInfo::exists(output)) << output.toStdString() << "\n" << run.output.toStdString();
    outputs.append(output);
  }
  return outputs;
}

QString convertWithLibreOffice(const QTemporaryDir &dir, const QString &input, const QString &filter,
                               const QString &extension) {
  return convertWithLibreOffice(dir, QStringList{input}, filter, extension).constFirst();
}

const QString textFilter = QStringLiteral("txt:Text (encoded):UTF8");
const QString docxFilter = QStringLiteral("docx:MS Word 2007 XML");

// Plain text as LibreOffice and we both show it, up to white space: LibreOffice starts with a
// byte-order mark, puts each table cell on a line of its own where we join cells with tabs,
// and writes nothing for a page break, which our text shows as a marker line.
QString comparableText(QString text) {
  text.remove(QChar(0xFEFF));
  text.replace(UDFBlock::pageBreakMarker(), QStringLiteral("\n"));
  return text.simplified();
}

QString libreOfficeText(const QString &path) { return comparableText(QString::fromUtf8(TestPaths::readFile(path))); }

QString writeTemporary(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

} // namespace

TEST(DocxRoundTrip_ownReader, keepsTextFormattingAndStructure) {
  const UDFDocument original = richDocument();
  auto package = UDFDocxCodec::exportDocx(original);
  ASSERT_TRUE(package.ok());
  expectValidPackage(*package);
  const UDFDocument back = imported(*package);
  // List labels are literal text, so they come back as text; the cell that ends with a
  // table gains the closing empty paragraph.
  EXPECT_EQ(back.plainText(), original.plainText()
                                  .replace(QStringLiteral("birinci"), QStringLiteral("1. birinci"))
                                  .replace(QStringLiteral("iç hücre"), QStringLiteral("iç hücre ")));
  EXPECT_EQ(back.pageFormat.paperOrientation, UDFPaperOrientation::landscape);
  EXPECT_EQ(back.pageFormat.leftMargin, 50.0);
  const std::vector<UDFParagraph> found = paragraphs(back.blocks);
  ASSERT_EQ(found.size(), 4u);
  const UDFTextRun &title = *found[0].inlines[0].asText();
  EXPECT_EQ(found[0].alignment, UDFAlignment::center);
  EXPECT_TRUE(title.bold && title.underline && !title.italic);
  EXPECT_EQ(title.foreground, (UDFARGBColor{0x80, 0, 0, 255}));
  EXPECT_EQ(title.family, QStringLiteral("Arial"));
  EXPECT_EQ(title.size, 14.0);
  const UDFParagraph &body = found[1];
  EXPECT_EQ(body.alignment, UDFAlignment::justify);
  EXPECT_EQ(body.firstLineIndent, 20.0);
  EXPECT_EQ(body.lineSpacing, 1.5);
  ASSERT_EQ(body.inlines.size(), 5u);
  EXPECT_EQ(body.inlines[0].asText()->text, QStringLiteral("Davacı: Çağrı Öğüt\nAdres: Şişli"));
  EXPECT_TRUE(body.inlines[0].asText()->italic && body.inlines[0].asText()->strikethrough);
  EXPECT_EQ(body.inlines[1].kind(), UDFInlineNode::Kind::tab);
  EXPECT_TRUE(body.inlines[2].asText()->isSuperscript);
  ASSERT_EQ(body.inlines[3].kind(), UDFInlineNode::Kind::image);
  EXPECT_EQ(body.inlines[3].asImage()->base64Data, imageBase64("PNG"));
  EXPECT_EQ(body.inlines[3].asImage()->width, 30.0);
  const UDFTable &table = *back.blocks[3].asTable();
  EXPECT_EQ(table.columnCount, 2);
  EXPECT_EQ(table.rows[0].cells[0].fillColor, (UDFARGBColor{0xEE, 0xEE, 0xEE, 255}));
  ASSERT_EQ(table.rows[0].cells[0].blocks.size(), 3u) << "text, nested table, closing paragraph";
  EXPECT_NE(table.rows[0].cells[0].blocks[1].asTable(), nullptr);
  EXPECT_TRUE(back.blocks[4].isPageBreak());
}

TEST(DocxRoundTrip_libreOffice, readsOurPackageWithTheSameText) {
  if (!libreOfficeTestsEnabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const UDFDocument original = richDocument();
  auto package = UDFDocxCodec::exportDocx(original);
  ASSERT_TRUE(package.ok());
  const QString input = writeTemporary(dir, QStringLiteral("dilekce.docx"), *package);
  const QString text = QString::fromUtf8(TestPaths::readFile(convertWithLibreOffice(dir, input, textFilter, QStringLiteral("txt"))));
  for (const char *piece : {"İSTANBUL 3. İŞ MAHKEMESİ", "Davacı: Çağrı Öğüt", "Adres: Şişli", "13.12.2026",
                            "1. birinci istem", "sol", "iç hücre", "sağ", "ikinci sayfa ğüşıöç"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
  }
  // The whole text, in order: the list label is literal text in the package.
  EXPECT_EQ(comparableText(text),
            comparableText(original.plainText().replace(QStringLiteral("birinci"), QStringLiteral("1. birinci"))));

  // LibreOffice's own DOCX of our document reads back with the same text.
  const QString again = convertWithLibreOffice(dir, input, docxFilter, QStringLiteral("docx"));
  const UDFDocument back = imported(TestPaths::readFile(again));
  EXPECT_EQ(back.plainText(), imported(*package).plainText());
}

// Every real sample that opens, exported by us, shows LibreOffice the text it shows us; and
// LibreOffice's own DOCX of it reads back with that text.
TEST(DocxRoundTrip_libreOffice, realSamplesKeepTheirText) {
  if (!libreOfficeTestsEnabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList names =
      QDir(QFileInfo(TestPaths::sample(QStringLiteral("cover-letter.udf"))).absolutePath())
          .entryList({QStringLiteral("*.udf")}, QDir::Files, QDir::Name);
  QStringList inputs;
  QStringList expected;
  for (const QString &name : names) {
    auto document = UDFDocumentService::openData(TestPaths::readSample(name));
    if (!document) {
      continue;
    }
    auto package = UDFDocxCodec::exportDocx(*document);
    ASSERT_TRUE(package.ok()) << name.toStdString();
    inputs.append(writeTemporary(dir, QFileInfo(name).completeBaseName() + QStringLiteral(".docx"), *package));
    // The body's text: LibreOffice's text export leaves out the header and footer, which
    // stand in parts of their own, and our import reads only the body.
    QStringList body;
    for (const UDFBlock &block : document->blocks) {
      body.append(block.plainText());
    }
    expected.append(comparableText(body.join(QLatin1Char('\n'))));
  }
  ASSERT_GE(inputs.size(), 6) << "the samples written by the editor all open";
  const QStringList texts = convertWithLibreOffice(dir, inputs, textFilter, QStringLiteral("txt"));
  for (qsizetype k = 0; k < inputs.size(); ++k) {
    EXPECT_FALSE(expected[k].isEmpty()) << inputs[k].toStdString();
    EXPECT_EQ(libreOfficeText(texts[k]), expected[k]) << inputs[k].toStdString();
  }
  QTemporaryDir again;
  ASSERT_TRUE(again.isValid());
  const QStringList resaved = convertWithLibreOffice(again, inputs, docxFilter, QStringLiteral("docx"));
  for (qsizetype k = 0; k < inputs.size(); ++k) {
    EXPECT_EQ(comparableText(imported(TestPaths::readFile(resaved[k])).plainText()), expected[k])
        << resaved[k].toStdString();
  }
}

// Our DOCX of every real sample, read by LibreOffice: the document's paper, text,
// justification and table cells.
TEST(DocxRoundTrip_libreOffice, realSamplesKeepPageJustificationAndCells) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  LibreOfficeOracle::expectExportsKeepPageTextJustificationAndCells(
      [](const UDFDocument &document) {
        auto package = UDFDocxCodec::exportDocx(document);
        EXPECT_TRUE(package.ok());
        return package.ok() ? *package : QByteArray();
      },
      QStringLiteral("docx"));
}

// The committed fixtures are what the installed LibreOffice writes from their sources today,
// and what we import from them is the text LibreOffice itself shows for those sources.
TEST(DocxRoundTrip_libreOffice, fixturesMatchWhatLibreOfficeWritesNow) {
  if (!libreOfficeTestsEnabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  const QString folder = TestPaths::sourceDir() + QStringLiteral("/tests/fixtures/docx/");
  const QStringList sources{folder + QStringLiteral("letter.fodt"), folder + QStringLiteral("nested.fodt")};
  const QStringList fixtures{QStringLiteral("libreoffice-letter.docx"), QStringLiteral("libreoffice-nested.docx")};
  QTemporaryDir docxDir;
  QTemporaryDir textDir;
  ASSERT_TRUE(docxDir.isValid() && textDir.isValid());
  const QStringList written = convertWithLibreOffice(docxDir, sources, docxFilter, QStringLiteral("docx"));
  const QStringList texts = convertWithLibreOffice(textDir, sources, textFilter, QStringLiteral("txt"));
  for (qsizetype k = 0; k < sources.size(); ++k) {
    const UDFDocument fresh = imported(TestPaths::readFile(written[k]));
    const UDFDocument committed = imported(fixture(fixtures[k]));
    EXPECT_EQ(fresh.blocks, committed.blocks) << fixtures[k].toStdString();
    EXPECT_EQ(fresh.pageFormat, committed.pageFormat) << fixtures[k].toStdString();
    // LibreOffice's plain text leaves out what stands in a text box.
    QString ours = fresh.plainText();
    ours.remove(QStringLiteral("Kutu içi"));
    EXPECT_EQ(comparableText(ours), libreOfficeText(texts[k])) << fixtures[k].toStdString();
  }
}
