// SPDX-License-Identifier: LicenseRef-Proprietary
// One document that sets every field content.xml carries, written and read back. The comparison
// is the model's text dump, so a field the writer emits but the reader drops (or the other way
// round) shows as a differing line. Where the file has no room for a model value, the document
// holds the value the file implies:
// - single line spacing is not written (the file holds the spacing added to it), and a paragraph
//   without it reads as single spacing again;
// - a paragraph's own family and size are not written; the reader takes them from the paragraph
//   style, so paragraphs here use the default style's;
// - unnamed rows are written as "row<n>" and cells without a border colour in black.
// Every element also carries attributes the model does not interpret, which come back as
// they were.
#include "core/format/UDFDebugText.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"

#include "FormatTestSupport.h"
#include "tests/support/ContentXMLParts.h"
#include "tests/support/EmptyLinesForm.h"
#include "tests/support/FeeRecordForm.h"
#include "tests/support/FieldLineForm.h"
#include "tests/support/FoldedMarkForm.h"
#include "tests/support/ParagraphLineFeeds.h"
#include "tests/support/ParagraphMarksForm.h"
#include "tests/support/TableBuilders.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

// A 1x1 PNG.
const QString kPixel = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// Attributes the model does not interpret, as the official editor writes them.
UDFPreservedAttributes kept(std::initializer_list<std::pair<const char *, const char *>> pairs) {
  UDFPreservedAttributes attributes;
  for (const auto &[name, value] : pairs) {
    attributes.entries.push_back({QString::fromUtf8(name), QString::fromUtf8(value)});
  }
  return attributes;
}

UDFTextRun richRun(const QString &text) {
  UDFTextRun run;
  run.text = text;
  run.family = QStringLiteral("Arial");
  run.size = 14.5;
  run.bold = true;
  run.italic = true;
  run.underline = true;
  run.strikethrough = true;
  run.isSuperscript = true;
  run.foreground = UDFARGBColor{0x12, 0x34, 0x56, 255};
  run.background = UDFARGBColor{0xFE, 0xDC, 0xBA, 255};
  run.resolver = QStringLiteral("hvl-run");
  run.preservedAttributes = kept({{"fieldGroupName", "davaci"}, {"isErasable", "false"}});
  return run;
}

UDFParagraph richParagraph() {
  UDFParagraph p;
  p.alignment = UDFAlignment::justify;
  p.leftIndent = 12.5;
  p.rightIndent = 8.25;
  p.firstLineIndent = 20.0;
  p.lineSpacing = 1.5;
  p.spaceAbove = 6.0;
  p.spaceBelow = 4.5;
  p.tabSet = {UDFTabStop{72.0, 1, 0}, UDFTabStop{144.5, 2, 1}};
  p.numbered = true;
  p.numberType = UDFNumberType::romanBigParenthesis;
  p.listId = 7;
  p.listLevel = 2;
  p.resolver = QStringLiteral("hvl-paragraph");
  p.family = QStringLiteral("Times New Roman");
  p.size = 12.0;
  p.preservedAttributes = kept({{"RepeatingLabel", "Ek-1 & \"ek\" <2>"}, {"GroupName", "taraflar"}});

  UDFTextRun sub = richRun(QStringLiteral("alt simge"));
  sub.isSuperscript = false;
  sub.isSubscript = true;
  UDFInlineImage image;
  image.base64Data = kPixel;
  image.width = 40.0;
  image.height = 30.0;
  image.preservedAttributes = kept({{"RepeatingLabel", "mühür"}});
  UDFInlineTab tab;
  tab.family = QStringLiteral("Courier New");
  tab.size = 11.0;
  tab.preservedAttributes = kept({{"resolver", "vurgu"}, {"bold", "true"}});
  UDFInlineSpace space;
  space.text = QStringLiteral("   ");
  space.family = QStringLiteral("Courier New");
  space.size = 11.0;
  space.preservedAttributes = kept({{"isList", "false"}, {"fieldName", "dosyaNo"}, {"resolver", "vurgu"}});
  UDFField field;
  field.name = QStringLiteral("dosyaNo");
  field.type = QStringLiteral("number");
  field.value = QStringLiteral("2024/123");
  field.family = QStringLiteral("Verdana");
  field.size = 10.0;
  field.bold = true;
  field.italic = true;
  field.underline = true;
  field.foreground = UDFARGBColor{0x80, 0x00, 0x00, 255};
  field.preservedAttributes = kept(
      {{"isList", "false"}, {"isErasable", "true"}, {"fieldGroupName", "dosya"}, {"resolver", "vurgu"}});
  p.inlines = {UDFInlineNode::text(richRun(QStringLiteral("Çağrı İşçi üst"))),
               UDFInlineNode::text(sub),
               UDFInlineNode::image(image),
               UDFInlineNode::tab(tab),
               UDFInlineNode::space(space),
               UDFInlineNode::field(field)};
  return p;
}

