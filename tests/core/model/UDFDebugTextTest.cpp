// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDebugText.h"
#include "tests/core/model/ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace ModelTestSupport;

namespace {

// Pins the exact text that toDebugText writes for a whole document and for a bare list of blocks.
// The first test moves a few fields off their defaults and compares the complete dump, so a
// changed field left out breaks it just as an unchanged one written does. The second test takes
// the block-list overload, where no blocks give no text.
TEST(DebugText_document, listsNodesByDepthWithChangedFieldsOnly) {
  // The quotes inside the text have to come out escaped in the dump, or a quoted value could not
  // be told from its end.
  UDFParagraph item = paragraph({run(QStringLiteral("Madde \"1\"")), UDFInlineNode::tab()});
  item.numbered = true;
  item.numberType = UDFNumberType::numberParenthesis;
  item.leftIndent = 10.25;
  item.tabSet = {{36.0, 1, 0}};
  UDFTableCell wide = cell({UDFBlock::paragraph(item)});
  wide.colSpan = 2;
  // Full red with full alpha packs to 0xFFFF0000, which as a signed 32-bit number is the -65536
  // expected after fill=.
  wide.fillColor = UDFARGBColor{255, 0, 0, 255};
  UDFDocument d = body({tableBlock({row({wide, cell({})})}), UDFBlock::pageBreak()});
  d.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  d.footer = UDFFooter{.blocks = {}, .pageNumberSpec = QStringLiteral("{page}")};
  // The expected text counts these three bytes twice: as signatureBytes on the document line and
  // on the entry's own carried line.
  d.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray(3, 'x')});

  EXPECT_EQ(toDebugText(d).toStdString(), "document signatureBytes=3\n"
                                          "  pageFormat orientation=0\n"
                                          "  carried name=\"sign.sgn\" bytes=3\n"
                                          "  body\n"
                                          "    table\n"
                                          "      row\n"
                                          "        cell colSpan=2 fill=-65536\n"
                                          "          paragraph leftIndent=10.25 tabSet=[36.0:1:0] numbered=true "
                                          "numberType=NUMBER_TYPE_NUMBER_PARENTHESIS\n"
                                          "            text text=\"Madde \\\"1\\\"\"\n"
                                          "            tab\n"
                                          "        cell\n"
                                          "    pageBreak\n"
                                          "  footer pageNumberSpec=\"{page}\"\n");
}

TEST(DebugText_blocks, emptyListGivesEmptyText) {
  // Bare braces could stand for a default document as well as an empty list, so the vector type is
  // spelled out to pick the overload.
  EXPECT_EQ(toDebugText(std::vector<UDFBlock>{}), QString());
  EXPECT_EQ(toDebugText({UDFBlock::pageBreak()}), QStringLiteral("pageBreak\n"));
}

}
