// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPlaceholderEngine.h"

#include "tests/core/analysis/SignedDocumentSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

// The block asked for must be a paragraph whose first inline is a text run: at() throws on a bad
// index, but the pointers from asParagraph() and asText() are followed without a check.
QString firstRun(const std::vector<UDFBlock> &blocks, std::size_t index = 0) {
  return blocks.at(index).asParagraph()->inlines.at(0).asText()->text;
}

TEST(PlaceholderEngine_detectPlaceholders, headerBodyAndFooter) {
  UDFDocument document = body({textBlock("[Ad] [Ad]"), textBlock("[Ad] ve [Tarih]")});
  document.header = UDFHeader{{textBlock("[Mahkeme]")}};
  document.footer = UDFFooter{.blocks = {textBlock("[Ad]")}};
  const std::vector<UDFPlaceholderField> fields = UDFPlaceholderEngine::detectPlaceholders(document);
  ASSERT_EQ(fields.size(), 3U);
  EXPECT_EQ(fields[0], (UDFPlaceholderField{"[Mahkeme]", "Mahkeme", 1}));
  // Counts are summed over the parts of the document: two in the first body block, one in the
  // second and one in the footer give 4. The header's token comes first although the header was
  // set after the body.
  EXPECT_EQ(fields[1], (UDFPlaceholderField{"[Ad]", "Ad", 4}));
  EXPECT_EQ(fields[2], (UDFPlaceholderField{"[Tarih]", "Tarih", 1}));
  EXPECT_TRUE(fields[2].isDateHint());
}

// A token must open and close within one paragraph; detection does not join the text of
// neighbouring blocks.
TEST(PlaceholderEngine_detectPlaceholders, tokenAcrossParagraphsIsNone) {
  EXPECT_TRUE(UDFPlaceholderEngine::detectPlaceholders(body({textBlock("[Dava"), textBlock("Konusu]")})).empty());
}

TEST(PlaceholderEngine_fill, blankValuesOrEmptyKeysChangeNothing) {
  const UDFDocument document = signedDocument({textBlock("[Ad]")});
  // In turn: no values, an empty value, a value of white space only, and an empty key. A blank
  // value means "not filled in yet", so the token stays instead of being erased.
  const QMap<QString, QString> cases[] = {{}, {{"[Ad]", ""}}, {{"[Ad]", " \n\t"}}, {{"", "Ali"}}};
  for (const auto &values : cases) {
    const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document, values);
    EXPECT_EQ(result.replacedCount, 0);
    EXPECT_EQ(result.document, document);
    // The raw content and the signature are compared on their own, so the test does not rely on
    // what the document's equality covers.
    EXPECT_EQ(result.document.rawContentXML, document.rawContentXML);
    EXPECT_EQ(result.document.rawContentXMLData, document.rawContentXMLData);
    EXPECT_EQ(result.document.signatureData(), document.signatureData());
  }
}

TEST(PlaceholderEngine_fill, replacesEverywhereTextIsAndDropsTheSignature) {
  UDFDocument document = signedDocument(
      {textBlock("[Ad] ve [Ad]"),
       UDFBlock::paragraph(paragraph({UDFInlineNode::field(UDFField{.name = "[Ad]", .value = "[Ad]"}),
                                      UDFInlineNode::image(UDFInlineImage{.base64Data = "[Ad]", .mimeType = "image/png"})})),
       tableBlock({row({cell({tableBlock({row({cell({textBlock("hücre [Ad]")})})})})})})});
  document.header = UDFHeader{{textBlock("[Ad]")}};
  UDFFooter footer;
  footer.blocks = {textBlock("[Ad]")};
  footer.pageNumberSpec = QStringLiteral("[Ad]");
  document.footer = footer;

  const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document, {{"[Ad]", " Ali "}});
  // Two in the first paragraph, one in the field's value, one in the nested table, one in the
  // header and one in the footer make 6. The field's name, the image data and the page number
  // setting hold the same token and must keep it.
  EXPECT_EQ(result.replacedCount, 6);
  // The value goes in untrimmed: its own spaces add to those around "ve", which gives the double
  // spaces.
  EXPECT_EQ(firstRun(result.document.blocks), " Ali  ve  Ali ");
  const UDFParagraph &nodes = *result.document.blocks[1].asParagraph();
  EXPECT_EQ(nodes.inlines[0].asField()->value, " Ali ");
  EXPECT_EQ(nodes.inlines[0].asField()->name, "[Ad]");
  EXPECT_EQ(nodes.inlines[1].asImage()->base64Data, "[Ad]");
  const UDFTable &inner = *result.document.blocks[2].asTable()->rows[0].cells[0].blocks[0].asTable();
  EXPECT_EQ(firstRun(inner.rows[0].cells[0].blocks), "hücre  Ali ");
  EXPECT_EQ(firstRun(result.document.header->blocks), " Ali ");
  EXPECT_EQ(firstRun(result.document.footer->blocks), " Ali ");
  EXPECT_EQ(result.document.footer->pageNumberSpec, "[Ad]");
  EXPECT_FALSE(result.document.signatureData().has_value());
  EXPECT_NE(result.document.rawContentXMLData, document.rawContentXMLData);
}