UDFParagraph bulletedParagraph(const QString &text) {
  UDFParagraph p = FormatTestSupport::paragraphOf({UDFInlineNode::text(richRun(text))});
  p.lineSpacing = 1.15;
  p.bulleted = true;
  p.bulletType = UDFBulletType::diamondOutline;
  p.listId = 3;
  p.listLevel = 1;
  p.family = QStringLiteral("Times New Roman");
  p.size = 12.0;
  return p;
}

UDFTable richTable() {
  UDFTableCell spanning;
  spanning.colSpan = 2;
  spanning.rowSpan = 1;
  spanning.verticalAlign = UDFCellVerticalAlign::vcenter;
  spanning.fillColor = UDFARGBColor{0xEE, 0xEE, 0xEE, 255};
  spanning.border = QStringLiteral("borderNone");
  spanning.borderStyle = UDFCellBorderStyle::dashed;
  spanning.borderWidth = 1.5;
  spanning.borderColor = UDFARGBColor{0x00, 0x00, 0xFF, 255};
  spanning.borderSpec = 5;
  spanning.preservedAttributes = kept({{"cellName", "c1"}});
  spanning.blocks = {UDFBlock::paragraph(bulletedParagraph(QStringLiteral("hücre")))};
  UDFTableRow header;
  header.rowName = QStringLiteral("baslik");
  header.rowType = QStringLiteral("headerRow");
  header.height = 24.0;
  header.border = QStringLiteral("borderRow");
  header.cells = {spanning};
  header.preservedAttributes = kept({{"borderWidth", "0.5"}});

  UDFTableCell nested;
  UDFTable inner;
  inner.tableName = QStringLiteral("Ic");
  inner.columnCount = 1;
  inner.columnSpans = {100.0};
  UDFTableCell innerCell;
  innerCell.borderColor = UDFARGBColor::black();
  innerCell.blocks = {UDFBlock::paragraph(bulletedParagraph(QStringLiteral("iç")))};
  inner.rows = {UDFTableRow{QStringLiteral("row1"), QStringLiteral("dataRow"), std::nullopt, std::nullopt, {innerCell}}};
  nested.blocks = {UDFBlock::table(inner)};
  nested.verticalAlign = UDFCellVerticalAlign::bottom;
  nested.borderColor = UDFARGBColor::black();
  UDFTableCell plain;
  plain.borderColor = UDFARGBColor::black();
  plain.blocks = {UDFBlock::paragraph(bulletedParagraph(QStringLiteral("düz")))};
  UDFTableRow data;
  data.rowName = QStringLiteral("row2");
  data.cells = {nested, plain};

  UDFTable table;
  table.tableName = QStringLiteral("Taraflar");
  table.columnCount = 2;
  table.columnSpans = {150.0, 310.0};
  table.border = QStringLiteral("borderOuter");
  table.rows = {header, data};
  table.preservedAttributes = kept({{"borderSpec", "31"}, {"borderStyle", "borderStyle-plain"}});
  return table;
}

