// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFDocument.h"
#include "tests/core/model/ModelTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace ModelTestSupport;

namespace {

// Small document trees are built from nodes and blocks, then checked for the plain text,
// blankness, signature state, statistics and list labels they produce. Text is assembled from the
// inside out: inline nodes form a paragraph, blocks form a cell, cells form rows, and header, body
// and footer form the document. The statistics cases build on the same text, so a change in
// separators or in the page-break marker also moves the expected counts. The helpers here keep the
// tables short.
UDFInlineNode fieldNode(const QString &name, const QString &value) {
  UDFField field;
  field.name = name;
  field.value = value;
  return UDFInlineNode::field(field);
}

UDFInlineNode spaceNode(const QString &text) {
  UDFInlineSpace space;
  space.text = text;
  return UDFInlineNode::space(space);
}

UDFBlock paragraphBlock(std::initializer_list<UDFInlineNode> inlines) { return UDFBlock::paragraph(paragraph(inlines)); }

// The repeated word has six letters, so n words hold 6n letters and n - 1 spaces, 7n - 1
// characters in total. The statistics cases rely on this.
QString words(int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) {
    list.append(QStringLiteral("kelime"));
  }
  return list.join(QLatin1Char(' '));
}

TEST(PlainText_inline, eachCase) {
  const struct {
    UDFInlineNode node;
    // Images add no text. A space node without text still reads as one space, and a field without
    // a value shows its name in braces.
    QString expected;
  } cases[] = {{run(QStringLiteral("metin")), QStringLiteral("metin")},
               {UDFInlineNode::image(UDFInlineImage{}), QString()},
               {UDFInlineNode::tab(), QStringLiteral("\t")},
               {spaceNode(QString()), QStringLiteral(" ")},
               {spaceNode(QStringLiteral("   ")), QStringLiteral("   ")},
               {fieldNode(QStringLiteral("Ad"), QString()), QStringLiteral("{Ad}")},
               {fieldNode(QStringLiteral("Ad"), QStringLiteral("Ali")), QStringLiteral("Ali")}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.node.plainText(), c.expected) << c.expected.toStdString();
  }
}

TEST(PlainText_blocks, paragraphsTablesAndPageBreaks) {
  // The second row has a cell with two blocks and a cell with none, which shows the space between
  // blocks and the tab kept before an empty cell.
  const UDFBlock twoByTwo = tableBlock(
      {row({cell({textBlock(QStringLiteral("a"))}), cell({textBlock(QStringLiteral("b"))})}),
       row({cell({textBlock(QStringLiteral("c1")), textBlock(QStringLiteral("c2"))}), cell({})})});
  // The inner table reads "x\ty\nz" by itself. Inside a cell its line break becomes a space while
  // its tab stays, giving "x\ty z" before the outer tab.
  const UDFBlock nested = tableBlock(
      {row({cell({tableBlock({row({cell({textBlock(QStringLiteral("x"))}), cell({textBlock(QStringLiteral("y"))})}),
                              row({cell({textBlock(QStringLiteral("z"))})})})}),
            cell({textBlock(QStringLiteral("outer"))})})});
  const struct {
    const char *what;
    UDFBlock block;
    // Cells are joined by tabs and rows by line breaks, and a row without cells still takes up an
    // empty line. Line breaks inside a cell turn into spaces, so the marker's own leading and
    // trailing breaks do too.
    QString expected;
  } cases[] = {
      {"mixed paragraph",
       paragraphBlock({run(QStringLiteral("A")), UDFInlineNode::tab(), fieldNode(QStringLiteral("B"), QString()),
                       spaceNode(QString()), run(QStringLiteral("C"))}),
       QStringLiteral("A\t{B} C")},
      {"empty paragraph", paragraphBlock({}), QString()},
      {"page break", UDFBlock::pageBreak(), QStringLiteral("\n--- SAYFA SONU ---\n")},
      {"table", twoByTwo, QStringLiteral("a\tb\nc1 c2\t")},
      {"nested table flattened", nested, QStringLiteral("x\ty z\touter")},
      {"table without rows", tableBlock({}), QString()},
      {"row without cells", tableBlock({row({}), row({cell({textBlock(QStringLiteral("q"))})})}), QStringLiteral("\nq")},
      {"page break in a cell", tableBlock({row({cell({UDFBlock::pageBreak()})})}), QStringLiteral(" --- SAYFA SONU --- ")},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.block.plainText(), c.expected) << c.what;
  }
  // The marker is 18 visible-line characters plus a line break at each end; the character counts
  // in the statistics cases include these 20.
  EXPECT_EQ(UDFBlock::pageBreakMarker().size(), 20);
}

