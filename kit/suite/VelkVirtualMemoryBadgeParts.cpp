// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkVirtualMemoryBadgeParts.h"

#include "kit/suite/VelkVirtualMemoryGaugeModel.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace VelkVirtualMemoryBadgeParts {

// Scales by 72/96 because Qt font sizes are in points while the design counts logical pixels: 11
// becomes 8.25 pt, which is 11 pixels at 96 dpi.
QFont monospaced(qreal points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(points * 72.0 / 96.0);
  font.setWeight(weight);
  return font;
}

// The width may give way to the layout while the height stays at one line of the unshrunk font.
TextLine::TextLine(QString text, QFont font, QColor color, Qt::TextElideMode elide, qreal minimumScale, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_font(std::move(font)), m_color(std::move(color)), m_elide(elide),
      m_minimumScale(minimumScale) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Rounds up, since a width cut to a whole pixel below the text's own would make paintEvent()
// shrink or elide a line that was given its ideal size.
QSize TextLine::sizeHint() const {
  const QFontMetricsF metrics(m_font);
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))), static_cast<int>(std::ceil(metrics.height()))};
}

// A zero minimum width lets a layout squeeze the line as far as it must; paintEvent() then copes
// with the lack of room.
QSize TextLine::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TextLine::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  QFont font = m_font;
  const qreal natural = QFontMetricsF(font).horizontalAdvance(m_text);
  // Shrinking comes first, eliding second. With a minimum scale of 0.8 and text 100 wide, a width
  // of 90 scales the font by 0.9 and the text fits; a width of 70 stops at 0.8, and the remaining
  // 80 are elided to 70. A minimum scale of 1 skips this step. The font must be sized in points,
  // because pointSizeF() is -1 for one set in pixels.
  if (natural > width() && m_minimumScale < 1 && natural > 0) {
    font.setPointSizeF(font.pointSizeF() * std::max(m_minimumScale, width() / natural));
  }
  painter.setFont(font);
  painter.setPen(m_color);
  // Measured with the font as it now stands, so a line that fits after shrinking keeps its full
  // text.
  const QString shown = QFontMetricsF(font).elidedText(m_text, m_elide, width());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

CapsuleBadge::CapsuleBadge(QString text, QFont font, QColor textColor, QColor fill, qreal horizontalPadding, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_font(std::move(font)), m_textColor(std::move(textColor)),
      m_fill(std::move(fill)), m_horizontalPadding(horizontalPadding) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Adds the padding on both sides of the text. The size policy is fixed and the text is drawn
// without eliding, so this hint has to hold the whole string.
QSize CapsuleBadge::sizeHint() const {
  const QFontMetricsF metrics(m_font);
  constexpr qreal verticalPadding = 2;
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text) + 2 * m_horizontalPadding)),
          static_cast<int>(std::ceil(metrics.height() + 2 * verticalPadding))};
}

void CapsuleBadge::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(VelkGlassShapes::capsule(QRectF(rect())), m_fill);
  painter.setFont(m_font);
  painter.setPen(m_textColor);
  painter.drawText(rect(), Qt::AlignCenter, m_text);
}

Symbol::Symbol(QString symbol, QColor color, int size, QWidget *parent)
    : QWidget(parent), m_symbol(std::move(symbol)), m_color(std::move(color)), m_size(size) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Symbol::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // The device pixel ratio goes along so that the pixmap can be made for the screen's real
  // resolution while covering `m_size` logical pixels.
  painter.drawPixmap(0, 0, VelkSymbols::tinted(m_symbol, m_color, m_size, devicePixelRatioF()));
}

GaugeBar::GaugeBar(double fraction, QColor tint, QWidget *parent)
    : QWidget(parent), m_fraction(fraction), m_tint(std::move(tint)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(6);
}

// Worked out from the current width on each call, so the fill follows the bar when the layout
// resizes it.
double GaugeBar::fillWidth() const { return VelkVirtualMemoryGaugeModel::fillWidth(m_fraction, width()); }