UDFDocument richDocument() {
  UDFDocument d;
  d.formatID = QStringLiteral("1.7");
  d.elementsResolver = QStringLiteral("hvl-custom");
  d.pageFormat.mediaSizeName = QStringLiteral("2");
  d.pageFormat.leftMargin = 60.0;
  d.pageFormat.rightMargin = 50.5;
  d.pageFormat.topMargin = 40.25;
  d.pageFormat.bottomMargin = 45.0;
  d.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  d.pageFormat.headerFOffset = 15.0;
  d.pageFormat.footerFOffset = 18.0;
  d.pageFormat.preservedAttributes = kept({{"pageName", "A5"}});

  UDFBackgroundImage background;
  background.source = QStringLiteral("filigran.png");
  background.base64Data = kPixel;
  background.topMargin = 1.0;
  background.bottomMargin = 2.0;
  background.leftMargin = 3.0;
  background.rightMargin = 4.0;
  background.preservedAttributes = kept({{"bgImageOpacity", "0.3"}});
  d.backgroundImage = background;

  UDFStyleDefinition style;
  style.name = QStringLiteral("vurgu");
  style.description = QStringLiteral("Vurgulu yazı");
  style.family = QStringLiteral("Georgia");
  style.size = 15.0;
  style.bold = true;
  style.italic = true;
  style.underline = true;
  style.foreground = UDFARGBColor{0x10, 0x20, 0x30, 255};
  style.background = UDFARGBColor{0xF0, 0xE0, 0xD0, 255};
  style.fontAttributeKey = QStringLiteral("key-vurgu");
  style.preservedAttributes = kept({{"resolver", "hvl-default"}, {"LineSpacing", "0.0"}, {"Alignment", "0"}});
  d.styles.push_back(style);

  d.header = UDFHeader{
      {UDFBlock::paragraph(bulletedParagraph(QStringLiteral("Üst bilgi")))}, std::nullopt, kept({{"id", "ust"}})};
  UDFParagraph single = bulletedParagraph(QStringLiteral("tek aralık"));
  single.lineSpacing = 1.0;
  d.blocks = {UDFBlock::paragraph(richParagraph()), UDFBlock::table(richTable()), UDFBlock::pageBreak(),
              UDFBlock::paragraph(single), UDFBlock::paragraph(bulletedParagraph(QStringLiteral("son")))};
  UDFFooter footer;
  footer.blocks = {UDFBlock::paragraph(bulletedParagraph(QStringLiteral("Alt bilgi")))};
  footer.pageNumberSpec = QStringLiteral("Sayfa {0}/{1}");
  footer.pageNumberFontFace = QStringLiteral("Tahoma");
  footer.pageNumberFontSize = 9.0;
  footer.pageNumberFontBold = true;
  footer.pageNumberFontItalic = true;
  footer.pageNumberColor = UDFARGBColor{0x44, 0x55, 0x66, 255};
  footer.preservedAttributes = kept({{"pageNumber-startNumber", "1"}});
  d.footer = footer;
  return d;
}

} // namespace

TEST(XMLRoundTrip_richDocument, everyCarriedFieldIsReadBackAsWritten) {
  const UDFDocument written = richDocument();
  const auto read = UDFXMLParser::parse(UDFXMLSerializer::serializeToData(written));
  ASSERT_TRUE(read.ok()) << read.error().describe().toStdString();
  const UDFDocument reread = FormatTestSupport::contentOnly(*read);
  EXPECT_EQ(toDebugText(reread).toStdString(), toDebugText(written).toStdString());
  EXPECT_EQ(reread, written);
}

// A spacing the user chose, single spacing included, survives saving the file and opening it
// again, in the body, a table cell and the header.
TEST(XMLRoundTrip_lineSpacing, chosenSpacingSurvivesSaveAndOpen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const double spacing : {1.0, 1.15, 1.5, 2.0, 3.0}) {
    UDFParagraph p = FormatTestSupport::paragraphOf({UDFInlineNode::text(richRun(QStringLiteral("satır")))});
    p.lineSpacing = spacing;
    UDFTableCell cell;
    cell.borderColor = UDFARGBColor::black();
    cell.blocks = {UDFBlock::paragraph(p)};
    UDFTable table;
    table.columnCount = 1;
    table.rows = {UDFTableRow{QStringLiteral("row1"), QStringLiteral("dataRow"), std::nullopt, std::nullopt, {cell}}};
    UDFDocument document;
    document.header = UDFHeader{{UDFBlock::paragraph(p)}};
    document.blocks = {UDFBlock::paragraph(p), UDFBlock::table(table)};
    const QString path = dir.filePath(QStringLiteral("aralik.udf"));
    ASSERT_TRUE(UDFDocumentService::save(document, path).ok()) << spacing;
    const auto opened = UDFDocumentService::openFile(path);
    ASSERT_TRUE(opened.ok()) << spacing;
    ASSERT_EQ(opened->blocks.size(), 2u);
    EXPECT_DOUBLE_EQ(opened->blocks[0].asParagraph()->lineSpacing, spacing);
    const UDFTable *reread = opened->blocks[1].asTable();
    ASSERT_NE(reread, nullptr);
    EXPECT_DOUBLE_EQ(reread->rows.at(0).cells.at(0).blocks.at(0).asParagraph()->lineSpacing, spacing);
    ASSERT_TRUE(opened->header.has_value());
    EXPECT_DOUBLE_EQ(opened->header->blocks.at(0).asParagraph()->lineSpacing, spacing);
  }
}

