// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/rtf/UDFRtfReader.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/render/UDFPrintPage.h"

#include "tests/core/convert/rtf/UDFRtfTestSupport.h"
#include "tests/support/EmptyLinesForm.h"
#include "tests/support/FieldLineForm.h"
#include "tests/support/ImportWarningKinds.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/ParagraphMarksForm.h"
#include "tests/support/TableBuilders.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace UDFRtfTestSupport;
using ImportWarningKinds::kindsOf;

namespace {

UDFDocument styledDocument() {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(u"Başlık\nİkinci satır"_qs);
  UDFParagraph &first = std::get<UDFParagraph>(document.blocks.at(0).value);
  first.alignment = UDFAlignment::center;
  UDFTextRun run;
  run.text = u" kalın"_qs;
  run.family = u"Arial"_qs;
  run.size = 14;
  run.bold = true;
  run.foreground = UDFARGBColor{192, 0, 0, 255};
  first.inlines.push_back(UDFInlineNode::text(run));
  return document;
}

TEST(RtfExport_document, carriesTextFormattingAndTheTitle) {
  const auto rtf = UDFDocumentConverter::exportRTF(styledDocument());
  ASSERT_TRUE(rtf.ok()) << rtf.error().describe().toStdString();
  EXPECT_TRUE(rtf->contains("{\\info{\\title UYAP Belgesi}}"));
  const auto styled = UDFRtfReader::read(*rtf);
  ASSERT_TRUE(styled.ok());
  EXPECT_TRUE(styled->string.contains(u"Başlık kalın\nİkinci satır"_qs)) << styled->string.toStdString();
  const UDFStyledRun bold = runAt(*styled, u"kalın"_qs);
  EXPECT_TRUE(bold.font->bold);
  EXPECT_EQ(bold.font->family, u"Arial"_qs);
  EXPECT_DOUBLE_EQ(bold.font->pointSize, 14);
  EXPECT_EQ(bold.foreground, rgb(192, 0, 0));
  EXPECT_EQ(bold.paragraphStyle->alignment, UDFStyledParagraphStyle::Alignment::center);
}

UDFParagraph paragraphWith(const QString &text) {
  UDFParagraph p;
  UDFTextRun run;
  run.text = text;
  p.inlines.push_back(UDFInlineNode::text(run));
  return p;
}

QByteArray exported(const UDFDocument &document) {
  const auto rtf = UDFDocumentConverter::exportRTF(document);
  EXPECT_TRUE(rtf.ok());
  return rtf.ok() ? *rtf : QByteArray();
}

QString pngBase64() {
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

// Only the indents the document has; one paragraph mark per paragraph, empty ones included;
// justification and first-line indents.
TEST(RtfExport_paragraphs, indentsEmptyParagraphsJustificationAndFirstLine) {
  UDFDocument document;
  UDFParagraph justified = paragraphWith(QStringLiteral("Gereği düşünüldü."));
  justified.alignment = UDFAlignment::justify;
  justified.firstLineIndent = 35.4;
  justified.lineSpacing = 1.5;
  UDFParagraph indented = paragraphWith(QStringLiteral("b"));
  indented.leftIndent = 10.0;
  document.blocks = {UDFBlock::paragraph(paragraphWith(QStringLiteral("a"))), UDFBlock::paragraph(UDFParagraph{}),
                     UDFBlock::paragraph(paragraphWith(QString())), UDFBlock::paragraph(justified),
                     UDFBlock::paragraph(indented)};
  const QByteArray rtf = exported(document);
  EXPECT_EQ(rtf.count("\\par\n"), 5) << rtf.toStdString();
  EXPECT_EQ(rtf.count("\\li"), 1);
  EXPECT_TRUE(rtf.contains("\\li200 "));
  EXPECT_FALSE(rtf.contains("\\ri"));
  EXPECT_TRUE(rtf.contains("\\qj\\fi708\\sl360\\slmult1 "));
  EXPECT_FALSE(rtf.contains("\\line"));
}

// Fields are plain runs in their own format; images are pictures; tables are rows and cells;
// the page has its paper size, orientation and margins.
TEST(RtfExport_document, fieldsImagesTablesAndThePage) {
  UDFDocument document;
  document.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  document.pageFormat.leftMargin = 42.5;
  UDFField field;
  field.name = QStringLiteral("mahkemeAdi");
  field.value = QStringLiteral("Asliye Hukuk");
  field.bold = true;
  UDFParagraph p = paragraphWith(QStringLiteral("Mahkeme: "));
  p.inlines.push_back(UDFInlineNode::field(field));
  UDFInlineImage image;
  image.base64Data = pngBase64();
  image.width = 30.0;
  image.height = 15.0;
  p.inlines.push_back(UDFInlineNode::image(image));
  UDFTableCell tall = TableBuilders::cellOf({UDFBlock::paragraph(paragraphWith(QStringLiteral("A")))});
  tall.rowSpan = 2;
  UDFTable table = TableBuilders::tableOf(
      {{tall, TableBuilders::cellOf({UDFBlock::paragraph(paragraphWith(QStringLiteral("B")))})},
       {TableBuilders::cellOf({UDFBlock::paragraph(paragraphWith(QStringLiteral("C")))})}});
  table.columnCount = 2;
  table.columnSpans = {100.0, 200.0};
  document.blocks = {UDFBlock::paragraph(p), UDFBlock::table(table)};
  const QByteArray rtf = exported(document);
  EXPECT_TRUE(rtf.contains("\\paperw16838\\paperh11906\\margl850\\margr1134")) << rtf.toStdString();
  EXPECT_TRUE(rtf.contains("\\landscape"));
  EXPECT_FALSE(rtf.contains("chcbpat"));
  EXPECT_TRUE(rtf.contains("\\b Asliye Hukuk}"));
  EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300\n89504e47"));
  EXPECT_FALSE(rtf.contains("\\uc1\\u65532"));
  EXPECT_EQ(rtf.count("\\row"), 2);
  EXPECT_TRUE(rtf.contains("\\clvmgf\\clvertalt"));
  EXPECT_TRUE(rtf.contains("\\clvmrg\\clvertalt"));
  // Column spans are weights: the columns fill the text width of 742.7 points, a third and two thirds.
  EXPECT_TRUE(rtf.contains("\\cellx4951") && rtf.contains("\\cellx14854")) << rtf.toStdString();
  EXPECT_EQ(rtf.count("\\cell\n"), 4);
}

// A picture without a stored size is shown at its pixels, 96 to the inch, as on paper, and no
// wider than the text (467.72 points), its aspect kept.
TEST(RtfExport_document, aPictureWithoutAStoredSizeKeepsWithinTheTextWidth) {
  QImage wide(1200, 600, QImage::Format_RGB32);
  wide.fill(Qt::darkBlue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(wide.save(&buffer, "PNG"));
  UDFInlineImage image;
  image.base64Data = QString::fromLatin1(png.toBase64());
  UDFParagraph p;
  p.inlines.push_back(UDFInlineNode::image(image));
  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(p)};
  EXPECT_TRUE(exported(document).contains("\\picw1200\\pich600\\picwgoal9354\\pichgoal4677\n"));
}

// A hanging indent moves every line but the first in (the first keeps its place); justified
// lines that end in a line break are not stretched (expshrtn, once for the document).
TEST(RtfExport_paragraphs, hangingIndentAndJustifiedLineBreaks) {
  UDFParagraph label = paragraphWith(QStringLiteral("DAVALI\t: Ayşe Yılmaz, Çankaya"));
  label.hanging = 188.0;
  label.tabSet = {UDFTabStop{183.0, 0, 0}};
  UDFParagraph indented = label;
  indented.leftIndent = 10.0;
  indented.firstLineIndent = 20.0;
  UDFParagraph justified = paragraphWith(QStringLiteral("kısa satır\nson"));
  justified.alignment = UDFAlignment::justify;
  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(label), UDFBlock::paragraph(indented), UDFBlock::paragraph(justified)};
  const QByteArray rtf = exported(document);
  // After the stop, a stop every five points, where our print moves a tab that finds no stop.
  EXPECT_TRUE(rtf.contains("\\ql\\li3760\\fi-3760\\tx3660\\tx3760\\tx3860")) << rtf.toStdString();
  // A first line set in besides: our reader is told the hanging indent, which the two do not say.
  EXPECT_TRUE(rtf.contains("\\ql\\li3960\\fi-3360\\velkhanging3760\\tx3860\\tx3960\\tx4060")) << rtf.toStdString();
  EXPECT_EQ(rtf.count("\\expshrtn"), 1);
  EXPECT_LT(rtf.indexOf("\\expshrtn"), rtf.indexOf("\\pard"));
}

// A tab element's own lines (the court's editor writes them on the element, spelt as it spells
// flags) go on its \tab group, as a run's flags go on the tabs of its text.
TEST(RtfExport_paragraphs, tabElementsCarryTheirOwnLines) {
  struct Case {
    const char *what;
    std::vector<UDFPreservedAttributes::Entry> attributes;
    const char *group;
  };
  const Case cases[] = {
      {"plain", {}, "{\\f0\\fs24 \\tab }"},
      {"bold and underlined", {{u"bold"_qs, u"true"_qs}, {u"underline"_qs, u"true"_qs}}, "{\\f0\\fs24\\b\\ul \\tab }"},
      {"other spellings",
       {{u"Italic"_qs, u" YES "_qs}, {u"strikethrough"_qs, u"1"_qs}, {u"underline"_qs, u"false"_qs}},
       "{\\f0\\fs24\\i\\strike \\tab }"},
  };
  for (const Case &c : cases) {
    UDFInlineTab tab;
    tab.preservedAttributes.entries = c.attributes;
    UDFParagraph p = paragraphWith(u"DAVALI"_qs);
    p.inlines.push_back(UDFInlineNode::tab(tab));
    UDFDocument document;
    document.blocks = {UDFBlock::paragraph(p)};
    const QByteArray rtf = exported(document);
    EXPECT_TRUE(rtf.contains(QByteArray("DAVALI}") + c.group)) << c.what << "\n" << rtf.toStdString();
  }
}

// Half of a surrogate pair stands for no character: wherever the export would write one, in the
// body, a table cell, the header or a font's name, it fails rather than write a character a reader
// takes for a replacement character. A whole pair is written.
TEST(RtfExport_document, loneSurrogateFailsTheEncoding) {
  const QString lone = u"a"_qs + QChar(0xD800) + u"b"_qs;
  const auto body = [](const QString &text) { return UDFDocumentConverter::documentFromPlainText(text); };
  UDFDocument inCell = body(u"x"_qs);
  inCell.blocks.push_back(
      UDFBlock::table(TableBuilders::tableOf({{TableBuilders::cellOf({UDFBlock::paragraph(paragraphWith(lone))})}})));
  UDFDocument inHeader = body(u"x"_qs);
  inHeader.header = UDFHeader{};
  inHeader.header->blocks = {UDFBlock::paragraph(paragraphWith(lone))};
  UDFDocument inFamily = body(u"x"_qs);
  UDFParagraph named = paragraphWith(u"y"_qs);
  named.inlines.front().asText()->family = QString(QChar(0xDC00)) + u"Sans"_qs;
  inFamily.blocks.push_back(UDFBlock::paragraph(named));
  const struct {
    const char *what;
    UDFDocument document;
    bool written;
  } cases[] = {
      {"in the body", body(lone), false},    {"low half alone", body(u"a"_qs + QChar(0xDC00)), false},
      {"in a table cell", inCell, false},    {"in the header", inHeader, false},
      {"in a font's name", inFamily, false}, {"a whole pair", body(u"a\U0001F600b"_qs), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto rtf = UDFDocumentConverter::exportRTF(c.document);
    ASSERT_EQ(rtf.ok(), c.written);
    if (!c.written) {
      EXPECT_EQ(rtf.error().describe(), u"Belge dışa aktarılamadı: metinde eşi olmayan bir vekil karakter var."_qs);
    }
  }
}

TEST(RtfImport_converter, importsRtfBytesAndPassesReaderFailuresOn) {
  const auto document = UDFDocumentConverter::importData(repositoryFile(u"tests/fixtures/convert/libreoffice-letter.rtf"_qs),
                                                         u"RTF"_qs);
  ASSERT_TRUE(document.ok());
  EXPECT_TRUE(document->document.plainText().startsWith(u"İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE\n"_qs));

  const auto refused = UDFDocumentConverter::importData("not rtf", u"rtf"_qs);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().describe(), u"RTF belgesi okunamadı: dosya bir RTF belgesi değil."_qs);
}

// An RTF file's page and paragraph layout come back into the document: an A5 landscape court
// file stays A5 landscape with its margins, indents and line spacing. What the model cannot
// hold is named.
TEST(RtfImport_converter, pageAndParagraphLayoutComeBack) {
  using Kind = UDFImportWarning::Kind;
  const auto imported = UDFDocumentConverter::importData(
      R"({\rtf1\ansi\paperw11906\paperh8391\margl1134\margr850\margt567\margb708\landscape)"
      R"(\pard\li720\ri360\fi-360\sb120\sa60\sl360\slmult1 Girintili\par)"
      R"(\pard\sl-280\slmult0 Tam aral\u305?k\par})",
      u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  const UDFPageFormat &page = imported->document.pageFormat;
  EXPECT_EQ(page.paperSize(), UDFPaperSize::a5);
  EXPECT_EQ(page.paperOrientation, UDFPaperOrientation::landscape);
  EXPECT_DOUBLE_EQ(page.leftMargin, 56.7);
  EXPECT_DOUBLE_EQ(page.rightMargin, 42.5);
  EXPECT_DOUBLE_EQ(page.topMargin, 28.35);
  EXPECT_DOUBLE_EQ(page.bottomMargin, 35.4);
  ASSERT_GE(imported->document.blocks.size(), 2u);
  // The first line out from the others is a hanging indent: the paragraph starts at its first line.
  const UDFParagraph &indented = *imported->document.blocks[0].asParagraph();
  EXPECT_DOUBLE_EQ(indented.leftIndent, 18.0);
  EXPECT_DOUBLE_EQ(indented.hanging, 18.0);
  EXPECT_DOUBLE_EQ(indented.rightIndent, 18.0);
  EXPECT_DOUBLE_EQ(indented.firstLineIndent, 0.0);
  EXPECT_DOUBLE_EQ(indented.spaceAbove, 6.0);
  EXPECT_DOUBLE_EQ(indented.spaceBelow, 3.0);
  EXPECT_DOUBLE_EQ(indented.lineSpacing, 1.5);
  EXPECT_NEAR(imported->document.blocks[1].asParagraph()->lineSpacing, 280.0 / 240.0, 1e-9);
  EXPECT_EQ(kindsOf(imported->warnings), std::vector<Kind>{Kind::lineSpacingApproximated});

  // A paper UYAP has no size for (B5) is A4 and says so; the orientation follows the sides.
  const auto b5 = UDFDocumentConverter::importData(R"({\rtf1\paperw14173\paperh9978 x\par})", u"rtf"_qs);
  ASSERT_TRUE(b5.ok());
  EXPECT_EQ(b5->document.pageFormat.paperSize(), UDFPaperSize::a4);
  EXPECT_EQ(b5->document.pageFormat.paperOrientation, UDFPaperOrientation::landscape);
  EXPECT_EQ(kindsOf(b5->warnings), std::vector<Kind>{Kind::paperSizeUnsupported});

  // Without a stated page the import keeps its own A4 portrait page.
  const auto plain = UDFDocumentConverter::importData(R"({\rtf1 x\par})", u"rtf"_qs);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain->document.pageFormat, UDFPageFormat{});
  EXPECT_TRUE(plain->warnings.empty());
}

// RTF has no default line spacing but single: a paragraph without `\sl` is single spaced, one
// with exact spacing takes its multiple of 12 points. The section's header and footer offsets
// are the page's.
TEST(RtfImport_converter, lineSpacingWithAndWithoutSlAndTheHeaderAndFooterOffsets) {
  const auto imported = UDFDocumentConverter::importData(R"({\rtf1\ansi\sectd\headery300\footery1200)"
                                                         R"(\pard Tek\par)"
                                                         R"(\pard\sl0 S\u305?f\u305?r\par)"
                                                         R"(\pard\sl360\slmult1 Bir bu\u231?uk\par)"
                                                         R"(\pard\sl-300\slmult0 Tam\par})",
                                                         u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  const struct {
    QString text;
    double lineSpacing;
  } expected[] = {{u"Tek"_qs, 1.0}, {u"Sıfır"_qs, 1.0}, {u"Bir buçuk"_qs, 1.5}, {u"Tam"_qs, 1.25}};
  const std::vector<UDFBlock> &blocks = imported->document.blocks;
  ASSERT_GE(blocks.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].text.toStdString());
    EXPECT_EQ(blocks[i].plainText(), expected[i].text);
    EXPECT_DOUBLE_EQ(blocks[i].asParagraph()->lineSpacing, expected[i].lineSpacing);
  }
  EXPECT_DOUBLE_EQ(imported->document.pageFormat.headerFOffset, 15.0);
  EXPECT_DOUBLE_EQ(imported->document.pageFormat.footerFOffset, 60.0);
}

