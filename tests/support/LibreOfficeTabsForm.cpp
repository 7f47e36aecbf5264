// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/LibreOfficeTabsForm.h"

#include "tests/support/TabSetText.h"

#include <gtest/gtest.h>

#include <string>

namespace LibreOfficeTabsForm {

// Compares an imported form with fixed expectations, block by block. The block count is asserted
// first because the indexing after it relies on seven blocks: three tabbed paragraphs, then twice
// a page break followed by a line.
void expectBlocks(const std::vector<UDFBlock> &blocks, qint64 centreLeader) {
  ASSERT_EQ(blocks.size(), 7u);
  EXPECT_TRUE(blocks[3].isPageBreak() && blocks[5].isPageBreak());
  EXPECT_EQ(blocks[4].plainText().toStdString(), "İkinci sayfa");
  EXPECT_EQ(blocks[6].plainText().toStdString(), "Üçüncü sayfa");
  const struct {
    const char *text;
    std::string tabSet;
    double leftIndent;
    // In the label row the stop at 182.85 lies 5.1 before the hanging indent of 187.95.
    double hanging;
  } expected[] = {
      {"Ad\tOrta\tİmza\t1", "85.05:0:0,226.75:2:" + std::to_string(centreLeader) + ",340.15:0:3,425.2:1:1", 0.0, 0.0},
      {"DAVACI\t: Ayşe Yılmaz", "182.85:0:0", 0.0, 187.95},
      {"Harç\t1.234,50 TL", "226.75:4:0", 28.35, 0.0},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].text);
    const UDFParagraph *p = blocks[i].asParagraph();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->plainText().toStdString(), expected[i].text);
    EXPECT_EQ(TabSetText::of(*p), expected[i].tabSet);
    EXPECT_FALSE(p->hasEmptyTabSet());
    EXPECT_DOUBLE_EQ(p->leftIndent, expected[i].leftIndent);
    EXPECT_DOUBLE_EQ(p->hanging, expected[i].hanging);
    // A hanging indent must arrive in hanging alone, not as a negative first line indent too.
    EXPECT_EQ(p->firstLineIndent, 0.0);
  }
}

}
