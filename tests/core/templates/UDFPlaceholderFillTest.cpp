// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPlaceholderEngine.h"

#include "tests/core/analysis/SignedDocumentSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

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
  EXPECT_EQ(fields[1], (UDFPlaceholderField{"[Ad]", "Ad", 4}));
  EXPECT_EQ(fields[2], (UDFPlaceholderField{"[Tarih]", "Tarih", 1}));
  EXPECT_TRUE(fields[2].isDateHint());
}

TEST(PlaceholderEngine_detectPlaceholders, tokenAcrossParagraphsIsNone) {
  EXPECT_TRUE(UDFPlaceholderEngine::detectPlaceholders(body({textBlock("[Dava"), textBlock("Konusu]")})).empty());
}

TEST(PlaceholderEngine_fill, blankValuesOrEmptyKeysChangeNothing) {
  const UDFDocument document = signedDocument({textBlock("[Ad]")});
  const QMap<QString, QString> cases[] = {{}, {{"[Ad]", ""}}, {{"[Ad]", " \n\t"}}, {{"", "Ali"}}};
  for (const auto &values : cases) {
    const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document, values);
    EXPECT_EQ(result.replacedCount, 0);
    EXPECT_EQ(result.document, document);
    EXPECT_EQ(result.document.rawContentXML, document.rawContentXML);
    EXPECT_EQ(result.document.rawContentXMLData, document.rawContentXMLData);
    EXPECT_EQ(result.document.signatureData, document.signatureData);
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
  EXPECT_EQ(result.replacedCount, 6);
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
  EXPECT_FALSE(result.document.signatureData.has_value());
  EXPECT_NE(result.document.rawContentXMLData, document.rawContentXMLData);
}

TEST(PlaceholderEngine_fill, onePassLongestKeyFirst) {
  const UDFDocument document = signedDocument({textBlock("[A] [B] [A B]")});
  const UDFPlaceholderFill result =
      UDFPlaceholderEngine::fill(document, {{"[A]", "[B]"}, {"[B]", "x"}, {"[A B]", "[A]"}});
  EXPECT_EQ(result.replacedCount, 3);
  EXPECT_EQ(firstRun(result.document.blocks), "[B] x [A]");
}

TEST(PlaceholderEngine_fill, tokenSplitOverRunsIsDetectedButNotFilled) {
  const UDFDocument document =
      signedDocument({UDFBlock::paragraph(paragraph({run("[Da"), UDFInlineNode::text(UDFTextRun{.text = "vacı]", .bold = true})}))});
  ASSERT_EQ(UDFPlaceholderEngine::detectPlaceholders(document).size(), 1U);
  const UDFPlaceholderFill result = UDFPlaceholderEngine::fill(document, {{"[Davacı]", "Ali"}});
  EXPECT_EQ(result.replacedCount, 0);
  EXPECT_EQ(result.document.blocks, document.blocks);
}

} // namespace
