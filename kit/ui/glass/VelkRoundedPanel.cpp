// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkRoundedPanel.h"

#include "kit/ui/glass/VelkGlassShapes.h"

#include <QPainter>

#include <utility>

VelkRoundedPanel::VelkRoundedPanel(qreal radius, QColor fill, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_fill(std::move(fill)) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void VelkRoundedPanel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGlassShapes::fillAndOutline(painter, rect(), m_radius, m_fill, QColor());
}
