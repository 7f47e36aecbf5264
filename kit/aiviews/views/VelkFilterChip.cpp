// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkFilterChip.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Draws a capsule button whose look is settled at construction: the selected flag picks the font
// weight, fill, letter colour and outline. No click changes that flag here, so a change of
// selection needs a new chip. The size follows from the text, and the fixed size policy holds
// layouts to it.
constexpr qreal horizontalPadding = VelkGlassTokens::Spacing::medium;
constexpr qreal verticalPadding = 4.5;

} // namespace

VelkFilterChip::VelkFilterChip(const QString &title, bool selected, QColor accent, QWidget *parent)
    : QAbstractButton(parent), m_selected(selected), m_accent(std::move(accent)) {
  setText(title);
  setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::small, selected ? QFont::DemiBold : QFont::Medium));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TranslucentBackground);
}

QColor VelkFilterChip::fillColor() const { return m_selected ? m_accent : VelkGlassTokens::surface2(); }

QColor VelkFilterChip::textColor() const { return m_selected ? QColor::fromRgbF(0, 0, 0, 0.9f) : VelkGlassTokens::textPrimary(); }

// Rounded up so a fractional text size is not clipped: a font 15.2 high gives 15.2 + 9 = 24.2, so
// 25.
QSize VelkFilterChip::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * horizontalPadding)),
          static_cast<int>(std::ceil(metrics.height() + 2 * verticalPadding))};
}

void VelkFilterChip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.setOpacity(isDown() ? 0.78 : 1.0);
  // Half the height as corner radius makes the ends full half circles.
  VelkGlassShapes::fillAndOutline(painter, rect(), height() / 2.0, fillColor(),
                                  m_selected ? QColor() : VelkGlassTokens::borderSubtle());
  painter.setPen(textColor());
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
