// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkTearOffDragRegion.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include <cmath>

// Follows a press by screen positions and tells the caller when the pointer crosses the edge of
// the host window. A press starts tracking, moves past the threshold compare the pointer with the
// grown frame, and the release ends it. A release outside first reports false for the outside
// state, then restores the cursor, then reports the drop.
VelkTearOffDragRegion::VelkTearOffDragRegion(std::function<void(bool)> onTearOffStateChanged,
                                             std::function<void(QPointF)> onTearOffDropped, QWidget *parent)
    : QWidget(parent), onTearOffStateChanged(std::move(onTearOffStateChanged)), onTearOffDropped(std::move(onTearOffDropped)),
      screenMouseLocationProvider([] { return QPointF(QCursor::pos()); }) {
  setCursor(Qt::OpenHandCursor);
}

void VelkTearOffDragRegion::mousePressEvent(QMouseEvent *event) {
  m_tracking = true;
  m_outsideHost = false;
  m_startScreenPoint = screenMouseLocationProvider();
  event->accept();
}

void VelkTearOffDragRegion::mouseMoveEvent(QMouseEvent *event) {
  event->accept();
  // As a window of its own the region has no host to leave.
  if (!m_tracking || window() == this) {
    return;
  }
  const QPointF point = screenMouseLocationProvider();
  const QPointF offset = point - m_startScreenPoint;
  if (std::hypot(offset.x(), offset.y()) < threshold) {
    return;
  }
  // Override cursors stack, so one push per drag matches the one pop.
  if (!m_pushedCursor) {
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    m_pushedCursor = true;
  }
  const QRectF host = QRectF(window()->frameGeometry()).adjusted(-hostMargin, -hostMargin, hostMargin, hostMargin);
  const bool outside = !host.contains(point);
  // Only a change is reported, not each move.
  if (outside != m_outsideHost) {
    m_outsideHost = outside;
    if (onTearOffStateChanged) {
      onTearOffStateChanged(outside);
    }
  }
}

void VelkTearOffDragRegion::mouseReleaseEvent(QMouseEvent *event) {
  event->accept();
  if (!m_tracking) {
    return;
  }
  // Kept, as the flag is cleared before the callbacks run.
  const bool wasOutside = m_outsideHost;
  const QPointF point = screenMouseLocationProvider();
  m_tracking = false;
  if (m_outsideHost) {
    m_outsideHost = false;
    if (onTearOffStateChanged) {
      onTearOffStateChanged(false);
    }
  }
  popCursor();
  if (wasOutside && onTearOffDropped) {
    onTearOffDropped(point);
  }
}

void VelkTearOffDragRegion::popCursor() {
  if (m_pushedCursor) {
    QApplication::restoreOverrideCursor();
    m_pushedCursor = false;
  }
}
