// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFTintedBand.h"

#include <QPainter>

UDFTintedBand::UDFTintedBand(const QColor &color, qreal opacity, QWidget *parent) : QWidget(parent), m_fill(color) {
  m_fill.setAlphaF(opacity);
}

void UDFTintedBand::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), m_fill);
}