// What our export writes reads back as it was: single spacing single, 1.15 and 1.5 theirs, and
// the header and footer offsets.
TEST(RtfExport_roundTrip, lineSpacingAndHeaderAndFooterOffsetsReadBack) {
  UDFDocument document;
  const double spacings[] = {1.0, 1.15, 1.5, 1.0};
  for (const double spacing : spacings) {
    UDFParagraph paragraph = paragraphWith(QStringLiteral("Satır"));
    paragraph.lineSpacing = spacing;
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  document.pageFormat.headerFOffset = 15.0;
  document.pageFormat.footerFOffset = 60.0;
  const auto imported = UDFDocumentConverter::importData(exported(document), u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  ASSERT_EQ(imported->document.blocks.size(), std::size(spacings));
  for (std::size_t i = 0; i < std::size(spacings); ++i) {
    EXPECT_NEAR(imported->document.blocks[i].asParagraph()->lineSpacing, spacings[i], 1e-3) << "paragraph " << i;
  }
  EXPECT_DOUBLE_EQ(imported->document.pageFormat.headerFOffset, 15.0);
  EXPECT_DOUBLE_EQ(imported->document.pageFormat.footerFOffset, 60.0);
}

QStringList blockTexts(const std::vector<UDFBlock> &blocks) {
  QStringList texts;
  for (const UDFBlock &block : blocks) {
    texts.append(block.plainText());
  }
  return texts;
}

// Our RTF of a document with a header, a footer and a page number reads back with all three,
// and none is named as dropped; court minutes keep their header from the second page on and
// their page number with its font and separator.
TEST(RtfExport_roundTrip, headerFooterAndPageNumberReadBack) {
  VELK_NEEDS_SAMPLES();
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(u"Gövde"_qs);
  UDFParagraph court = paragraphWith(u"ANKARA 1. ASLİYE HUKUK MAHKEMESİ"_qs);
  court.alignment = UDFAlignment::center;
  document.header = UDFHeader{{UDFBlock::paragraph(paragraphWith(u"T.C."_qs)), UDFBlock::paragraph(court)}};
  UDFFooter footer;
  footer.blocks = {UDFBlock::paragraph(paragraphWith(u"Adres: Ankara"_qs))};
  footer.pageNumberSpec = u"BSP33_40"_qs;
  footer.pageNumberFontFace = u"Arial"_qs;
  footer.pageNumberFontSize = 11.0;
  footer.pageNumberFontBold = true;
  footer.pageNumberColor = UDFARGBColor{192, 0, 0, 255};
  footer.pageNumberForeStr = u"Sayfa "_qs;
  footer.pageNumberSeparator = u" / "_qs;
  document.footer = footer;
  const auto imported = UDFDocumentConverter::importData(exported(document), u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  EXPECT_TRUE(imported->warnings.empty());
  ASSERT_TRUE(imported->document.header);
  EXPECT_EQ(blockTexts(imported->document.header->blocks), (QStringList{u"T.C."_qs, u"ANKARA 1. ASLİYE HUKUK MAHKEMESİ"_qs}));
  EXPECT_EQ(imported->document.header->blocks.at(1).asParagraph()->alignment, UDFAlignment::center);
  EXPECT_FALSE(imported->document.header->startPage);
  EXPECT_EQ(blockTexts(imported->document.blocks), QStringList{u"Gövde"_qs});
  ASSERT_TRUE(imported->document.footer);
  const UDFFooter &back = *imported->document.footer;
  EXPECT_EQ(blockTexts(back.blocks), QStringList{u"Adres: Ankara"_qs});
  EXPECT_EQ(back.pageNumberSpec, u"BSP33_40"_qs);
  EXPECT_EQ(back.pageNumberFontFace, u"Arial"_qs);
  EXPECT_EQ(back.pageNumberFontSize, 11.0);
  EXPECT_TRUE(back.pageNumberFontBold);
  EXPECT_FALSE(back.pageNumberFontItalic);
  EXPECT_EQ(back.pageNumberColor, footer.pageNumberColor);
  EXPECT_EQ(back.pageNumberForeStr, u"Sayfa "_qs);
  EXPECT_EQ(back.pageNumberSeparator, u" / "_qs);

  const auto minutes = UDFDocumentService::openData(TestPaths::readSample(u"court-minutes.udf"_qs));
  ASSERT_TRUE(minutes.ok());
  const auto minutesBack = UDFDocumentConverter::importData(exported(*minutes), u"rtf"_qs);
  ASSERT_TRUE(minutesBack.ok());
  const std::vector<UDFImportWarning::Kind> kinds = kindsOf(minutesBack->warnings);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), UDFImportWarning::Kind::headerFooterDropped), 0);
  ASSERT_TRUE(minutes->header && minutesBack->document.header);
  EXPECT_EQ(minutesBack->document.header->startPage, u"2"_qs);
  EXPECT_EQ(blockTexts(minutesBack->document.header->blocks).join(u'\n'), blockTexts(minutes->header->blocks).join(u'\n'));
  ASSERT_TRUE(minutesBack->document.footer);
  const UDFFooter &minutesFooter = *minutesBack->document.footer;
  EXPECT_EQ(blockTexts(minutesFooter.blocks).join(u'\n'), blockTexts(minutes->footer->blocks).join(u'\n'));
  EXPECT_TRUE(minutesFooter.pageNumberSpec->contains(u"SP32"_qs));
  EXPECT_EQ(minutesFooter.pageNumberFontFace, u"Arial"_qs);
  EXPECT_EQ(minutesFooter.pageNumberFontSize, 11.0);
  EXPECT_EQ(minutesFooter.pageNumberSeparator, u"/"_qs);
}

