// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFTintedBand.h"

#include <QPainter>

UDFTintedBand::UDFTintedBand(const QColor &color, qreal opacity, QWidget *parent) : QWidget(parent), m_fill(color) {
  m_fill.setAlphaF(opacity);
}

void UDFTintedBand::setTint(const QColor &color, qreal opacity) {
  QColor fill = color;
  fill.setAlphaF(opacity);
  if (fill != m_fill) {
    m_fill = fill;
    update();
  }
}

void UDFTintedBand::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), m_fill);
}
