// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPaginator.h"

#include <gtest/gtest.h>

namespace {

using Block = UDFPDFMeasurements::Block;
using Span = UDFPDFMeasurements::Span;

// Paragraphs of `lines` lines of 12 points each, one after the other with no space between.
UDFPDFMeasurements paragraphs(const std::vector<int> &lines) {
  UDFPDFMeasurements m;
  double y = 0.0;
  for (int count : lines) {
    m.blocks.push_back({y, y + 12.0 * count, 0.0, true});
    for (int i = 0; i < count; ++i, y += 12.0) {
      // Glyph boxes a little taller than the line, as with single spacing.
      m.spans.push_back({y - 0.4, y + 12.4, false});
    }
  }
  m.bodyHeight = y;
  return m;
}

UDFPDFPaginator::Geometry pageOf(double height, int headerFrom = 0, double headerRoom = 0.0) {
  return {40.0 + headerRoom, height - headerRoom, 40.0, height, headerFrom};
}

}

// Pages end between lines; a paragraph that does not fit is split between two of its lines (the
// next page goes on with it), unless it is the paragraph's first line, when the whole paragraph
// moves on; page breaks end pages, a trailing one adds none; a line taller than a page is cut.
TEST(UDFPDFPaginator, cutsBetweenLinesBlocksAndAtBreaks) {
  {
    SCOPED_TRACE("split");
    const auto sheets = UDFPDFPaginator::paginate(paragraphs({3, 7}), pageOf(100.0));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(sheets[0].lastIsHead);
    EXPECT_EQ(sheets[0].blockCount, 2);
    EXPECT_NEAR(sheets[0].splitAt, 95.6, 0.01); // the top of the ninth line's glyph box
    EXPECT_TRUE(sheets[1].firstIsTail);
    EXPECT_EQ(sheets[1].firstBlock, 1);
    EXPECT_EQ(sheets[1].blockCount, 1);
  }
  {
    SCOPED_TRACE("whole paragraph moves");
    const auto sheets = UDFPDFPaginator::paginate(paragraphs({8, 4}), pageOf(100.0));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_FALSE(sheets[0].lastIsHead);
    EXPECT_EQ(sheets[0].blockCount, 1);
    EXPECT_EQ(sheets[1].firstBlock, 1);
    EXPECT_NEAR(sheets[1].flowStart, 96.0, 0.01);
    EXPECT_NEAR(sheets[1].flowTop, 0.0, 0.01);
  }
  {
    SCOPED_TRACE("page breaks");
    UDFPDFMeasurements m = paragraphs({2, 0, 2, 0});
    m.breaks = {24.0, 48.0};
    const auto sheets = UDFPDFPaginator::paginate(m, pageOf(500.0));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].blockCount, 1);
    EXPECT_EQ(sheets[1].firstBlock, 1);
    EXPECT_NEAR(sheets[1].flowStart, 24.0, 0.01);
  }
  {
    SCOPED_TRACE("over-tall line");
    UDFPDFMeasurements m;
    m.blocks = {{0.0, 250.0, 0.0, true}};
    m.spans = {{0.0, 250.0, false}};
    const auto sheets = UDFPDFPaginator::paginate(m, pageOf(100.0));
    ASSERT_EQ(sheets.size(), 3u);
    for (const auto &sheet : sheets) {
      EXPECT_EQ(sheet.firstBlock, 0);
      EXPECT_EQ(sheet.blockCount, 1);
    }
    EXPECT_NEAR(sheets[2].flowTop, -200.0, 0.01);
  }
  {
    SCOPED_TRACE("empty document");
    const auto sheets = UDFPDFPaginator::paginate(UDFPDFMeasurements{}, pageOf(100.0));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].blockCount, 0);
  }
}

// The header shows from its start page on, and pages with it give the body less room.
TEST(UDFPDFPaginator, headerFromItsStartPageTakesItsRoom) {
  const auto sheets = UDFPDFPaginator::paginate(paragraphs({40}), pageOf(120.0, 2, 24.0));
  ASSERT_GE(sheets.size(), 4u);
  EXPECT_FALSE(sheets[0].showsHeader);
  EXPECT_NEAR(sheets[0].bodyTop, 40.0, 0.01);
  for (std::size_t i = 1; i < sheets.size(); ++i) {
    EXPECT_TRUE(sheets[i].showsHeader);
    EXPECT_NEAR(sheets[i].bodyTop, 64.0, 0.01);
    EXPECT_EQ(sheets[i].pageNumber, static_cast<int>(i) + 1);
  }
  // 120 points hold nine lines and 96 points seven.
  EXPECT_NEAR(sheets[1].flowStart - sheets[0].flowStart, 9 * 12.0, 0.5);
  EXPECT_NEAR(sheets[2].flowStart - sheets[1].flowStart, 7 * 12.0, 0.5);
}
