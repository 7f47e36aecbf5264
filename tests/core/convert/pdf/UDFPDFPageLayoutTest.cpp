// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPageLayout.h"
#include "core/model/UDFPageFormat.h"

#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <gtest/gtest.h>

#include <limits>

// The layout carries the page in its orientation and the four margins; margins that cannot be
// laid out are made usable instead of reaching the engine.
TEST(UDFPDFPageLayout, carriesPaperAndFourMargins) {
  // Margins that are not finite numbers, fed in below to show that they come out as 0.
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The first four margins go in and the last four are expected back, in points. Width and height
  // are those of the page as turned.
  struct Case {
    const char *mediaSizeName;
    UDFPaperOrientation orientation;
    double left, right, top, bottom;
    double width, height;
    double expectedLeft, expectedRight, expectedTop, expectedBottom;
  };
  // Landscape swaps width and height but leaves each margin on its own side. A negative or
  // non-finite margin becomes 0 by itself: in the last row only the left one changes, the other
  // three stay 10.
  const Case cases[] = {
      {"1", UDFPaperOrientation::portrait, 70.87, 56.69, 56.69, 42.52, 595.28, 841.89, 70.87, 56.69, 56.69, 42.52},
      {"1", UDFPaperOrientation::landscape, 10, 20, 30, 40, 841.89, 595.28, 10, 20, 30, 40},
      {"2", UDFPaperOrientation::landscape, 0, 0, 0, 0, 595.28, 419.53, 0, 0, 0, 0},
      {"3", UDFPaperOrientation::portrait, -5, nan, -inf, 0, 612, 792, 0, 0, 0, 0},
      // 612 − 120 = 492 points of margin across, shared 3 : 1; down, 1008 − 120 = 888 shared 1 : 1.
      {"4", UDFPaperOrientation::portrait, 600, 200, 2000, 2000, 612, 1008, 369, 123, 444, 444},
      {"1", UDFPaperOrientation::portrait, inf, 10, 10, 10, 595.28, 841.89, 0, 10, 10, 10},
  };
  for (const Case &c : cases) {
    // Several rows share a paper name, so the left margin tells them apart in a failure message.
    SCOPED_TRACE(std::string(c.mediaSizeName) + " " + std::to_string(c.left));
    UDFPageFormat format;
    format.mediaSizeName = QString::fromLatin1(c.mediaSizeName);
    format.paperOrientation = c.orientation;
    format.leftMargin = c.left;
    format.rightMargin = c.right;
    format.topMargin = c.top;
    format.bottomMargin = c.bottom;
    const QPageLayout layout = UDFPDFPageLayout::forPageFormat(format);
    ASSERT_TRUE(layout.isValid());
    // Qt gives standard sizes in points as whole numbers, so the size is read in millimetres: 297
    // mm × 72 / 25.4 = 841.89, where 842 would miss the 0.05 tolerance.
    const QSizeF size = layout.fullRect(QPageLayout::Millimeter).size() * (72.0 / 25.4);
    EXPECT_NEAR(size.width(), c.width, 0.05);
    EXPECT_NEAR(size.height(), c.height, 0.05);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    EXPECT_NEAR(margins.left(), c.expectedLeft, 0.01);
    EXPECT_NEAR(margins.right(), c.expectedRight, 0.01);
    EXPECT_NEAR(margins.top(), c.expectedTop, 0.01);
    EXPECT_NEAR(margins.bottom(), c.expectedBottom, 0.01);
  }
}
