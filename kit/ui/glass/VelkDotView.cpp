// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkDotView.h"

#include <QPainter>

VelkDotView::VelkDotView(const QColor &color, int side, QWidget *parent) : QWidget(parent), m_color(color) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VelkDotView::setColor(const QColor &color) {
  if (color != m_color) {
    m_color = color;
    update();
  }
}

void VelkDotView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(m_color);
  painter.drawEllipse(QRectF(rect()));
}