// An empty paragraph has no text to carry its layout: its paragraph mark does, as in Word's
// `\pard\plain\qc\par` between two lines of a court file.
TEST(RtfImport_converter, emptyParagraphsKeepTheLayoutOfTheirMark) {
  const auto imported = UDFDocumentConverter::importData(R"({\rtf1\ansi)"
                                                         R"(\pard\plain\qc\sa120 Ba\u351?l\u305?k\par)"
                                                         R"(\pard\plain\qc\par)"
                                                         R"(\pard\plain\qr\sb60\sa240\sl360\slmult1\li720\par)"
                                                         R"(\pard\plain\qj{\b\par})"
                                                         R"(\pard\plain Son\par})",
                                                         u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  const struct {
    const char *what;
    UDFAlignment alignment;
    double lineSpacing;
    double spaceAbove;
    double spaceBelow;
    double leftIndent;
  } expected[] = {
      {"centred text", UDFAlignment::center, 1.0, 0.0, 6.0, 0.0},
      {"empty centred", UDFAlignment::center, 1.0, 0.0, 0.0, 0.0},
      {"empty right, spaced and indented", UDFAlignment::right, 1.5, 3.0, 12.0, 36.0},
      {"empty justified, mark in a group", UDFAlignment::justify, 1.0, 0.0, 0.0, 0.0},
      {"natural text", UDFAlignment::left, 1.0, 0.0, 0.0, 0.0},
  };
  const std::vector<UDFBlock> &blocks = imported->document.blocks;
  ASSERT_EQ(blocks.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].what);
    const UDFParagraph &p = *blocks[i].asParagraph();
    EXPECT_EQ(p.alignment, expected[i].alignment);
    EXPECT_DOUBLE_EQ(p.lineSpacing, expected[i].lineSpacing);
    EXPECT_DOUBLE_EQ(p.spaceAbove, expected[i].spaceAbove);
    EXPECT_DOUBLE_EQ(p.spaceBelow, expected[i].spaceBelow);
    EXPECT_DOUBLE_EQ(p.leftIndent, expected[i].leftIndent);
  }
}

