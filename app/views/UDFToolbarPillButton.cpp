// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFToolbarPillButton.h"

#include "app/views/UDFToolbarIconButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kChevronPoints = 9;
}

UDFToolbarPillButton::UDFToolbarPillButton(Look look, QWidget *parent) : QAbstractButton(parent), m_look(std::move(look)) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

qreal UDFToolbarPillButton::symbolSide() const {
  return m_look.symbol.isEmpty() ? 0 : std::round(m_look.font.pointSizeF() * 96.0 / 72.0 * UDFToolbarIconButton::kSymbolPerPoint);
}

qreal UDFToolbarPillButton::chevronSide() const {
  return m_look.chevron ? std::round(kChevronPoints * UDFToolbarIconButton::kSymbolPerPoint) : 0;
}

qreal UDFToolbarPillButton::textWidth() const {
  const qreal full = QFontMetricsF(m_look.font).horizontalAdvance(text());
  const qreal cut = m_look.maxTextWidth > 0 ? std::min<qreal>(full, m_look.maxTextWidth) : full;
  return std::max<qreal>(cut, m_look.minTextWidth);
}

QString UDFToolbarPillButton::shownText() const {
  return QFontMetricsF(m_look.font).elidedText(text(), Qt::ElideRight, std::ceil(textWidth()));
}

QSize UDFToolbarPillButton::sizeHint() const {
  const qreal symbol = symbolSide();
  const qreal chevron = chevronSide();
  qreal width = textWidth() + m_look.padding.left() + m_look.padding.right();
  width += symbol > 0 ? symbol + m_look.gap : 0;
  width += chevron > 0 ? chevron + m_look.gap : 0;
  const qreal content = std::max({QFontMetricsF(m_look.font).height(), symbol, chevron});
  const qreal height = content + m_look.padding.top() + m_look.padding.bottom();
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void UDFToolbarPillButton::changeEvent(QEvent *event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange) {
    updateGeometry();
  }
}

void UDFToolbarPillButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  if (isDown()) {
    painter.setOpacity(UDFToolbarIconButton::kPressedOpacity);
  }
  VelkGlassShapes::fillAndOutline(painter, rect(), m_look.cornerRadius, VelkGlassTokens::surface2(), QColor());
  const QColor foreground = VelkGlassTokens::textPrimary();
  const qreal middle = height() / 2.0;
  qreal x = m_look.padding.left();
  if (const qreal side = symbolSide(); side > 0) {
    painter.drawPixmap(QPointF(x, middle - side / 2),
                       VelkSymbols::tinted(m_look.symbol, foreground, static_cast<int>(side), devicePixelRatioF()));
    x += side + m_look.gap;
  }
  const qreal textRight = width() - m_look.padding.right() - (m_look.chevron ? chevronSide() + m_look.gap : 0);
  painter.setFont(m_look.font);
  painter.setPen(foreground);
  painter.drawText(QRectF(x, 0, textRight - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
  if (const qreal side = chevronSide(); side > 0) {
    painter.drawPixmap(
        QPointF(width() - m_look.padding.right() - side, middle - side / 2),
        VelkSymbols::tinted(QStringLiteral("chevron.down"), foreground, static_cast<int>(side), devicePixelRatioF()));
  }
}