// Each paragraph's closing run keeps the font the file gave it, an empty line's included: the
// court's editor sizes the line by it. It holds no text, so the document reads as before; a save
// writes every paragraph's end as the file did and lays the text pool out as the file did.
TEST(XMLRoundTrip_paragraphEnds, closingRunsComeBackAsTheFileWroteThem) {
  const QByteArray stored = EmptyLinesForm::contentXML();
  const auto read = UDFXMLParser::parse(stored);
  ASSERT_TRUE(read.ok()) << read.error().describe().toStdString();
  const struct {
    const char *family;
    double size;
    bool bold;
  } closings[] = {
      {"Century751 B", 11, true}, {"Times New Roman", 11, false}, {"Century751 B", 12, true}, {"Century751 B", 11, false}};
  ASSERT_EQ(read->blocks.size(), std::size(closings));
  for (std::size_t i = 0; i < std::size(closings); ++i) {
    SCOPED_TRACE(i);
    const UDFTextRun *closing = read->blocks[i].asParagraph()->closingRun();
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->family, QString::fromUtf8(closings[i].family));
    EXPECT_EQ(closing->size, closings[i].size);
    EXPECT_EQ(closing->bold, closings[i].bold);
  }
  // The last line's one run covers its text and its line feed: the line closes in that run's face.
  EXPECT_EQ(read->plainText(), QStringLiteral("ARABULUCULUK TUTANAĞI\n\n\nTaraflar uzlaştı."));

  const QByteArray saved = UDFXMLSerializer::serializeToData(*read);
  EXPECT_EQ(EmptyLinesForm::paragraphEnds(saved), EmptyLinesForm::paragraphEnds(stored)) << saved.toStdString();
  EXPECT_TRUE(
      saved.contains(QStringLiteral("<content><![CDATA[ARABULUCULUK TUTANAĞI\n\n\nTaraflar uzlaştı.\n]]></content>").toUtf8()));
  const auto reopened = UDFXMLParser::parse(saved);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(toDebugText(FormatTestSupport::contentOnly(*reopened)).toStdString(),
            toDebugText(FormatTestSupport::contentOnly(*read)).toStdString());
  EXPECT_EQ(UDFXMLSerializer::serializeToData(*reopened), saved);
}

namespace {

// A save of `read`, the document that `stored` (in the writer's form) reads as, writes `stored` again
// byte for byte, its pool and each paragraph's elements compared first to show what moved; so does
// a save of what that reads back as.
void expectSavedAsStored(const UDFDocument &read, const QByteArray &stored) {
  const QByteArray saved = UDFXMLSerializer::serializeToData(read);
  EXPECT_EQ(ContentXMLParts::pool(saved).toStdString(), ContentXMLParts::pool(stored).toStdString());
  EXPECT_EQ(ContentXMLParts::paragraphs(saved).join(u'\n').toStdString(),
            ContentXMLParts::paragraphs(stored).join(u'\n').toStdString());
  EXPECT_EQ(saved, stored);
  const auto reopened = UDFXMLParser::parse(saved);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(reopened->blocks, read.blocks);
  EXPECT_EQ(UDFXMLSerializer::serializeToData(*reopened), stored);
}

} // namespace

