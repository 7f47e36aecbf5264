// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkActivityIndicator.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int turnMs = 1000;
// The arc leaves a quarter of the ring open, so the turning shows.
constexpr int arcDegrees = 270;

}

VelkActivityIndicator::VelkActivityIndicator(QColor color, int side, QWidget *parent)
    : QWidget(parent), m_color(std::move(color)), m_side(side), m_turning(turning(this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VelkActivityIndicator::paint(QPainter &painter, const QRectF &square, qreal phase, const QColor &color) {
  const qreal side = std::min(square.width(), square.height());
  const qreal pen = std::max<qreal>(1.5, side / 7);
  const QRectF ring = QRectF(square.center() - QPointF(side, side) / 2, QSizeF(side, side))
                          .adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Qt counts angles anticlockwise in sixteenths of a degree: a growing phase turns clockwise.
  painter.drawArc(ring, static_cast<int>((90 - phase * 360) * 16), -arcDegrees * 16);
  painter.restore();
}

QVariantAnimation *VelkActivityIndicator::turning(QWidget *owner) {
  auto *animation = new QVariantAnimation(owner);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setDuration(turnMs);
  animation->setLoopCount(-1);
  QObject::connect(animation, &QVariantAnimation::valueChanged, owner, [owner] { owner->update(); });
  return animation;
}

void VelkActivityIndicator::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  paint(painter, rect(), m_turning->currentValue().toReal(), m_color);
}

void VelkActivityIndicator::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_turning->start();
}

void VelkActivityIndicator::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  m_turning->stop();
}