// How a paragraph closes (UDFParagraph::closingRun): font, size and the flags that size and mark
// its last line, with what the run leaves out taken from the paragraph and the document. Without
// one, "none", or with `ownFont` the paragraph's font, in which its last line stands then.
std::string closingOf(const UDFParagraph &p, const UDFStyleDefinition &defaults, bool ownFont = false) {
  static const UDFTextRun unformatted;
  const UDFTextRun *closing = p.closingRun() != nullptr ? p.closingRun() : ownFont ? &unformatted : nullptr;
  if (closing == nullptr) {
    return "none";
  }
  QString text = closing->family.value_or(p.family.value_or(defaults.family)) + u' ' +
                 QString::number(closing->size.value_or(p.size.value_or(defaults.size)));
  const std::pair<bool, const char *> flags[] = {{closing->bold, " bold"},
                                                 {closing->italic, " italic"},
                                                 {closing->underline, " underline"},
                                                 {closing->strikethrough, " strike"},
                                                 {closing->foreground.has_value(), " coloured"}};
  for (const auto &[on, word] : flags) {
    if (on) {
      text += QLatin1String(word);
    }
  }
  return text.toStdString();
}

// A paragraph closes in the font, size and character formatting in force at its `\par`: an empty
// line, which has nothing else to be sized by, as our own RTF writes an 11-point one, and a line
// with text, whose mark may differ from its text.
TEST(RtfImport_converter, paragraphsCloseInTheFormattingOfTheirMark) {
  const auto imported = UDFDocumentConverter::importData(
      R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Times New Roman;}{\f1\fnil Arial;}}{\colortbl;\red192\green0\blue0;})"
      R"({\footer\pard\plain\f0\fs20 Adres\par\pard\plain\f1\fs18\par})"
      R"(\pard\plain\f0\fs22 \par)"
      R"(\pard\plain{\f1\fs22 Metin}\f1\fs28\b\ul\par)"
      R"(\pard\plain\f1\fs22 Ayn\u305?\par)"
      R"(\pard\plain\fs22 {\f1\fs20\i\strike\cf1\par})"
      R"(\pard\plain\par)"
      R"(\pard\plain\f1\fs22 Son})",
      u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  const UDFStyleDefinition defaults = imported->document.defaultStyle();
  const struct {
    const char *what;
    QString text;
    std::string closing;
  } expected[] = {
      {"our own empty line of 11 points", QString(), "Times New Roman 11"},
      {"text closed in another font", u"Metin"_qs, "Arial 14 bold underline"},
      {"text closed in its own font", u"Aynı"_qs, "Arial 11"},
      {"a mark in a group of its own", QString(), "Arial 10 italic strike coloured"},
      {"a plain mark", QString(), "Times New Roman 12"},
      {"the last paragraph, without a mark", u"Son"_qs, "none"},
  };
  const std::vector<UDFBlock> &blocks = imported->document.blocks;
  ASSERT_EQ(blocks.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].what);
    const UDFParagraph &p = *blocks[i].asParagraph();
    EXPECT_EQ(p.plainText(), expected[i].text);
    EXPECT_EQ(closingOf(p, defaults), expected[i].closing);
  }
  ASSERT_TRUE(imported->document.footer);
  const std::vector<UDFBlock> &footer = imported->document.footer->blocks;
  ASSERT_EQ(footer.size(), 2u);
  EXPECT_EQ(closingOf(*footer[0].asParagraph(), defaults), "Times New Roman 10");
  EXPECT_EQ(closingOf(*footer[1].asParagraph(), defaults), "Arial 9");
}