TEST(PlaceholderEngine_fill, onePassLongestKeyFirst) {
  const UDFDocument document = signedDocument({textBlock("[A] [B] [A B]")});
  // Replacing key after key in the map's sorted order would change inserted values again: "[A B]"
  // to "[A]", then "[A]" to "[B]", then "[B]" to "x", ending in "x x x". A single pass leaves
  // inserted text alone.
  const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document, {{"[A]", "[B]"}, {"[B]", "x"}, {"[A B]", "[A]"}});
  EXPECT_EQ(result.replacedCount, 3);
  EXPECT_EQ(firstRun(result.document.blocks), "[B] x [A]");
}

// A token whose characters lie in several runs is replaced as the reader sees it: the value goes
// where the token starts and takes that run's formatting; the runs it emptied go.
TEST(PlaceholderEngine_fill, tokenSplitOverRunsIsFilledInTheFirstRunsFormatting) {
  // This run ends the first token and also carries text after it, so the fill must cut "vacı]"
  // away and keep " bey" in bold.
  UDFTextRun bold{.text = "vacı] bey", .bold = true};
  UDFInlineSpace space;
  const UDFDocument document = signedDocument(
      {UDFBlock::paragraph(paragraph({run("Sayın "), run("["), run("Da"), UDFInlineNode::text(bold), UDFInlineNode::space(space),
                                      run("[Ad"), UDFInlineNode::space(space), run("Soyad]")}))});
  ASSERT_EQ(UDFPlaceholderEngine::detectPlaceholders(document).size(), 2U);
  const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document, {{"[Davacı]", "Ali"}, {"[Ad Soyad]", "Ayşe Kaya"}});
  EXPECT_EQ(result.replacedCount, 2);
  EXPECT_TRUE(result.unplaced.isEmpty());
  EXPECT_EQ(result.document.plainText(), QStringLiteral("Sayın Ali bey Ayşe Kaya"));
  const std::vector<UDFInlineNode> &nodes = result.document.blocks[0].asParagraph()->inlines;
  // Eight nodes become five: the run "Da", the space inside "[Ad Soyad]" and the run "Soyad]" are
  // used up by their tokens. The space at index 3 stood between the tokens and stays.
  ASSERT_EQ(nodes.size(), 5U);
  EXPECT_EQ(nodes[1].asText()->text, "Ali");
  EXPECT_FALSE(nodes[1].asText()->bold);
  EXPECT_EQ(nodes[2].asText()->text, " bey");
  EXPECT_TRUE(nodes[2].asText()->bold);
  EXPECT_NE(nodes[3].asSpace(), nullptr);
  EXPECT_EQ(nodes[4].asText()->text, "Ayşe Kaya");
  EXPECT_FALSE(result.document.signatureData().has_value());
}

// Tokens the fill cannot rewrite as one text are named, once each, in the order they appear: one
// running from a run into a field's value, one across a tab, one in an empty field's name.
TEST(PlaceholderEngine_fill, tokensThatCannotBePlacedAreNamed) {
  const UDFDocument document = body({UDFBlock::paragraph(
      paragraph({run("[dosya "), UDFInlineNode::field(UDFField{.name = "no", .value = "no]"}), run(" [taraf] [a"),
                 UDFInlineNode::tab(), run("b] "), UDFInlineNode::field(UDFField{.name = "[taraf]"}), run(" [dosya "),
                 UDFInlineNode::field(UDFField{.name = "no", .value = "no]"})}))});
  const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(
      document, {{"[dosya no]", "2026/5"}, {"[taraf]", "Ali"}, {"[a\tb]", "x"}, {"[yok]", "y"}});
  EXPECT_EQ(result.replacedCount, 1);
  // "[taraf]" is both filled, in the run, and named here for the empty field that shows it. It
  // stands before "[a\tb]" because the order follows a token's first appearance. "[yok]" is
  // nowhere in the document and is not reported.
  EXPECT_EQ(result.unplaced, (QStringList{"[dosya no]", "[taraf]", "[a\tb]"}));
}

} // namespace
