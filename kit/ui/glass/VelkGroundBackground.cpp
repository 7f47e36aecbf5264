// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGroundBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

VelkGroundBackground::VelkGroundBackground(VelkProductPalette palette, QWidget *parent) : QWidget(parent), m_palette(palette) {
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

  QRadialGradient glow(rect.topLeft(), glowEndRadius);
  const QColor light = glowLight();
  QColor clear = light;
  clear.setAlphaF(0);
  const qreal start = glowStartRadius / glowEndRadius;
  glow.setColorAt(0.0, light);
  glow.setColorAt(start, light);
  glow.setColorAt(1.0, clear);
  painter.fillRect(rect, glow);
}

QColor VelkGroundBackground::glowLight() { return QColor::fromRgbF(1, 1, 1, 0.09f); }

void VelkGroundBackground::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  paint(painter, rect(), m_palette);
}
