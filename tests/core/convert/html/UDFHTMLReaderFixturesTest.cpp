// SPDX-License-Identifier: LicenseRef-Proprietary
// The pages and clipboards of word processors through the one reader: LibreOffice's clipboard of a
// petition and its page of a letter (tests/fixtures), Word's clipboard of a petition (written by
// hand in the form Word puts on the clipboard: a header before the markup, a style sheet of its
// paragraph classes, list paragraphs with labels of their own, tab spans, a table in points, a
// page break and a picture in a temporary file), and our own HTML export read back.
#include "HTMLReadingSupport.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/html/UDFHTMLReader.h"
#include "core/render/UDFHTMLRenderer.h"
#include "tests/support/ImportWarningKinds.h"
#include "tests/support/TableCellsText.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace HTMLReadingSupport;
using Kind = UDFImportWarning::Kind;
using ImportWarningKinds::kindsOf;

QString fixture(const char *path) {
  return UDFHTMLReader::decodedFile(TestPaths::readFile(TestPaths::sourceDir() + u'/' + QLatin1String(path)));
}

// Each paragraph as "text :: layout :: runs" (their font where it is not `family` and `size`) and
// each table's cells.
std::string shapeOf(const std::vector<UDFBlock> &blocks, const QString &family = QStringLiteral("Times New Roman"),
                    double size = 12.0) {
  QStringList lines;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      lines << p->plainText() + QStringLiteral(" :: ") + layoutOf(*p) + QStringLiteral(" :: ") + runsOf(*p, family, size);
    } else if (const UDFTable *table = block.asTable()) {
      lines << QStringLiteral("[table %1]").arg(TableCellsText::of(*table));
    } else {
      lines << QStringLiteral("[page]");
    }
  }
  return lines.join(u'\n').toStdString();
}

// LibreOffice's clipboard keeps, as either side kept it before: the lists as list paragraphs, the
// tabs, the table with its borders, fill and equal columns, and now also the heading's alignment
// and the spacing LibreOffice states. As a clipboard (no fragment marks: the whole page) and as a
// file it reads alike.
TEST(HTMLReader_fixtures, libreOfficesClipboardOfAPetition) {
  const QString html = fixture("tests/fixtures/paste/libreoffice-petition.html");
  const UDFHTMLReading pasted = UDFHTMLReader::read(html, clipboardOptions());
  EXPECT_EQ(shapeOf(pasted.blocks), shapeOf(readAsImport(html).blocks));
  EXPECT_TRUE(pasted.warnings.empty());
  EXPECT_EQ(
      shapeOf(pasted.blocks),
      "ANKARA 5. ASLİYE HUKUK MAHKEMESİ'NE :: center left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] :: "
      "ANKARA 5. ASLİYE HUKUK MAHKEMESİ'NE{b}\n"
      "Dava Konusu:\tAlacak :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] :: "
      "Dava Konusu:{b}|<tab>|Alacak\n"
      "\tSekmeyle başlayan satır :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] :: "
      "<tab>|Sekmeyle başlayan satır\n"
      "Birinci madde :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] BULLET_TYPE_ELLIPSE#1.0 :: "
      "Birinci madde\n"
      "Kırmızı ikinci madde :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] BULLET_TYPE_ELLIPSE#1.0 :: "
      "Kırmızı ikinci madde{#C00000}\n"
      "Üçüncü madde, satırı uzun tutan birkaç kelimeyle birlikte yazılmış ve böylece kaydırılmış :: "
      "left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] BULLET_TYPE_ELLIPSE#1.0 :: "
      "Üçüncü madde, satırı uzun tutan birkaç kelimeyle birlikte yazılmış ve böylece kaydırılmış\n"
      "Davanın kabulüne, :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] NUMBER_TYPE_NUMBER_DOT#2.0 :: "
      "Davanın kabulüne,\n"
      "Masrafların davalıya yüklenmesine :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] "
      "NUMBER_TYPE_NUMBER_DOT#2.0 :: Masrafların davalıya yüklenmesine\n"
      "[table borderCell 15 borderStyle-solid 0.75 #000000 #DDDDDD Taraf|borderCell 15 borderStyle-solid 0.75 #000000 #DDDDDD "
      "Bilgi|borderCell 15 borderStyle-solid 0.75 #000000 - Davacı|borderCell 15 borderStyle-solid 0.75 #000000 - Dava "
      "Konusu:\tAlacak|borderCell 15 borderStyle-solid 0.75 #000000 - Davalı|borderCell 15 borderStyle-solid 0.75 #000000 - "
      "Ümit Işık\n\tİkinci satır]\n"
      "Sonuç: vurgulu lacivert metin. :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1 tabs [] :: "
      "Sonuç: |vurgulu lacivert{#1F3864 ^#FFFF00}| metin.");
  const UDFTable &table = *tablesOf(pasted.blocks).front();
  EXPECT_EQ(table.columnSpans, (std::vector<double>{233.86, 233.86})) << "100% of the text, in equal shares";
  const UDFParagraph &name = *table.rows[2].cells[1].blocks.front().asParagraph();
  EXPECT_EQ(runsOf(name).toStdString(), "Ümit Işık{Liberation Sans 11}");
  EXPECT_EQ(layoutOf(name).toStdString(), "left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1.15 tabs []")
      << "a cell's paragraphs take LibreOffice's own spacing";
}

