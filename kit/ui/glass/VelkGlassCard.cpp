// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGlassCard.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

VelkGlassCard::VelkGlassCard(qreal padding, qreal cornerRadius, QWidget *content, QWidget *parent)
    : QWidget(parent), m_padding(padding), m_cornerRadius(cornerRadius) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto *layout = new QVBoxLayout(this);
  const int margin = static_cast<int>(std::lround(padding));
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(0);
  if (content != nullptr) {
    layout->addWidget(content);
  }
}

void VelkGlassCard::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGlassShapes::fillAndOutline(painter, rect(), m_cornerRadius, VelkGlassTokens::surface1(), VelkGlassTokens::borderSubtle());
}