void GaugeBar::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(VelkGlassShapes::capsule(QRectF(rect())), QColor(255, 255, 255, qRound(0.08 * 255)));
  const double fill = fillWidth();
  // With nothing to fill, only the track is left visible.
  if (fill <= 0) {
    return;
  }
  const QRectF bar(0, 0, fill, height());
  // The gradient spans the filled part, not the whole track, so the faded end sits at the tip of
  // the fill whatever the fraction is.
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  QColor faded = m_tint;
  faded.setAlphaF(0.55F);
  gradient.setColorAt(0, m_tint);
  gradient.setColorAt(1, faded);
  painter.fillPath(VelkGlassShapes::capsule(bar), gradient);
}

AdaptiveGridLayout::AdaptiveGridLayout(qreal minimumColumnWidth, qreal columnSpacing, qreal rowSpacing, QWidget *parent)
    : QLayout(parent), m_minimumColumnWidth(minimumColumnWidth), m_columnSpacing(columnSpacing), m_rowSpacing(rowSpacing) {
  // arrange() works on the full rectangle and does not look at margins, so they are set to zero
  // here.
  setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items, and QLayout does not delete those kept in a subclass's own list.
// takeAt(0) returns null once the list is empty, which ends the loop.
AdaptiveGridLayout::~AdaptiveGridLayout() {
  while (QLayoutItem *item = takeAt(0)) {
    delete item;
  }
}

int AdaptiveGridLayout::columnsFor(int width) const {
  // n columns need n widths and n - 1 gaps, so one gap is added to the width before dividing. With
  // a minimum of 260 and a gap of 14, a width of 534 gives 548 / 274 = 2 columns, and 533 gives 1.
  const int fitting = static_cast<int>(std::floor((width + m_columnSpacing) / (m_minimumColumnWidth + m_columnSpacing)));
  // At least one column, even when the width is below the minimum: arrange() divides by this
  // number and steps its loop by it.
  return std::max(1, fitting);
}

void AdaptiveGridLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *AdaptiveGridLayout::itemAt(int index) const {
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// The caller takes over the item. An index out of range gives null, as QLayout expects at the end
// of a walk.
QLayoutItem *AdaptiveGridLayout::takeAt(int index) {
  return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int AdaptiveGridLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// Measured at the minimum column width, which gives a single column with the items stacked.
QSize AdaptiveGridLayout::sizeHint() const {
  const int width = static_cast<int>(m_minimumColumnWidth);
  return {width, heightForWidth(width)};
}

QSize AdaptiveGridLayout::minimumSize() const { return sizeHint(); }

void AdaptiveGridLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Measures when `apply` is false and also places the items when it is true. Sharing one routine
// keeps the height promised by heightForWidth() in step with what setGeometry() lays out.
int AdaptiveGridLayout::arrange(const QRect &rect, bool apply) const {
  const int columns = columnsFor(rect.width());
  const qreal columnWidth = (rect.width() - (columns - 1) * m_columnSpacing) / columns;
  qreal y = rect.y();
  for (int start = 0; start < m_items.size(); start += columns) {
    int rowHeight = 0;
    for (int i = start; i < std::min<int>(start + columns, m_items.size()); ++i) {
      const QLayoutItem *item = m_items.at(i);
      const int w = static_cast<int>(columnWidth);
      // The tallest item sets the row height, and each item in the row is given that height, so
      // neighbours line up.
      rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height());
    }
    if (apply) {
      for (int i = start; i < std::min<int>(start + columns, m_items.size()); ++i) {
        // Positions come from the unrounded column width, so the fractions lost in the integer
        // casts do not add up from column to column.
        const qreal x = rect.x() + (i - start) * (columnWidth + m_columnSpacing);
        m_items.at(i)->setGeometry(QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(columnWidth), rowHeight));
      }
    }
    y += rowHeight + m_rowSpacing;
  }
  // Takes off the gap added after the last row: two rows of 30 with a gap of 10 give 80 - 10 = 70.
  // An empty grid has no such gap and returns 0.
  return m_items.isEmpty() ? 0 : static_cast<int>(y - m_rowSpacing - rect.y());
}

}