// The HTML import's fixture: alignment left, centred, right and justified, bold, italic, underline
// and colour, a grey double-lined table in pixels, and the empty lines at its end.
TEST(HTMLReader_fixtures, libreOfficesPageOfALetter) {
  const UDFHTMLReading reading = readAsImport(fixture("tests/fixtures/convert/libreoffice-letter.html"));
  EXPECT_TRUE(reading.warnings.empty());
  QStringList lines;
  for (const UDFBlock &block : reading.blocks) {
    const UDFParagraph *p = block.asParagraph();
    lines << (p ? p->alignment.cssTextAlign() + u' ' + runsOf(*p) : QStringLiteral("[table]"));
  }
  EXPECT_EQ(lines.join(u'\n').toStdString(), "center İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE{b}\n"
                                             "left Davacı: |Çağrı Şükrü Öğüt{i}|, |ıspanak{u}| ve |kırmızı{#C00000}| metin.\n"
                                             "right Sağa yaslı kalın eğik{b i 14}\n"
                                             "justify Yasal süre içinde itiraz ediyoruz; gereğinin yapılmasını saygılarımızla "
                                             "arz ederiz.\n"
                                             "[table]\n"
                                             "left \n"
                                             "left ");
}

// Word's clipboard: only its fragment, its classes' fonts and spacing, a heading centred and a body
// justified with its first line in, a label and a tab at Word's own stop, list paragraphs numbered
// by the list and not by their labels, an empty paragraph, a table in points with a grey column,
// a page break, and a picture named by a temporary file of Word's that is not on this computer,
// whose paragraph holds nothing then.
TEST(HTMLReader_fixtures, wordsClipboardOfAPetition) {
  const UDFHTMLReading reading = UDFHTMLReader::read(fixture("tests/fixtures/paste/word-petition.html"), clipboardOptions());
  EXPECT_EQ(kindsOf(reading.warnings), std::vector<Kind>{Kind::linkedImageDropped});
  EXPECT_EQ(reading.picturesLeftOut, 1);
  EXPECT_EQ(
      shapeOf(reading.blocks, QStringLiteral("Times New Roman"), 11.0),
      "ANKARA 5. ASLİYE HUKUK MAHKEMESİ'NE :: center left 0 first 0 hanging 0 right 0 above 0 below 8 lines 1.07 tabs [] :: "
      "ANKARA 5. ASLİYE HUKUK MAHKEMESİ'NE{b 14}\n"
      "DAVACI\t: Ayşe Yılmaz :: left left 0 first 0 hanging 0 right 0 above 0 below 8 lines 1.07 tabs [70.9:0:0] :: "
      "DAVACI{b}|<tab b>|: Ayşe Yılmaz\n"
      "Müvekkil ile davalı arasındaki kira sözleşmesinden doğan alacak ödenmemiştir. :: "
      "justify left 0 first 35.4 hanging 0 right 0 above 0 below 8 lines 1.07 tabs [] :: "
      "Müvekkil ile davalı arasındaki kira sözleşmesinden doğan alacak ödenmemiştir.\n"
      "Davanın kabulüne, :: left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1.07 tabs [] NUMBER_TYPE_NUMBER_DOT#1.0 "
      ":: Davanın kabulüne,\n"
      "Masrafların davalıya yüklenmesine, :: left left 0 first 0 hanging 0 right 0 above 0 below 8 lines 1.07 tabs [] "
      "NUMBER_TYPE_NUMBER_DOT#1.0 :: Masrafların davalıya yüklenmesine,\n"
      " :: left left 0 first 0 hanging 0 right 0 above 0 below 8 lines 1.07 tabs [] :: \n"
      "[table borderCell 15 borderStyle-solid 1 #000000 #D9D9D9 Esas No|borderCell 7 borderStyle-solid 1 #000000 - 2025/123|"
      "borderCell 14 borderStyle-solid 1 #000000 #D9D9D9 Davalı|borderCell 6 borderStyle-solid 1 #000000 - Mehmet "
      "Kaya\t(kiracı)]\n"
      "[page]\n"
      "EKLER :: left left 0 first 0 hanging 0 right 0 above 0 below 8 lines 1.07 tabs [] :: EKLER");
  const UDFTable &table = *tablesOf(reading.blocks).front();
  EXPECT_EQ(table.columnSpans, (std::vector<double>{226.55, 226.55}));
  const UDFParagraph &cell = *table.rows[0].cells[0].blocks.front().asParagraph();
  EXPECT_EQ(layoutOf(cell).toStdString(), "left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1.15 tabs []")
      << "\"line-height: normal\" is the paragraph's own";
}