// A line that holds only a field over its line feed (a heading's unit name, filled in later) ends
// its paragraph with that field: a save writes the field over the line feed again and adds none,
// so the pool, every later offset and every element come back as the file had them, also after a
// second save. The heading keeps three lines.
TEST(XMLRoundTrip_paragraphEnds, aFieldOverItsLinesLineFeedEndsTheParagraph) {
  const QByteArray stored = FieldLineForm::contentXML();
  const auto read = UDFXMLParser::parse(stored);
  ASSERT_TRUE(read.ok()) << read.error().describe().toStdString();
  ASSERT_EQ(read->blocks.size(), 3u);
  const UDFParagraph &unit = *read->blocks[1].asParagraph();
  ASSERT_EQ(unit.inlines.size(), 1u);
  ASSERT_NE(unit.inlines.front().asField(), nullptr);
  EXPECT_EQ(unit.inlines.front().asField()->name, QStringLiteral("birimAdi"));

  expectSavedAsStored(*read, stored);
}

// The paragraph's runs, fields and line feed where the file had them (ParagraphMarksForm): a run
// over an inner line feed and the paragraph's own, a field followed by a line feed under no
// element, and a mark folded into a bold run of 11 points, which closes its paragraph in that
// face. A save gives back the pool and every element as the file had them, also a second save.
TEST(XMLRoundTrip_paragraphEnds, aSaveKeepsEveryLineFeedWhereTheFileHadIt) {
  const QByteArray stored = ParagraphMarksForm::contentXML();
  const auto read = UDFXMLParser::parse(stored);
  ASSERT_TRUE(read.ok()) << read.error().describe().toStdString();
  const QString times = QStringLiteral("Times New Roman");
  const struct {
    QString text;
    UDFLineFeedPlacement lineFeed;
    std::optional<UDFTextRun> closing;
  } expected[] = {
      {QStringLiteral("Dosya incelendi, tebligat usulüne uygun yapılmış olmuştur.\n"), UDFLineFeedPlacement::inLastRun,
       UDFTextRun{.family = times, .size = 12.0, .bold = true, .resolver = QStringLiteral("hvl-default")}},
      {QStringLiteral("İŞLEMİ YAPAN\t: 166943"), UDFLineFeedPlacement::afterElements, std::nullopt},
      {QStringLiteral("Katip 166943"), UDFLineFeedPlacement::inLastRun, UDFTextRun{.family = times, .size = 11.0, .bold = true}},
      {QStringLiteral("Hâkim"), UDFLineFeedPlacement::afterElements, UDFTextRun{.family = times, .size = 12.0}},
  };
  ASSERT_EQ(read->blocks.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const UDFParagraph &paragraph = *read->blocks[i].asParagraph();
    EXPECT_EQ(paragraph.plainText(), expected[i].text);
    EXPECT_EQ(paragraph.lineFeed, expected[i].lineFeed);
    ASSERT_EQ(paragraph.closingRun() != nullptr, expected[i].closing.has_value());
    if (expected[i].closing) {
      EXPECT_TRUE(*paragraph.closingRun() == *expected[i].closing);
    }
  }

  expectSavedAsStored(*read, stored);
}

