// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFFadingShadowEffect.h"

#include <QPainter>

// Copies the look of an existing shadow once, then paints widget and shadow through the base class
// at one opacity, which setOpacity changes and draw applies.
UDFFadingShadowEffect::UDFFadingShadowEffect(const QGraphicsDropShadowEffect &shadow, QObject *parent)
    : QGraphicsDropShadowEffect(parent) {
  setBlurRadius(shadow.blurRadius());
  setOffset(shadow.offset());
  setColor(shadow.color());
}

void UDFFadingShadowEffect::setOpacity(qreal opacity) {
  if (opacity != m_opacity) {
    m_opacity = opacity;
    update();
  }
}

void UDFFadingShadowEffect::draw(QPainter *painter) {
  if (m_opacity <= 0) {
    return;
  }
  painter->save();
  // Multiplied, so an opacity already on the painter still counts: 0.5 under 0.5 gives 0.25.
  painter->setOpacity(painter->opacity() * m_opacity);
  QGraphicsDropShadowEffect::draw(painter);
  painter->restore();
}
