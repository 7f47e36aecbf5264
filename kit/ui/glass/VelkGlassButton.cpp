// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGlassButton.h"

#include "kit/ui/glass/VelkGlassShapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

VelkGlassButton::VelkGlassButton(const QString &title, Style style, QWidget *parent)
    : QAbstractButton(parent), m_style(style), m_pressAnimation(new QVariantAnimation(this)) {
  setText(title);
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  m_pressAnimation->setDuration(VelkPrimaryButtonStyle::pressAnimationMs);
  m_pressAnimation->setEasingCurve(QEasingCurve::OutCubic);
  connect(m_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    m_pressProgress = value.toReal();
    update();
  });
  connect(this, &QAbstractButton::pressed, this, [this] { animatePress(true); });
  connect(this, &QAbstractButton::released, this, [this] { animatePress(false); });
}

void VelkGlassButton::setStyle(Style style) {
  m_style = style;
  updateGeometry();
  update();
}

VelkButtonLook VelkGlassButton::currentLook() const {
  if (const auto *primary = std::get_if<VelkPrimaryButtonStyle>(&m_style)) {
    return primary->look(m_pressProgress);
  }
  return std::get<VelkGlassButtonStyle>(m_style).look(isDown());
}

void VelkGlassButton::animatePress(bool pressed) {
  if (!std::holds_alternative<VelkPrimaryButtonStyle>(m_style)) {
    update();
    return;
  }
  m_pressAnimation->stop();
  m_pressAnimation->setStartValue(m_pressProgress);
  m_pressAnimation->setEndValue(pressed ? 1.0 : 0.0);
  m_pressAnimation->start();
}

QSize VelkGlassButton::sizeHint() const {
  const VelkButtonLook look = currentLook();
  const QFontMetricsF metrics(look.font);
  const qreal width = metrics.horizontalAdvance(text()) + look.padding.left() + look.padding.right();
  const qreal height = metrics.height() + look.padding.top() + look.padding.bottom();
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize VelkGlassButton::minimumSizeHint() const {
  const VelkButtonLook look = currentLook();
  const QFontMetricsF metrics(look.font);
  const qreal width = look.padding.left() + look.padding.right() + metrics.horizontalAdvance(QStringLiteral("…"));
  return {static_cast<int>(std::ceil(width)), sizeHint().height()};
}

bool VelkGlassButton::hitButton(const QPoint &pos) const {
  const VelkButtonLook look = currentLook();
  return VelkGlassShapes::roundedRect(rect(), look.cornerRadius).contains(pos);
}

void VelkGlassButton::paintEvent(QPaintEvent *) {
  const VelkButtonLook look = currentLook();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A button that cannot be pressed now is drawn faint, so that it does not invite a click.
  constexpr qreal disabledOpacity = 0.4;
  painter.setOpacity(isEnabled() ? look.opacity : look.opacity * disabledOpacity);
  const QPointF centre = QRectF(rect()).center();
  painter.translate(centre);
  painter.scale(look.scale, look.scale);
  painter.translate(-centre);
  VelkGlassShapes::fillAndOutline(painter, rect(), look.cornerRadius, look.fill, look.outline);
  painter.setFont(look.font);
  painter.setPen(look.foreground);
  const QRectF textRect = QRectF(rect()).marginsRemoved(look.padding);
  const QString line = QFontMetricsF(look.font).elidedText(text(), Qt::ElideRight, textRect.width());
  painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, line);
}
