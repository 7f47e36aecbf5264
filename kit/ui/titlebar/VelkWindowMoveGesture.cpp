// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkWindowMoveGesture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// Remembers a left press until it becomes a window move or is cancelled.
bool VelkWindowMoveGesture::press(const QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    return false;
  }
  m_pressPosition = event->position().toPoint();
  return true;
}

void VelkWindowMoveGesture::move(QWidget *widget, const QMouseEvent *event) {
  // With a drag distance of 10, 6 across and 4 down start the move.
  if (!m_pressPosition ||
      (event->position().toPoint() - *m_pressPosition).manhattanLength() < QApplication::startDragDistance()) {
    return;
  }
  // Cleared before the handover, so one press starts at most one move.
  m_pressPosition.reset();
  if (QWindow *handle = widget->window()->windowHandle()) {
    handle->startSystemMove();
  }
}
