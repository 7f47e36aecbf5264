// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/quickactions/VelkSuiteQuickActionChip.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Sizes and paints one quick-action chip: a tinted symbol, a gap and the title inside a capsule.
// The size hint and the painting work from the same compact or regular measures and the same
// rounded symbol size, so a change to one must be matched in the other or the title loses its
// room. The action is copied in at construction, and the title's font is set there too, before
// anything measures it.
struct Metrics {
  qreal symbolPoints;
  qreal titlePoints;
  qreal horizontalPadding;
  qreal verticalPadding;
};

Metrics metricsFor(bool compact) { return compact ? Metrics{9.5, 10, 8, 4} : Metrics{10.5, 11, 10, 5}; }

constexpr qreal gap = 5;

} // namespace

VelkSuiteQuickActionChip::VelkSuiteQuickActionChip(VelkSuiteQuickAction action, bool compact, QWidget *parent)
    : QAbstractButton(parent), m_action(std::move(action)), m_compact(compact) {
  setText(m_action.title);
  setToolTip(m_action.help);
  setAccessibleName(m_action.title);
  setCursor(Qt::PointingHandCursor);
  setFont(VelkGlassShapes::designFont(metricsFor(compact).titlePoints, QFont::DemiBold));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor VelkSuiteQuickActionChip::contentColor() const {
  return m_action.emphasized ? VelkGlassTokens::textBright() : m_action.tint;
}

// Rounded to whole pixels because the pixmap is requested with an integer size: 9.5 points give
// 10.925, so 11 when compact, and 10.5 points give 12.075, so 12 otherwise.
qreal VelkSuiteQuickActionChip::symbolSize() const {
  // The symbol is set like a glyph of its font size: about its cap height plus a little.
  return std::round(metricsFor(m_compact).symbolPoints * 1.15);
}

QSize VelkSuiteQuickActionChip::sizeHint() const {
  const Metrics m = metricsFor(m_compact);
  const QFontMetricsF title(font());
  // Everything but the title adds up to 16 + 11 + 5 = 32 when compact and 20 + 12 + 5 = 37
  // otherwise.
  const qreal width = m.horizontalPadding * 2 + symbolSize() + gap + title.horizontalAdvance(m_action.title);
  const qreal height = m.verticalPadding * 2 + std::max(symbolSize(), title.height());
  // Rounded up, since cutting off a fraction would leave the title less than its measured advance.
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void VelkSuiteQuickActionChip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = m_action.tint;
  fill.setAlphaF(static_cast<float>(fillOpacity()));
  QColor border = m_action.tint;
  border.setAlphaF(static_cast<float>(borderOpacity()));
  const QRectF bounds = QRectF(rect());
  // Set before the first drawing call, so a pressed chip dims its capsule, symbol and title
  // together.
  painter.setOpacity(isDown() ? 0.78 : 1.0);
  VelkGlassShapes::fillAndOutline(painter, bounds, bounds.height() / 2, fill, border);

  const Metrics m = metricsFor(m_compact);
  const qreal symbol = symbolSize();
  const QRectF symbolRect(m.horizontalPadding, (bounds.height() - symbol) / 2, symbol, symbol);
  painter.drawPixmap(symbolRect.topLeft(),
                     VelkSymbols::tinted(m_action.symbol, contentColor(), static_cast<int>(symbol), devicePixelRatioF()));
  // What remains between the gap and the right padding; at the hinted size this is the title's
  // advance plus the rounding.
  const QRectF textRect(symbolRect.right() + gap, 0, bounds.width() - symbolRect.right() - gap - m.horizontalPadding,
                        bounds.height());
  painter.setFont(font());
  painter.setPen(contentColor());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_action.title);
}