TEST(PlainText_document, headerBodyAndFooter) {
  UDFHeader blankHeader;
  // White space and an image make this header blank although it has blocks, so it must add neither
  // text nor a separating line break.
  blankHeader.blocks = {textBlock(QStringLiteral("  \t ")), paragraphBlock({UDFInlineNode::image(UDFInlineImage{})})};
  UDFHeader header;
  header.blocks = {textBlock(QStringLiteral("H"))};
  UDFFooter pageNumberOnly;
  pageNumberOnly.pageNumberSpec = QStringLiteral("Sayfa {page}");
  UDFFooter footer;
  footer.blocks = {textBlock(QStringLiteral("Sayfa"))};

  // Parts are taken by value, so the same header and footer can serve several rows, and an absent
  // part stays absent instead of becoming an empty one.
  auto make = [](std::optional<UDFHeader> h, std::vector<UDFBlock> blocks, std::optional<UDFFooter> f) {
    UDFDocument d = body(std::move(blocks));
    d.header = std::move(h);
    d.footer = std::move(f);
    return d;
  };
  const struct {
    const char *what;
    UDFDocument document;
    // Parts are joined with one line break. An empty body still counts as a part after a header,
    // hence "H\n". Around a page break the joining breaks add to the marker's own, which gives two
    // line breaks on each side.
    QString expected;
  } cases[] = {
      {"empty", UDFDocument{}, QString()},
      {"header and empty body", make(header, {}, std::nullopt), QStringLiteral("H\n")},
      {"blank header left out", make(blankHeader, {textBlock(QStringLiteral("B"))}, std::nullopt), QStringLiteral("B")},
      {"page-number footer adds nothing", make(std::nullopt, {textBlock(QStringLiteral("B"))}, pageNumberOnly),
       QStringLiteral("B")},
      {"footer text", make(header, {textBlock(QStringLiteral("B"))}, footer), QStringLiteral("H\nB\nSayfa")},
      {"A, break, B", body({textBlock(QStringLiteral("A")), UDFBlock::pageBreak(), textBlock(QStringLiteral("B"))}),
       QStringLiteral("A\n\n--- SAYFA SONU ---\n\nB")},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.document.plainText(), c.expected) << c.what;
  }
}

TEST(BlankTests_headerAndFooter, table) {
  const struct {
    const char *what;
    std::vector<UDFBlock> blocks;
    // White space is judged by Unicode, so no-break and ideographic spaces are blank but a
    // zero-width space is not. A field without a value is not blank because it shows its name, and
    // a page break counts as content.
    bool blank;
  } cases[] = {
      {"no blocks", {}, true},
      {"images, tabs, spaces, empty paragraphs",
       {paragraphBlock({UDFInlineNode::image(UDFInlineImage{}), UDFInlineNode::tab(), spaceNode(QString())}), paragraphBlock({})},
       true},
      {"no-break and ideographic spaces", {textBlock(QStringLiteral("\u00A0\u3000\u2028"))}, true},
      {"field without value", {paragraphBlock({fieldNode(QStringLiteral("Ad"), QString())})}, false},
      {"page break", {UDFBlock::pageBreak()}, false},
      {"text after blank", {paragraphBlock({}), textBlock(QStringLiteral("x"))}, false},
      {"zero-width space is not white space", {textBlock(QStringLiteral("\u200B"))}, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFHeader{c.blocks}.isEmpty(), c.blank) << c.what;
    UDFFooter footer;
    footer.blocks = c.blocks;
    EXPECT_EQ(footer.isEmpty(), c.blank) << c.what;
    // Setting a page-number spec, even one without text, makes the footer non-empty whatever its
    // blocks are. The plain text differs: there, a footer with only a spec adds nothing.
    footer.pageNumberSpec = QString();
    EXPECT_FALSE(footer.isEmpty()) << c.what;
  }
}

// An empty signature entry is a broken signature, not none.
TEST(Document_isSigned, needsASignatureEntry) {
  UDFDocument d;
  EXPECT_FALSE(d.isSigned());
  // Carried entries alone do not make a document signed; the entry named sign.sgn does, and its
  // data has no say.
  d.carriedEntries = {{QStringLiteral("documentproperties.xml"), QByteArray("a=b")}};
  EXPECT_FALSE(d.isSigned());
  d.carriedEntries = {{QStringLiteral("sign.sgn"), QByteArray()}};
  EXPECT_TRUE(d.isSigned());
  d.carriedEntries = {{QStringLiteral("sign.sgn"), QByteArray(1, '\0')}};
  EXPECT_TRUE(d.isSigned());
}