// How each paragraph closes, in reading order, a table's cells included, in its own font when it
// has no closing run; a paragraph that holds line breaks comes back as one paragraph for each
// line, of which the last closes as it did.
std::vector<std::string> closingsOf(const std::vector<UDFBlock> &blocks, const UDFStyleDefinition &defaults) {
  std::vector<std::string> closings;
  const auto collect = [&](const auto &self, const std::vector<UDFBlock> &from) -> void {
    for (const UDFBlock &block : from) {
      if (const UDFParagraph *p = block.asParagraph(); p != nullptr) {
        for (qsizetype breaks = p->plainText().count(u'\n'); breaks > 0; --breaks) {
          closings.push_back("(line break)");
        }
        closings.push_back(closingOf(*p, defaults, true));
      } else if (const UDFTable *table = block.asTable(); table != nullptr) {
        for (const UDFTableRow &row : table->rows) {
          for (const UDFTableCell &cell : row.cells) {
            self(self, cell.blocks);
          }
        }
      }
    }
  };
  collect(collect, blocks);
  return closings;
}

// A paragraph without a closing run ends in its own font in our RTF, as its last line stands in
// it on the page: it comes back closed in that font, an empty one of 11 points included.
TEST(RtfExport_roundTrip, aParagraphWithoutAClosingRunClosesInItsOwnFont) {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QString());
  UDFParagraph empty;
  empty.family = u"Arial"_qs;
  empty.size = 11.0;
  UDFParagraph text = paragraphWith(u"Metin"_qs);
  text.size = 14.0;
  document.blocks = {UDFBlock::paragraph(empty), UDFBlock::paragraph(text)};
  const auto imported = UDFDocumentConverter::importData(exported(document), u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  const UDFStyleDefinition defaults = imported->document.defaultStyle();
  EXPECT_EQ(closingsOf(imported->document.blocks, defaults),
            (std::vector<std::string>{"Arial 11", defaults.family.toStdString() + " 14"}));
}

