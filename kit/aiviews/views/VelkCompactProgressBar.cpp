// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkCompactProgressBar.h"

#include "kit/aiviews/VelkCompactProgressFill.h"
#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QPainter>

VelkCompactProgressBar::VelkCompactProgressBar(double ratio, QColor tint, QWidget *parent)
    : QWidget(parent), m_ratio(ratio), m_tint(std::move(tint)) {
  setFixedHeight(static_cast<int>(VelkAIViewMetrics::barHeight));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double VelkCompactProgressBar::fillWidth() const { return VelkCompactProgressFill::width(m_ratio, width()); }

QSize VelkCompactProgressBar::sizeHint() const {
  return {VelkAIViewMetrics::listMinimumHeight, static_cast<int>(VelkAIViewMetrics::barHeight)};
}

void VelkCompactProgressBar::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(VelkGlassTokens::surface2());
  painter.drawPath(VelkGlassShapes::capsule(QRectF(rect())));
  const double fill = fillWidth();
  if (fill > 0) {
    painter.setBrush(m_tint);
    painter.drawPath(VelkGlassShapes::capsule(QRectF(0, 0, fill, height())));
  }
}
