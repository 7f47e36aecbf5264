// SPDX-License-Identifier: LicenseRef-Proprietary
// Our own DOCX read back by our reader, and (opt-in, VELKUDF_LIBREOFFICE_TESTS=1) by
// LibreOffice, which no one here wrote.
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "tests/core/convert/docx/DocxTestSupport.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/MarginStopForm.h"
#include "tests/support/PartyLinesForm.h"
#include "tests/support/ReceiptForm.h"
#include "tests/support/SteppingTabLines.h"
#include "tests/support/TabSetText.h"
#include "tests/support/TableBuilders.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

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
                        QStringLiteral("--headless"),
                        QStringLiteral("--convert-to"),
                        filter,
                        QStringLiteral("--outdir"),
                        outDir};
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

QString convertWithLibreOffice(const QTemporaryDir &dir, const QString &input, const QString &filter, const QString &extension) {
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

// The real samples' file names.
QStringList sampleNames() {
  return QDir(QFileInfo(TestPaths::sample(QStringLiteral("court-minutes.udf"))).absolutePath())
      .entryList({QStringLiteral("*.udf")}, QDir::Files, QDir::Name);
}

// Each paragraph of `blocks` in reading order, a table's cells included.
std::vector<const UDFParagraph *> allParagraphs(const std::vector<UDFBlock> &blocks) {
  std::vector<const UDFParagraph *> found;
  const auto collect = [&found](const auto &self, const std::vector<UDFBlock> &from) -> void {
    for (const UDFBlock &block : from) {
      if (const UDFParagraph *p = block.asParagraph()) {
        found.push_back(p);
      } else if (const UDFTable *table = block.asTable()) {
        for (const UDFTableRow &row : table->rows) {
          for (const UDFTableCell &cell : row.cells) {
            self(self, cell.blocks);
          }
        }
      }
    }
  };
  collect(collect, blocks);
  return found;
}

// A length as DOCX measures it, to the twip.
double inTwips(double points) { return std::round(points * 20.0) / 20.0; }

// What a paragraph's layout is to the court's editor, each length to the twip: its tab set (and
// whether it is the empty one), its hanging, left and first-line indents.
std::string layoutOf(const UDFParagraph &p) {
  UDFParagraph stated = p;
  for (UDFTabStop &stop : stated.tabSet) {
    stop.position = inTwips(stop.position);
  }
  const auto length = [](double points) { return QString::number(inTwips(points)).toStdString(); };
  return "TabSet=\"" + TabSetText::of(stated) + (p.hasEmptyTabSet() ? "\" (empty)" : "\"") + " Hanging=" + length(p.hanging) +
         " LeftIndent=" + length(p.leftIndent) + " FirstLineIndent=" + length(p.firstLineIndent);
}

// Every paragraph of `document` comes back from our DOCX with the layout it had, to the twip, and
// every page break in its place: the stops our DOCX adds so that a word processor moves tabs as our
// print does are left to the print again. A centred or right-aligned line's stops, which our print
// passes over, are not carried. Returns the tab sets and hanging indents that came back.
std::pair<int, int> expectLayoutsComeBack(const UDFDocument &document) {
  auto package = UDFDocxCodec::exportDocx(document);
  EXPECT_TRUE(package.ok());
  const UDFDocument back = imported(package.ok() ? *package : QByteArray());
  const auto breaks = [](const std::vector<UDFBlock> &blocks) {
    return std::count_if(blocks.begin(), blocks.end(), [](const UDFBlock &block) { return block.isPageBreak(); });
  };
  EXPECT_EQ(breaks(back.blocks), breaks(document.blocks));
  const std::vector<const UDFParagraph *> sent = allParagraphs(document.blocks);
  const std::vector<const UDFParagraph *> received = allParagraphs(back.blocks);
  EXPECT_EQ(received.size(), sent.size());
  std::pair<int, int> carried;
  for (std::size_t i = 0; i < std::min(sent.size(), received.size()); ++i) {
    SCOPED_TRACE(sent[i]->plainText().toStdString());
    UDFParagraph expected = *sent[i];
    if ((expected.alignment == UDFAlignment::center || expected.alignment == UDFAlignment::right) &&
        expected.plainText().contains(u'\t')) {
      expected.tabSet.clear();
    }
    EXPECT_EQ(received[i]->plainText(), expected.plainText());
    EXPECT_EQ(layoutOf(*received[i]), layoutOf(expected));
    carried.first += received[i]->tabSet.empty() ? 0 : 1;
    carried.second += received[i]->hanging > 0.0 ? 1 : 0;
  }
  return carried;
}

UDFDocument parsedOrFail(const QByteArray &contentXML) {
  auto parsed = UDFXMLParser::parse(contentXML);
  EXPECT_TRUE(parsed.ok());
  return parsed.ok() ? std::move(parsed).value() : UDFDocument{};
}

} // namespace

// The real court files keep every paragraph's tab set and indents through our DOCX: court
// minutes' label columns (a stop at 183 points before a hanging indent of 188) and colon stops.
TEST(DocxRoundTrip_paragraphLayout, realSamplesKeepTheirTabSetsAndIndents) {
  VELK_NEEDS_SAMPLES();
  std::pair<int, int> carried;
  for (const QString &name : sampleNames()) {
    SCOPED_TRACE(name.toStdString());
    const auto opened = UDFDocumentService::openData(TestPaths::readSample(name));
    if (!opened.ok()) {
      continue;
    }
    const auto [tabSets, hanging] = expectLayoutsComeBack(*opened);
    carried.first += tabSets;
    carried.second += hanging;
  }
  EXPECT_EQ(carried, std::pair(15, 11)) << "tab sets, hanging indents";
}

