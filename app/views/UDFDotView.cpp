// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFDotView.h"

#include <QPainter>

// Draws a filled, antialiased circle across a fixed square and lets mouse events through to what
// lies beneath; setColor repaints only when the colour really changes.
UDFDotView::UDFDotView(const QColor &color, int side, QWidget *parent) : QWidget(parent), m_color(color) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UDFDotView::setColor(const QColor &color) {
  if (color != m_color) {
    m_color = color;
    update();
  }
}

void UDFDotView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(m_color);
  painter.drawEllipse(QRectF(rect()));
}
