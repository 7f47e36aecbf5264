// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/layout/VelkFlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Wraps items into rows with two passes that share one rule: measure works out the size and place
// the corners, and both break a row when the next item would pass the right edge. Qt asks for
// sizes through heightForWidth and sizeHint, then hands over a rectangle in setGeometry. Both
// paths take their sizes from idealSizes, which leaves out empty items. Positions stay fractional
// until an item's geometry is set.
constexpr qreal placementTolerance = 0.5;

// The small allowance absorbs floating-point noise: 24.0000000001 stays 24 instead of becoming 25,
// while 24.2 still becomes 25.
int roundUp(qreal value) { return static_cast<int>(std::ceil(value - 1e-9)); }

}

VelkFlowLayout::VelkFlowLayout(qreal spacing, qreal lineSpacing, QWidget *parent)
    : QLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items; the widgets belong to their parent widget.
VelkFlowLayout::~VelkFlowLayout() { qDeleteAll(m_items); }

void VelkFlowLayout::setItemSpacing(qreal spacing) {
  m_spacing = spacing;
  invalidate();
}

void VelkFlowLayout::setLineSpacing(qreal lineSpacing) {
  m_lineSpacing = lineSpacing;
  invalidate();
}

QSizeF VelkFlowLayout::measure(const QList<QSizeF> &idealSizes, std::optional<qreal> proposedWidth, qreal spacing,
                               qreal lineSpacing) {
  const qreal limit = proposedWidth.value_or(std::numeric_limits<qreal>::infinity());
  qreal x = 0;
  qreal y = 0;
  qreal rowHeight = 0;
  qreal widest = 0;
  for (const QSizeF &size : idealSizes) {
    // With a limit of 100, spacing 10 and three items of 40 by 20, the third would end at 140 and
    // wraps; a line spacing of 5 makes the height 20 + 5 + 20 = 45. The x > 0 test keeps an item
    // wider than the limit in the row it starts, with no blank row above it.
    if (x > 0 && x + size.width() > limit) {
      y += rowHeight + lineSpacing;
      rowHeight = 0;
      x = 0;
    }
    // Taken before the spacing is added, so the gap after a row's last item does not count.
    widest = std::max(widest, x + size.width());
    rowHeight = std::max(rowHeight, size.height());
    x += size.width() + spacing;
  }
  return {proposedWidth ? *proposedWidth : widest, y + rowHeight};
}

QList<QPointF> VelkFlowLayout::place(const QList<QSizeF> &idealSizes, const QRectF &bounds, qreal spacing, qreal lineSpacing) {
  QList<QPointF> origins;
  qreal x = bounds.left();
  qreal y = bounds.top();
  qreal rowHeight = 0;
  for (const QSizeF &size : idealSizes) {
    // With the right edge at 100, an item ending at 100.4 stays in the row and one ending at 100.6
    // wraps.
    if (x > bounds.left() && x + size.width() > bounds.right() + placementTolerance) {
      y += rowHeight + lineSpacing;
      x = bounds.left();
      rowHeight = 0;
    }
    origins.append({x, y});
    rowHeight = std::max(rowHeight, size.height());
    x += size.width() + spacing;
  }
  return origins;
}

void VelkFlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *VelkFlowLayout::itemAt(int index) const { return index >= 0 && index < count() ? m_items.at(index) : nullptr; }

QLayoutItem *VelkFlowLayout::takeAt(int index) {
  if (index < 0 || index >= count()) {
    return nullptr;
  }
  // The caller owns the returned item from here on.
  return m_items.takeAt(index);
}

QList<QSizeF> VelkFlowLayout::idealSizes() const {
  QList<QSizeF> sizes;
  for (const QLayoutItem *item : m_items) {
    // Hidden widgets make their items empty. The result's indexes therefore differ from those of
    // m_items, and setGeometry has to skip the same items.
    if (!item->isEmpty()) {
      sizes.append(QSizeF(item->sizeHint()));
    }
  }
  return sizes;
}

int VelkFlowLayout::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  const qreal inner = width - margins.left() - margins.right();
  return roundUp(measure(idealSizes(), inner, m_spacing, m_lineSpacing).height()) + margins.top() + margins.bottom();
}

QSize VelkFlowLayout::sizeHint() const {
  const QMargins margins = contentsMargins();
  const QSizeF size = measure(idealSizes(), std::nullopt, m_spacing, m_lineSpacing);
  return QSize(roundUp(size.width()), roundUp(size.height())).grownBy(margins);
}

QSize VelkFlowLayout::minimumSize() const {
  QSize smallest;
  for (const QLayoutItem *item : m_items) {
    smallest = smallest.expandedTo(item->sizeHint());
  }
  return smallest.grownBy(contentsMargins());
}

void VelkFlowLayout::setGeometry(const QRect &rect) {
  // Records the rectangle that geometry() returns.
  QLayout::setGeometry(rect);
  const QRect inner = rect.marginsRemoved(contentsMargins());
  const QRectF bounds(inner.x(), inner.y(), inner.width(), inner.height());
  const QList<QSizeF> sizes = idealSizes();
  const QList<QPointF> origins = place(sizes, bounds, m_spacing, m_lineSpacing);
  int placed = 0;
  for (QLayoutItem *item : std::as_const(m_items)) {
    if (item->isEmpty()) {
      continue;
    }
    const QPointF origin = origins.at(placed);
    // Rounding here and not while adding up keeps errors from growing: widths of 10 with spacing
    // 2.5 start at 0, 12.5 and 25, which become 0, 13 and 25.
    item->setGeometry(
        QRect(QPoint(static_cast<int>(std::lround(origin.x())), static_cast<int>(std::lround(origin.y()))), item->sizeHint()));
    ++placed;
  }
}