// A fee record's last line ends in a field with no line feed (FeeRecordForm). While it ends its zone
// it keeps none, and the record saves byte for byte; once a block follows it in its zone (a line
// typed or pasted after it, a table, a page break, also inside a cell) it gets a line feed where the
// writer puts any paragraph's, after the field, and the field's element stays as it was. The court's
// editor makes its lines from the pool's line feeds: without one the two lines are one. A cell or a
// body it ends keeps it without one, and what each save reads back as saves the same pool again.
TEST(XMLRoundTrip_paragraphEnds, aLastLineWithoutALineFeedGetsOneOnceABlockFollowsIt) {
  const QByteArray stored = FeeRecordForm::contentXML();
  const auto read = UDFXMLParser::parse(stored);
  ASSERT_TRUE(read.ok()) << read.error().describe().toStdString();
  ASSERT_EQ(read->blocks.size(), 3u);
  const UDFBlock last = read->blocks.back();
  ASSERT_EQ(last.asParagraph()->lineFeed, UDFLineFeedPlacement::none);
  const QString record = QStringLiteral("HARÇ TAHSİL MÜZEKKERESİ\nDosya incelendi, harç tahsil edildi.\n");
  const QString lastLine = QStringLiteral("İŞLEMİ YAPAN SİCİL\t: 166943");
  const UDFBlock added = UDFBlock::paragraph(
      FormatTestSupport::paragraphOf({UDFInlineNode::text(FormatTestSupport::run(QStringLiteral("Ek satır")))}));
  const auto withBlocks = [&](std::vector<UDFBlock> blocks) {
    UDFDocument document = *read;
    document.blocks.pop_back();
    document.blocks.insert(document.blocks.end(), blocks.begin(), blocks.end());
    return document;
  };
  const auto cell = [](std::vector<UDFBlock> blocks) { return TableBuilders::cellOf(std::move(blocks)); };
  const auto table = [&](std::vector<std::vector<UDFTableCell>> rows) {
    return UDFBlock::table(TableBuilders::tableOf(std::move(rows)));
  };
  const struct {
    const char *what;
    UDFDocument document;
    QString pool;
  } cases[] = {
      {"as the file has it", *read, record + lastLine},
      {"a line after it", withBlocks({last, added}), record + lastLine + QStringLiteral("\nEk satır\n")},
      {"two lines after it", withBlocks({last, added, added}), record + lastLine + QStringLiteral("\nEk satır\nEk satır\n")},
      {"a page break after it", withBlocks({last, UDFBlock::pageBreak(), added}),
       record + lastLine + QStringLiteral("\n\nEk satır\n")},
      {"a table after it", withBlocks({last, table({{cell({added})}})}), record + lastLine + QStringLiteral("\nEk satır\n")},
      {"in a cell, a line after it", withBlocks({table({{cell({last, added})}})}),
       record + lastLine + QStringLiteral("\nEk satır\n")},
      {"the last line of a cell, a cell after it", withBlocks({table({{cell({last}), cell({added})}})}),
       record + lastLine + QStringLiteral("Ek satır\n")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray saved = UDFXMLSerializer::serializeToData(c.document);
    EXPECT_EQ(ContentXMLParts::pool(saved).toStdString(), c.pool.toStdString());
    EXPECT_EQ(ParagraphLineFeeds::faults(saved), "");
    EXPECT_TRUE(saved.contains("<field fieldName=\"harcYapaninSicilNo\" fieldType=\"text\" startOffset=\"82\" length=\"6\" "
                               "family=\"Times New Roman\" size=\"12\" />"))
        << saved.toStdString();
    const auto reopened = UDFXMLParser::parse(saved);
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened->plainText().toStdString(), c.document.plainText().toStdString());
    EXPECT_EQ(ContentXMLParts::pool(UDFXMLSerializer::serializeToData(*reopened)).toStdString(), c.pool.toStdString());
  }
  EXPECT_EQ(UDFXMLSerializer::serializeToData(*read), stored);
}

