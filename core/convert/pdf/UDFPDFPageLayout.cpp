// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPageLayout.h"

#include "core/model/UDFPageFormat.h"
#include "core/model/UDFPaperSize.h"
#include "core/render/UDFPrintPage.h"

#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace UDFPDFPageLayout {
namespace {

// Infinite margins count as 0 too, which keeps the sum and the scale in `fitted` finite.
double usable(double margin) { return std::isfinite(margin) && margin > 0.0 ? margin : 0.0; }

// The two margins of one direction of a page `extent` long.
std::pair<double, double> fitted(double first, double second, double extent) {
  first = usable(first);
  second = usable(second);
  // A page shorter than the minimum content has no room at all, so both its margins become 0.
  const double room = std::max(extent - kMinimumContentPt, 0.0);
  const double sum = first + second;
  if (sum <= room) {
    return {first, second};
  }
  // The sum is above 0 here, since two zero margins have already returned. On an extent of 600,
  // margins of 400 and 200 have 480 points of room, so the scale is 0.8 and they become 320 and
  // 160, leaving 120 for the content.
  const double scale = room / sum;
  return {first * scale, second * scale};
}

}

QMarginsF margins(const UDFPageFormat &format) {
  const auto [left, right] = fitted(format.leftMargin, format.rightMargin, format.pageWidthPt());
  const auto [top, bottom] = fitted(format.topMargin, format.bottomMargin, format.pageHeightPt());
  // QMarginsF takes left, top, right, bottom, not the pairs as they were fitted.
  return QMarginsF(left, top, right, bottom);
}

namespace {

QPageLayout layoutWith(const UDFPageFormat &format, const QMarginsF &margins) {
  // In millimetres: a size in points is kept only to the whole point.
  constexpr double millimetresPerPoint = 25.4 / 72.0;
  // ExactMatch keeps the given size instead of snapping to a standard paper close to it.
  const QPageSize size(QSizeF(format.pageWidthPt(), format.pageHeightPt()) * millimetresPerPoint, QPageSize::Millimeter,
                       QString(), QPageSize::ExactMatch);
  // Portrait leaves width and height as given; Landscape would swap them. The margins stay in
  // points although the size is in millimetres.
  return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}

}

QPageLayout forPageFormat(const UDFPageFormat &format) { return layoutWith(format, margins(format)); }

UDFPrintPage::Frame frame(const UDFPageFormat &format) {
  // The same margins as in `forPageFormat`, so the zones and the page layout agree.
  const QMarginsF kept = margins(format);
  UDFPrintPage::Frame frame;
  frame.pageWidth = format.pageWidthPt();
  frame.pageHeight = format.pageHeightPt();
  frame.textLeft = kept.left();
  frame.textRight = kept.right();
  frame.headerTop = kept.top();
  frame.footerBottom = kept.bottom();
  return frame;
}

// Keeps the paper's true size, unlike `engineSheetLayout`, which rounds it up.
QPageLayout sheetLayout(const UDFPageFormat &format) { return layoutWith(format, QMarginsF()); }

QPageLayout engineSheetLayout(const UDFPageFormat &format) {
  // A length in both whole CSS pixels (3/4 point) and whole 300ths of an inch (6/25 point).
  constexpr double wholeStepPt = 6.0;
  // A width of 595.28 is 99.2 steps and becomes 100, or 600 points. The small subtraction keeps a
  // length that is already whole, such as 612, from gaining a step through rounding error.
  const auto whole = [](double points) { return std::ceil(points / wholeStepPt - 1e-9) * wholeStepPt; };
  // Points lose nothing here, as both sides are whole multiples of 6.
  const QPageSize size(QSizeF(whole(format.pageWidthPt()), whole(format.pageHeightPt())), QPageSize::Point, QString(),
                       QPageSize::ExactMatch);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}
}
