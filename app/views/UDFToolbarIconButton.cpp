// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFToolbarIconButton.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kActiveFillOpacity = 0.32;
}

UDFToolbarIconButton::UDFToolbarIconButton(const QString &symbol, qreal symbolPoints, const QColor &accent, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol), m_symbolSide(static_cast<int>(std::round(symbolPoints * kSymbolPerPoint))),
      m_accent(accent) {
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::toggled, this, &UDFToolbarIconButton::takeOutsideToggle);
}

void UDFToolbarIconButton::takeOutsideToggle() {
  if (m_showingState) {
    return;
  }
  m_showingState = true;
  setChecked(m_active);
  m_showingState = false;
  click();
}

void UDFToolbarIconButton::setActive(bool active) {
  if (active == m_active) {
    return;
  }
  m_active = active;
  if (isCheckable()) {
    m_showingState = true;
    setChecked(active);
    m_showingState = false;
  }
  update();
}

void UDFToolbarIconButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  if (isDown()) {
    painter.setOpacity(kPressedOpacity);
  }
  QColor fill = VelkGlassTokens::surface2();
  QColor outline;
  QColor foreground = VelkGlassTokens::textPrimary();
  if (m_active) {
    fill = m_accent;
    fill.setAlphaF(kActiveFillOpacity);
    outline = m_accent;
    foreground = VelkGlassTokens::textBright();
  }
  VelkGlassShapes::fillAndOutline(painter, rect(), VelkGlassTokens::Radius::chip, fill, outline);
  if (!text().isEmpty()) {
    painter.setFont(font());
    painter.setPen(foreground);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    return;
  }
  const QPixmap symbol = VelkSymbols::tinted(m_symbol, foreground, m_symbolSide, devicePixelRatioF());
  const QPointF corner((width() - m_symbolSide) / 2.0, (height() - m_symbolSide) / 2.0);
  painter.drawPixmap(corner, symbol);
}
