// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGroundBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

VelkGroundBackground::VelkGroundBackground(VelkProductPalette palette, QWidget *parent)
    : QWidget(parent), m_palette(palette) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void VelkGroundBackground::paint(QPainter &painter, const QRectF &rect, VelkProductPalette palette) {
  const VelkGroundStops stops = palette.groundStops();
  QLinearGradient ground(rect.topLeft(), rect.bottomRight());
  ground.setColorAt(0.0, stops.topLeft);
  ground.setColorAt(0.5, stops.middle);
  ground.setColorAt(1.0, stops.bottomRight);
  painter.fillRect(rect, ground);

  // A soft light from the top-leading corner, from 20 to 520 points out.
  constexpr qreal startRadius = 20.0;
  constexpr qreal endRadius = 520.0;
  QRadialGradient glow(rect.topLeft(), endRadius);
  const QColor light = QColor::fromRgbF(1, 1, 1, 0.09f);
  QColor clear = light;
  clear.setAlphaF(0);
  const qreal start = startRadius / endRadius;
  glow.setColorAt(0.0, light);
  glow.setColorAt(start, light);
  glow.setColorAt(1.0, clear);
  painter.fillRect(rect, glow);
}

void VelkGroundBackground::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  paint(painter, rect(), m_palette);
}