// UDF to our RTF and back: a mediation record's paragraphs, and those of real court minutes,
// close in the font and size they closed in (an empty line of 11 points stays one), those without
// a closing run in their own, and the minutes' footer shows the same page number.
TEST(RtfExport_roundTrip, paragraphsCloseAsTheyDidAndThePageNumberStays) {
  VELK_NEEDS_SAMPLES();
  const auto record = UDFXMLParser::parse(EmptyLinesForm::contentXML());
  ASSERT_TRUE(record.ok());
  const auto minutes = UDFDocumentService::openData(TestPaths::readSample(u"court-minutes.udf"_qs));
  ASSERT_TRUE(minutes.ok());
  for (const UDFDocument *document : {&*record, &*minutes}) {
    SCOPED_TRACE(document == &*record ? "mediation record" : "court minutes");
    const auto imported = UDFDocumentConverter::importData(exported(*document), u"rtf"_qs);
    ASSERT_TRUE(imported.ok());
    const std::vector<std::string> before = closingsOf(document->blocks, document->defaultStyle());
    const std::vector<std::string> after = closingsOf(imported->document.blocks, imported->document.defaultStyle());
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(before.empty());
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i] != "(line break)") {
        EXPECT_EQ(after[i], before[i]) << "paragraph " << i;
      }
    }
    int emptyLinesOf11 = 0;
    for (const UDFBlock &block : imported->document.blocks) {
      const UDFParagraph *p = block.asParagraph();
      emptyLinesOf11 += p && p->plainText().isEmpty() && p->closingRun() && p->closingRun()->size == 11.0 ? 1 : 0;
    }
    if (document == &*record) {
      EXPECT_EQ(emptyLinesOf11, 1);
      continue;
    }
    ASSERT_TRUE(imported->document.footer);
    for (const auto &[page, count] : {std::pair{1, 1}, std::pair{3, 7}}) {
      EXPECT_EQ(UDFPrintPage::pageNumberText(*imported->document.footer, page, count),
                UDFPrintPage::pageNumberText(*document->footer, page, count));
    }
    EXPECT_EQ(UDFPrintPage::pageNumberText(*imported->document.footer, 3, 7), u"3/7"_qs);
  }
}