TEST(Document_stats, table) {
  UDFHeader blankHeader;
  blankHeader.blocks = {textBlock(QStringLiteral("   "))};
  UDFFooter footer;
  footer.blocks = {paragraphBlock({UDFInlineNode::image(UDFInlineImage{}), UDFInlineNode::image(UDFInlineImage{})})};
  // The inner table sits in a cell of the outer one, so counting must descend into cells to find
  // both tables and the paragraph "x".
  UDFDocument withHeaderFooter = body({tableBlock({row({cell({tableBlock({row({cell({textBlock("x")})})})})})})});
  withHeaderFooter.header = blankHeader;
  withHeaderFooter.footer = footer;

  std::vector<UDFBlock> threeBreaks{textBlock(words(10)), UDFBlock::pageBreak(), UDFBlock::pageBreak(), UDFBlock::pageBreak()};
  const struct {
    const char *what;
    UDFDocument document;
    // The numbers are words, characters, characters without spaces, paragraphs, tables, images and
    // pages. For A, break, B the text has 1 + 1 + 20 + 1 + 1 = 24 characters, and the marker adds
    // four words, since each dash group counts as one. Pages step up after every 360 words in the
    // word-only rows, and three breaks give four pages. Characters are graphemes: a letter with
    // its accent is one, CR LF is one, and a space carrying an accent still counts as a space.
    UDFDocumentStats expected;
  } cases[] = {
      {"empty", UDFDocument{}, {0, 0, 0, 0, 0, 0, 1}},
      {"A, break, B",
       body({textBlock(QStringLiteral("A")), UDFBlock::pageBreak(), textBlock(QStringLiteral("B"))}),
       {6, 24, 17, 2, 0, 0, 2}},
      {"360 words", body({textBlock(words(360))}), {360, 360 * 7 - 1, 360 * 6, 1, 0, 0, 1}},
      {"361 words", body({textBlock(words(361))}), {361, 361 * 7 - 1, 361 * 6, 1, 0, 0, 2}},
      {"721 words", body({textBlock(words(721))}), {721, 721 * 7 - 1, 721 * 6, 1, 0, 0, 3}},
      {"three breaks, ten words", body(threeBreaks), {22, 69 + 3 + 60, 60 + 45, 1, 0, 0, 4}},
      // The blank header is left out of the text yet its paragraph counts; the footer's
      // images count although the footer is blank.
      {"nested tables, blank header, image footer", withHeaderFooter, {1, 1, 1, 3, 2, 2, 1}},
      {"graphemes: combining marks and CR LF", body({textBlock(QStringLiteral("e\u0301\r\n \u0301x"))}), {2, 4, 2, 1, 0, 0, 1}},
      {"field without value counts as its name",
       body({paragraphBlock({fieldNode(QStringLiteral("Ad"), QString())})}),
       {1, 4, 4, 1, 0, 0, 1}},
  };
  for (const auto &c : cases) {
    // The counters are printed in the order of the expected rows, so a failure shows which one
    // differs.
    EXPECT_EQ(c.document.stats(), c.expected)
        << c.what << ": " << c.document.stats().wordCount << " " << c.document.stats().characterCount << " "
        << c.document.stats().characterCountNoSpaces << " " << c.document.stats().paragraphCount << " "
        << c.document.stats().tableCount << " " << c.document.stats().imageCount << " " << c.document.stats().estimatedPageCount;
  }
}

// An item without a number type becomes a bullet. Items share list 1 at level 0 unless told
// otherwise, so numbering continues between them.
UDFBlock listItem(const QString &text, std::optional<UDFNumberType> number, qint64 level = 0, qint64 listId = 1) {
  UDFParagraph p = paragraph({run(text)});
  p.numbered = number.has_value();
  p.bulleted = !number;
  p.numberType = number;
  p.listLevel = level;
  p.listId = listId;
  return UDFBlock::paragraph(p);
}

// The text a reader copies leads each list item with its label, counted per list and level
// within each block list; the model's plain text, which counts words, stays without them.
TEST(PlainText_listLabels, numberedAndBulletedItemsInBodyCellsAndHeader) {
  // The nested "a)" item does not disturb its parent level, so the next item there is "2-", while
  // list 2 starts at 1. The cell items use list 1 again but restart at "1-", because a cell is its
  // own block list.
  UDFDocument document = body({
      listItem(QStringLiteral("Talep"), UDFNumberType::numberTre),
      listItem(QStringLiteral("alt madde"), UDFNumberType::charSmallParenthesis, 1),
      listItem(QStringLiteral("İkinci talep"), UDFNumberType::numberTre),
      listItem(QStringLiteral("başka liste"), UDFNumberType::numberDot, 0, 2),
      textBlock(QStringLiteral("Düz")),
      listItem(QStringLiteral("madde"), std::nullopt),
      tableBlock({row({cell({listItem(QStringLiteral("hücrede"), UDFNumberType::numberTre),
                             listItem(QStringLiteral("ikinci"), UDFNumberType::numberTre)})})}),
  });
  // This header item also belongs to list 1, yet the body still starts at "1-", so the header's
  // count must not carry over.
  document.header = UDFHeader{{listItem(QStringLiteral("üst"), UDFNumberType::romanBigDot)}};
  EXPECT_EQ(document.plainTextWithListLabels(),
            QStringLiteral("I. üst\n1- Talep\na) alt madde\n2- İkinci talep\n1. başka liste\nDüz\n\u2022 madde\n"
                           "1- hücrede 2- ikinci"));
  EXPECT_EQ(document.plainText(), QStringLiteral("üst\nTalep\nalt madde\nİkinci talep\nbaşka liste\nDüz\nmadde\n"
                                                 "hücrede ikinci"));
}

}