// Our own HTML export read back holds what the document held: its list paragraphs (their labels are
// the list's), a hanging label column, tabs, table and page break, in the same text.
TEST(HTMLReader_fixtures, ourOwnExportReadsBack) {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QStringLiteral("Başlık\nDAVACI\t: Ayşe\nbir\niki\nson"));
  UDFParagraph &first = *document.blocks[0].asParagraph();
  first.alignment = UDFAlignment::center;
  for (std::size_t i : {2U, 3U}) {
    UDFParagraph &item = *document.blocks[i].asParagraph();
    item.numbered = true;
    item.numberType = UDFNumberType::charBigParenthesis;
    item.listId = 7;
    item.leftIndent = 12.0;
  }
  UDFParagraph &tabbed = *document.blocks[1].asParagraph();
  tabbed.hanging = 72.0;
  tabbed.inlines = {UDFInlineNode::text(UDFTextRun{.text = QStringLiteral("DAVACI")}), UDFInlineNode::tab(),
                    UDFInlineNode::text(UDFTextRun{.text = QStringLiteral(": Ayşe")})};
  UDFTableCell cell;
  cell.blocks = {UDFBlock::paragraph(UDFDocumentConverter::importedParagraph())};
  cell.blocks.front().asParagraph()->inlines.push_back(UDFInlineNode::text(UDFTextRun{.text = QStringLiteral("hücre")}));
  UDFTable table;
  table.columnSpans = {200.0};
  table.rows = {UDFTableRow{.cells = {cell}}};
  document.blocks.insert(document.blocks.begin() + 4, UDFBlock::table(table));
  document.blocks.insert(document.blocks.begin() + 5, UDFBlock::pageBreak());

  const UDFImportedDocument again = UDFDocumentConverter::importHTML(
      UDFHTMLRenderer::renderStandaloneHTML(document, QStringLiteral("Dilekçe")).toUtf8());
  EXPECT_TRUE(again.warnings.empty());
  EXPECT_EQ(linesOf(again.document.blocks), linesOf(document.blocks));
  EXPECT_EQ(again.document.plainTextWithListLabels(), document.plainTextWithListLabels());
  const UDFParagraph &item = *again.document.blocks[2].asParagraph();
  EXPECT_EQ(layoutOf(item).section(QStringLiteral("tabs []"), 1).toStdString(), " NUMBER_TYPE_CHAR_BIG_PARENTHESIS#1.0");
  EXPECT_EQ(item.leftIndent, 12.0) << "the list's own indent is not the paragraph's";
  EXPECT_EQ(again.document.blocks[0].asParagraph()->alignment, UDFAlignment::center);
  const UDFParagraph &label = *again.document.blocks[1].asParagraph();
  EXPECT_EQ(label.inlines[1].kind(), UDFInlineNode::Kind::tab);
  EXPECT_EQ(layoutOf(label).section(QStringLiteral(" right"), 0, 0).toStdString(), "left left 0 first 0 hanging 72");
}

}