// A mark the file folded into its run (ParagraphMarksForm) closes its paragraph in that run's face
// in our RTF, as word processors then show its line: "Katip 166943" in bold 11 points on a
// paragraph of 12, and the empty line after "…olmuştur." in bold 12.
TEST(RtfExport_roundTrip, aMarkFoldedIntoItsRunClosesInTheRunsFace) {
  const auto form = UDFXMLParser::parse(ParagraphMarksForm::contentXML());
  ASSERT_TRUE(form.ok());
  const auto imported = UDFDocumentConverter::importData(exported(*form), u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  // Each line's text and how it closes.
  std::vector<std::string> lines;
  for (const UDFBlock &block : imported->document.blocks) {
    lines.push_back(block.asParagraph()->plainText().toStdString() + " | " +
                    closingOf(*block.asParagraph(), imported->document.defaultStyle(), true));
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Dosya incelendi, tebligat usulüne uygun yapılmış olmuştur. | Times New Roman 12 bold",
                                      " | Times New Roman 12 bold", "İŞLEMİ YAPAN\t: 166943 | Times New Roman 12",
                                      "Katip 166943 | Times New Roman 11 bold", "Hâkim | Times New Roman 12"}));
}

// A line that holds only a field over its line feed (FieldLineForm's unit name, to be filled in
// later) is one paragraph of our RTF, as the page shows it: its value's line feed is the
// paragraph's end, no line break, so no empty paragraph follows it once the RTF is read back.
TEST(RtfExport_roundTrip, aFieldOverItsLineFeedIsOneLine) {
  const auto heading = UDFXMLParser::parse(FieldLineForm::contentXML());
  ASSERT_TRUE(heading.ok());
  const QByteArray rtf = exported(*heading);
  EXPECT_FALSE(rtf.contains("\\line")) << rtf.toStdString();
  const auto imported = UDFDocumentConverter::importData(rtf, u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  std::vector<std::string> lines;
  for (const UDFBlock &block : imported->document.blocks) {
    lines.push_back(block.asParagraph()->plainText().toStdString());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"T.C.", "", "İŞ MAHKEMESİ"}));
}