// A mark folded into a run whose element carries what the model does not read (FoldedMarkForm's
// party line, ": Ali Kaya\n" with bold="false", header="false" and the run-level Alignment,
// LeftIndent, LineSpacing and RightIndent). Typed into, the run still covers the mark: one element
// with every attribute. After text of another face, or of that face without those attributes (as
// plain text pasted in the line's face comes), the mark gets an element of its own that keeps every
// attribute of the element it shared. Each line reads back with the runs it was saved with.
TEST(XMLRoundTrip_paragraphEnds, aFoldedMarkKeepsEveryAttributeOfItsRun) {
  const auto read = UDFXMLParser::parse(FoldedMarkForm::contentXML());
  ASSERT_TRUE(read.ok());
  const UDFTextRun value = *read->blocks.at(1).asParagraph()->inlines.at(2).asText();
  ASSERT_EQ(value.text, QStringLiteral(": Ali Kaya"));
  UDFTextRun underlined = value;
  underlined.text = QStringLiteral("x");
  underlined.underline = true;
  UDFTextRun bare = value.face();
  bare.text = QStringLiteral("x");
  const struct {
    const char *name;
    std::function<void(std::vector<UDFInlineNode> &)> edit;
    int elements;   // of the line, the mark's own included
    int lastLength; // of the line's last element
  } cases[] = {
      {"typed into", [](std::vector<UDFInlineNode> &line) { line.at(2).asText()->text.insert(6, u'x'); }, 3, 12},
      {"text of another face after it",
       [&](std::vector<UDFInlineNode> &line) { line.insert(line.end() - 1, UDFInlineNode::text(underlined)); }, 5, 1},
      {"text of its face without its attributes after it",
       [&](std::vector<UDFInlineNode> &line) { line.insert(line.end() - 1, UDFInlineNode::text(bare)); }, 5, 1},
  };
  static const QRegularExpression element(QStringLiteral("<(content|tab) [^>]*/>"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    UDFDocument edited = *read;
    c.edit(edited.blocks.at(1).asParagraph()->inlines);
    const QByteArray saved = UDFXMLSerializer::serializeToData(edited);
    QStringList elements;
    for (const QRegularExpressionMatch &match : element.globalMatch(ContentXMLParts::paragraphs(saved).at(1))) {
      elements.push_back(match.captured());
    }
    ASSERT_EQ(elements.size(), c.elements) << elements.join(u'\n').toStdString();
    const QString &last = elements.back();
    EXPECT_TRUE(last.contains(QStringLiteral(" length=\"%1\"").arg(c.lastLength))) << last.toStdString();
    for (const char *attribute : {"bold=\"false\"", "header=\"false\"", "Alignment=\"0\"", "LeftIndent=\"0.0\"",
                                  "LineSpacing=\"0.0\"", "RightIndent=\"0.0\""}) {
      EXPECT_TRUE(last.contains(QLatin1Char(' ') + QLatin1String(attribute))) << attribute << " in " << last.toStdString();
    }
    const auto reopened = UDFXMLParser::parse(saved);
    ASSERT_TRUE(reopened.ok());
    EXPECT_TRUE(reopened->blocks.at(1).asParagraph()->inlines == edited.blocks.at(1).asParagraph()->inlines);
  }
}

// A paragraph the lawyer edited comes back from the editor's page without the place its file gave
// its line feed: the save lays it out as the writer lays out any paragraph, with a pool that the
// elements tile. The mark folded into a run gets an element of its own in that run's face, the
// field's paragraph a line feed after the field, and the text reads back as it was.
TEST(XMLRoundTrip_paragraphEnds, anEditedParagraphGetsTheWritersOwnLayout) {
  const auto read = UDFXMLParser::parse(ParagraphMarksForm::contentXML());
  ASSERT_TRUE(read.ok());
  UDFDocument edited = *read;
  for (UDFBlock &block : edited.blocks) {
    block.asParagraph()->lineFeed = UDFLineFeedPlacement::afterElements;
  }
  const QByteArray saved = UDFXMLSerializer::serializeToData(edited);
  EXPECT_EQ(ContentXMLParts::pool(saved).toStdString(),
            "Dosya incelendi, tebligat usulüne uygun yapılmış olmuştur.\n\nİŞLEMİ YAPAN\t: 166943\nKatip 166943\nHâkim\n");
  const QStringList paragraphs = ContentXMLParts::paragraphs(saved);
  ASSERT_EQ(paragraphs.size(), 4);
  EXPECT_TRUE(paragraphs[0].endsWith(
      QStringLiteral("<content startOffset=\"17\" length=\"42\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
                     "resolver=\"hvl-default\" /><content startOffset=\"59\" length=\"1\" family=\"Times New Roman\" "
                     "size=\"12\" bold=\"true\" resolver=\"hvl-default\" /></paragraph>")))
      << paragraphs[0].toStdString();
  EXPECT_TRUE(paragraphs[2].endsWith(
      QStringLiteral("<content startOffset=\"82\" length=\"12\" family=\"Times New Roman\" size=\"11\" bold=\"true\" />"
                     "<content startOffset=\"94\" length=\"1\" family=\"Times New Roman\" size=\"11\" bold=\"true\" "
                     "/></paragraph>")))
      << paragraphs[2].toStdString();
  const auto reopened = UDFXMLParser::parse(saved);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(toDebugText(FormatTestSupport::contentOnly(*reopened)).toStdString(),
            toDebugText(FormatTestSupport::contentOnly(edited)).toStdString());
}
