// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFBlock.h"
#include "core/model/UDFStyleDefinition.h"
#include "core/render/UDFHTMLRenderer.h"

#include <gtest/gtest.h>

namespace {

UDFParagraph paragraphWith(std::vector<UDFInlineNode> inlines) {
  UDFParagraph paragraph;
  paragraph.inlines = std::move(inlines);
  return paragraph;
}

}

// The print form writes a field as a plain run in the field's own format, a tab character inside
// a run as a tab box inside the run's own element (so that it takes the run's underline), and
// every stop of the paragraph with its alignment for the print script; list numbers run on from
// block to block.
TEST(UDFPrintBlocks, fieldsTabsStopsAndListNumbers) {
  UDFField field;
  field.name = QStringLiteral("mahkeme");
  field.value = QStringLiteral("ANKARA");
  field.bold = true;
  field.size = 11.0;
  UDFTextRun label;
  label.text = QStringLiteral("KATİP\t:");
  label.bold = true;
  UDFParagraph first = paragraphWith({UDFInlineNode::text(label), UDFInlineNode::field(field)});
  first.tabSet = {UDFTabStop{183.0, 0, 0}, UDFTabStop{-5.0, 0, 0}, UDFTabStop{36.5, 1, 0}};
  UDFParagraph item = paragraphWith({});
  item.numbered = true;
  const std::vector<UDFBlock> blocks = {UDFBlock::paragraph(first), UDFBlock::paragraph(item),
                                        UDFBlock::paragraph(item)};

  const QStringList html = UDFHTMLRenderer::renderPrintBlocks(blocks, UDFStyleDefinition::defaultStyles().front());
  ASSERT_EQ(html.size(), 3);
  EXPECT_TRUE(html[0].contains(QStringLiteral("data-udf-tab-set=\"183:0:0,-5:0:0,36.5:1:0\""))) << html[0].toStdString();
  EXPECT_TRUE(html[0].contains(QStringLiteral("font-weight:700\">KATİP<span class=\"udf-tab\">\u2002</span>:</span>")))
      << html[0].toStdString();
  EXPECT_TRUE(html[0].contains(QStringLiteral("font-size:11.00pt;font-weight:700\">ANKARA</span>")))
      << html[0].toStdString();
  EXPECT_FALSE(html[0].contains(QStringLiteral("udf-field")));
  EXPECT_FALSE(html[0].contains(QLatin1Char('\t')));
  EXPECT_TRUE(html[1].contains(QStringLiteral(">1. </span>"))) << html[1].toStdString();
  EXPECT_TRUE(html[2].contains(QStringLiteral(">2. </span>"))) << html[2].toStdString();
}
