// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFRunningBar.h"

#include <QPainter>

namespace {
// Draws a track and a segment whose place comes from the time elapsed, so a late repaint makes the
// segment jump but does not slow it down. The timer only asks for repaints, and runs only between
// show and hide.
constexpr qreal kSegmentShare = 0.3;
}

UDFRunningBar::UDFRunningBar(const QColor &track, const QColor &segment, QWidget *parent)
    : QWidget(parent), m_track(track), m_segment(segment) {
  m_step.setInterval(kStepMilliseconds);
  connect(&m_step, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void UDFRunningBar::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // A restarted clock begins each showing with the segment outside the left edge.
  m_clock.start();
  m_step.start();
}

void UDFRunningBar::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  m_step.stop();
}

void UDFRunningBar::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const qreal radius = height() / 2.0;
  painter.setBrush(m_track);
  painter.drawRoundedRect(rect(), radius, radius);
  // The segment enters at the left, crosses and leaves at the right once a lap.
  const qreal lap = m_clock.isValid() ? qreal(m_clock.elapsed() % kLapMilliseconds) / kLapMilliseconds : 0;
  const qreal segmentWidth = width() * kSegmentShare;
  // At a width of 220 the segment is 66 wide: its left edge is at -66 at the start, 77 at half a
  // lap and nearly 220 at the end, so the jump back is out of sight.
  const qreal left = -segmentWidth + lap * (width() + segmentWidth);
  painter.setClipRect(rect());
  painter.setBrush(m_segment);
  painter.drawRoundedRect(QRectF(left, 0, segmentWidth, height()), radius, radius);
}