// The empty lines of a real court file keep their alignment and spacing through our RTF, so
// that the text after them stays where it was on the page: the empty paragraphs, and the empty
// line after a paragraph that ends in a line break.
TEST(RtfExport_roundTrip, theEmptyLinesOfCourtMinutesKeepTheirLayout) {
  VELK_NEEDS_SAMPLES();
  const auto opened = UDFDocumentService::openData(TestPaths::readSample(u"court-minutes.udf"_qs));
  ASSERT_TRUE(opened.ok());
  const auto imported = UDFDocumentConverter::importData(exported(*opened), u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  const std::vector<Line> before = linesOf(opened->blocks);
  const std::vector<Line> after = linesOf(imported->document.blocks);
  ASSERT_EQ(after.size(), before.size());
  int emptyLines = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    ASSERT_EQ(after[i].text, before[i].text);
    if (!before[i].text.isEmpty()) {
      continue;
    }
    ++emptyLines;
    EXPECT_EQ(after[i].paragraph->alignment, before[i].paragraph->alignment);
    EXPECT_NEAR(after[i].paragraph->lineSpacing, before[i].paragraph->lineSpacing, 1e-3);
    EXPECT_NEAR(after[i].paragraph->spaceAbove, before[i].paragraph->spaceAbove, 0.05);
    EXPECT_NEAR(after[i].paragraph->spaceBelow, before[i].paragraph->spaceBelow, 0.05);
  }
  EXPECT_GT(emptyLines, 0);
}

// Our own RTF of an A5 landscape document, and LibreOffice's RTF of our DOCX of it, open as
// A5 landscape with the document's margins and indents.
TEST(RtfImport_libreOffice, anA5LandscapeDocumentComesBackA5Landscape) {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(u"Duruşma tutanağı\nİkinci satır"_qs);
  document.pageFormat.setPaperSize(UDFPaperSize::a5);
  document.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  document.pageFormat.leftMargin = 50.0;
  document.pageFormat.topMargin = 30.0;
  std::get<UDFParagraph>(document.blocks.at(1).value).leftIndent = 36.0;
  const auto expectA5Landscape = [&](const QByteArray &rtf, const char *what) {
    SCOPED_TRACE(what);
    const auto imported = UDFDocumentConverter::importData(rtf, u"rtf"_qs);
    ASSERT_TRUE(imported.ok());
    const UDFPageFormat &page = imported->document.pageFormat;
    EXPECT_EQ(page.paperSize(), UDFPaperSize::a5);
    EXPECT_EQ(page.paperOrientation, UDFPaperOrientation::landscape);
    EXPECT_NEAR(page.leftMargin, 50.0, 0.1);
    EXPECT_NEAR(page.topMargin, 30.0, 0.1);
    const auto second = std::find_if(imported->document.blocks.begin(), imported->document.blocks.end(),
                                     [](const UDFBlock &block) { return block.plainText() == u"İkinci satır"_qs; });
    ASSERT_NE(second, imported->document.blocks.end());
    EXPECT_NEAR(second->asParagraph()->leftIndent, 36.0, 0.1);
  };
  expectA5Landscape(exported(document), "our RTF");
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "LibreOffice's RTF: set VELKUDF_LIBREOFFICE_TESTS=1";
  }
  const auto docx = UDFDocumentConverter::exportDOCX(document);
  ASSERT_TRUE(docx.ok());
  expectA5Landscape(LibreOfficeOracle::converted(*docx, u"docx"_qs, u"rtf"_qs), "LibreOffice's RTF");
}

// LibreOffice converts our RTF of every real sample that opens, in one run per format, to
// PDF and HTML with the document's paper, text, justification and table cells.
TEST(RtfExport_libreOffice, everyRealSampleKeepsPageTextJustificationAndCells) {
  VELK_NEEDS_SAMPLES();
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run";
  }
  LibreOfficeOracle::expectExportsKeepPageTextJustificationAndCells(exported, u"rtf"_qs);
}

}