// Forms in the shapes court files give their stops: party lines before a hanging indent, a
// receipt whose tab set holds no stop, a stop on the text width of an A5 form, lines whose tabs
// find no stop of their own, an indented decimal stop and stops in a line without tabs, in the
// body and in a table cell, with a page break between them.
TEST(DocxRoundTrip_paragraphLayout, formsKeepTheirTabSetsAndIndents) {
  for (const QByteArray &form : {PartyLinesForm::contentXML(), ReceiptForm::contentXML(), MarginStopForm::contentXML()}) {
    expectLayoutsComeBack(parsedOrFail(form));
  }
  std::vector<UDFBlock> lines;
  for (const SteppingTabLines::Line &line : SteppingTabLines::lines()) {
    lines.push_back(UDFBlock::paragraph(line.paragraph));
  }
  UDFParagraph amount = paragraphOf(QStringLiteral("Harç\t1.234,50 TL"));
  amount.leftIndent = 28.35;
  amount.tabSet = {{226.75, 4, 0}};
  lines.push_back(UDFBlock::paragraph(amount));
  // A line without tabs has the stops our DOCX gives it, whatever steps they make.
  UDFParagraph untabbed = paragraphOf(QStringLiteral("Karar"));
  untabbed.tabSet = {{72.0, 0, 0}, {144.0, 0, 0}, {149.0, 0, 0}};
  lines.push_back(UDFBlock::paragraph(untabbed));
  std::vector<UDFBlock> blocks = lines;
  blocks.push_back(UDFBlock::pageBreak());
  blocks.push_back(UDFBlock::table(TableBuilders::tableOf({{TableBuilders::cellOf(lines)}})));
  expectLayoutsComeBack(documentOf(blocks));
}

TEST(DocxRoundTrip_ownReader, keepsTextFormattingAndStructure) {
  const UDFDocument original = richDocument();
  auto package = UDFDocxCodec::exportDocx(original);
  ASSERT_TRUE(package.ok());
  expectValidPackage(*package);
  const UDFDocument back = imported(*package);
  // The list item comes back as one, its label no text of it; the cell that ends with a table
  // gains the closing empty paragraph.
  EXPECT_EQ(back.plainText(), original.plainText().replace(QStringLiteral("iç hücre"), QStringLiteral("iç hücre ")));
  EXPECT_EQ(back.plainTextWithListLabels(),
            original.plainTextWithListLabels().replace(QStringLiteral("iç hücre"), QStringLiteral("iç hücre ")));
  EXPECT_EQ(back.pageFormat.paperOrientation, UDFPaperOrientation::landscape);
  EXPECT_EQ(back.pageFormat.leftMargin, 50.0);
  const std::vector<UDFParagraph> found = paragraphs(back.blocks);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_TRUE(found[2].numbered);
  EXPECT_EQ(found[2].numberType, UDFNumberType(UDFNumberType::numberDot));
  EXPECT_EQ(found[2].leftIndent, 0.0);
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
  const QString text = QString::fromUtf8(
      TestPaths::readFile(convertWithLibreOffice(dir, input, textFilter, QStringLiteral("txt"))));
  for (const char *piece : {"İSTANBUL 3. İŞ MAHKEMESİ", "Davacı: Çağrı Öğüt", "Adres: Şişli", "13.12.2026", "1. birinci istem",
                            "sol", "iç hücre", "sağ", "ikinci sayfa ğüşıöç"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
  }
  // The whole text, in order: LibreOffice shows the list item's label from the numbering part.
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
  VELK_NEEDS_SAMPLES();
  if (!libreOfficeTestsEnabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList names = sampleNames();
  QStringList inputs;
  QStringList expected;
  QStringList expectedWithHeader;
  for (const QString &name : names) {
    auto document = UDFDocumentService::openData(TestPaths::readSample(name));
    if (!document) {
      continue;
    }
    auto package = UDFDocxCodec::exportDocx(*document);
    ASSERT_TRUE(package.ok()) << name.toStdString();
    inputs.append(writeTemporary(dir, QFileInfo(name).completeBaseName() + QStringLiteral(".docx"), *package));
    // The body's text: LibreOffice's text export leaves out the header and footer, which
    // stand in parts of their own; our import reads the header too, but not the footer.
    QStringList body;
    for (const UDFBlock &block : document->blocks) {
      body.append(block.plainText());
    }
    expected.append(comparableText(body.join(QLatin1Char('\n'))));
    if (document->header && !document->header->isEmpty()) {
      for (auto block = document->header->blocks.rbegin(); block != document->header->blocks.rend(); ++block) {
        body.prepend(block->plainText());
      }
    }
    expectedWithHeader.append(comparableText(body.join(QLatin1Char('\n'))));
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
    EXPECT_EQ(comparableText(imported(TestPaths::readFile(resaved[k])).plainText()), expectedWithHeader[k])
        << resaved[k].toStdString();
  }
}

// Our DOCX of every real sample, read by LibreOffice: the document's paper, text,
// justification and table cells.
TEST(DocxRoundTrip_libreOffice, realSamplesKeepPageJustificationAndCells) {
  VELK_NEEDS_SAMPLES();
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
  const QStringList sources{folder + QStringLiteral("letter.fodt"), folder + QStringLiteral("nested.fodt"),
                            folder + QStringLiteral("../convert/libreoffice-tabs-and-breaks.fodt")};
  const QStringList fixtures{QStringLiteral("libreoffice-letter.docx"), QStringLiteral("libreoffice-nested.docx"),
                             QStringLiteral("libreoffice-tabs-and-breaks.docx")};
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
