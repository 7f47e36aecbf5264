// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFToastLayer.h"

#include "app/shell/UDFFadingShadowEffect.h"
#include "kit/ui/glass/VelkToastBanner.h"

#include <QEasingCurve>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The banner's own shadow, made to fade with it.
UDFFadingShadowEffect *fadingShadowOf(QWidget *banner) {
  // Setting a new graphics effect makes Qt delete the old one, so the old shadow has to be read
  // before setGraphicsEffect() runs. The cast gives null for a banner with no effect or one of
  // another kind; a shadow of no blur and no offset is passed on then.
  const auto *shadow = qobject_cast<const QGraphicsDropShadowEffect *>(banner->graphicsEffect());
  QGraphicsDropShadowEffect none;
  none.setBlurRadius(0);
  none.setOffset(0, 0);
  auto *fading = new UDFFadingShadowEffect(shadow != nullptr ? *shadow : none);
  banner->setGraphicsEffect(fading);
  return fading;
}

}

// The initializers depend on the members' declaration order: m_banner must exist before
// fadingShadowOf() can replace its effect.
UDFToastLayer::UDFToastLayer(const QString &message, bool isError, const QString &dismissName, QWidget *window)
    : QWidget(window), m_banner(new VelkToastBanner(message, isError, this)), m_fade(fadingShadowOf(m_banner)),
      m_animation(new QVariantAnimation(this)) {
  if (dismissName.isEmpty()) {
    // Qt skips a widget with this attribute, and all it holds, when it looks for the widget
    // under the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  } else {
    m_banner->addDismissButton(dismissName);
  }
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_banner);
  adjustSize();
  m_animation->setDuration(kFadeMilliseconds);
  m_animation->setEasingCurve(QEasingCurve::OutCubic);
  connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { showPresence(value.toReal()); });
  // The toast starts hidden and lowered before the animation's first step.
  showPresence(0);
  m_animation->setStartValue(0.0);
  m_animation->setEndValue(1.0);
  m_animation->start();
}

void UDFToastLayer::rest(const QPoint &topLeft) {
  m_rest = topLeft;
  // Applying the current presence again lets the resting place change in mid-fade without
  // restarting the animation.
  showPresence(m_presence);
}

void UDFToastLayer::leave() {
  if (m_leaving) {
    return;
  }
  m_leaving = true;
  m_animation->stop();
  m_animation->setEasingCurve(QEasingCurve::InCubic);
  // Starting from the current presence avoids a jump: a toast told to leave at 0.4 fades from 0.4.
  m_animation->setStartValue(m_presence);
  m_animation->setEndValue(0.0);
  // Connected only now, so that the end of the fade-in deletes nothing.
  connect(m_animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
  m_animation->start();
}

void UDFToastLayer::showPresence(qreal presence) {
  m_presence = presence;
  m_fade->setOpacity(presence);
  // Presence 0 puts it 14 pixels low, 0.5 puts it 7 low, and 1 exactly at m_rest.
  move(m_rest + QPoint(0, static_cast<int>(std::lround((1 - presence) * kRise))));
}
