// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkDraggableFloatingPanel.h"

#include "kit/ui/panels/VelkCustomDragTrackingView.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Lets a frameless window be dragged by its background while the controls inside still get their
// clicks. A filter on the whole application passes the mouse events of this window to handleMouse,
// which feeds the tracker, moves the window and runs the callbacks. The press still reaches its
// control, but the moves and the release of a real drag are swallowed, so that control is sent a
// substitute release. Escape, deactivation and hiding end a drag through resetDragState and leave
// the window where it is.
const QPointF farAway(-10000, -10000);

}

VelkDraggableFloatingPanel::VelkDraggableFloatingPanel(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      screenMouseLocationProvider([] { return QPointF(QCursor::pos()); }) {
  // Mouse events of every widget inside pass here first.
  qApp->installEventFilter(this);
}

bool VelkDraggableFloatingPanel::isInteractiveControlThatTracksDrag(const QWidget *widget) {
  for (const QWidget *view = widget; view != nullptr; view = view->parentWidget()) {
    // The parents count too: a text edit's presses arrive at its viewport, a child widget. The
    // tracking class is no QObject, so it takes a dynamic_cast.
    if (qobject_cast<const QLineEdit *>(view) != nullptr || qobject_cast<const QTextEdit *>(view) != nullptr ||
        qobject_cast<const QPlainTextEdit *>(view) != nullptr || qobject_cast<const QAbstractSlider *>(view) != nullptr ||
        dynamic_cast<const VelkCustomDragTrackingView *>(view) != nullptr) {
      return true;
    }
    // parentWidget() can lead on to the window's owner, whose type must not matter.
    if (view->isWindow()) {
      break;
    }
  }
  return false;
}

bool VelkDraggableFloatingPanel::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
    return false;
  }
  auto *target = qobject_cast<QWidget *>(watched);
  // The filter sees the whole application, so events of other windows are passed on here.
  if (target == nullptr || target->window() != this) {
    return false;
  }
  return handleMouse(target, static_cast<QMouseEvent *>(event));
}

bool VelkDraggableFloatingPanel::handleMouse(QWidget *target, QMouseEvent *event) {
  if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
    // Clears what a press without a release left behind, the override cursor included.
    resetDragState(false);
    if (isInteractiveControlThatTracksDrag(target)) {
      return false;
    }
    m_pressTarget = target;
    m_tracker.press(screenMouseLocationProvider(), pos());
    return false;
  }
  if (event->type() == QEvent::MouseMove && m_tracker.isTracking()) {
    const std::optional<VelkPanelDragTracker::Step> step = m_tracker.move(screenMouseLocationProvider());
    if (!step) {
      return false;
    }
    // Moved first, so the frame given to both callbacks is the new one.
    move(step->origin);
    if (step->began) {
      if (!m_pushedClosedHandCursor) {
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        m_pushedClosedHandCursor = true;
      }
      if (onDragBegan) {
        onDragBegan(frameGeometry());
      }
    }
    if (onDragMoved) {
      onDragMoved(frameGeometry());
    }
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton && m_tracker.isTracking()) {
    const QRect frame = frameGeometry();
    // Read before resetDragState, which clears it.
    const bool dragged = m_tracker.didStartDragging();
    resetDragState(false);
    if (!dragged) {
      return false;
    }
    // The sent release passes this same filter; tracking has ended by now, so it gets through to
    // the control.
    releaseFarAway(event);
    if (onDragEnded) {
      onDragEnded(frame.topLeft());
    }
    return true;
  }
  return false;
}

// The control that took the press ends its tracking without acting as if clicked.
void VelkDraggableFloatingPanel::releaseFarAway(QMouseEvent *event) {
  // Empty when the control was deleted during the drag.
  if (!m_pressTarget) {
    return;
  }
  QWidget *target = m_pressTarget;
  m_pressTarget = nullptr;
  QMouseEvent release(QEvent::MouseButtonRelease, farAway, target->mapToGlobal(farAway), Qt::LeftButton, Qt::NoButton,
                      event->modifiers());
  release.setTimestamp(event->timestamp());
  QApplication::sendEvent(target, &release);
}

void VelkDraggableFloatingPanel::resetDragState(bool notifyCancelled) {
  // finish() reports a drag once, so Escape followed by a hide cancels it only once.
  const bool dragged = m_tracker.finish();
  if (m_pushedClosedHandCursor) {
    QApplication::restoreOverrideCursor();
    m_pushedClosedHandCursor = false;
  }
  if (notifyCancelled && dragged && onDragCancelled) {
    onDragCancelled();
  }
}

bool VelkDraggableFloatingPanel::event(QEvent *event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
    resetDragState(true);
    if (onEscapePressed) {
      onEscapePressed();
    }
    return true;
  }
  if (event->type() == QEvent::WindowDeactivate) {
    resetDragState(true);
  }
  return QWidget::event(event);
}

void VelkDraggableFloatingPanel::hideEvent(QHideEvent *event) {
  resetDragState(true);
  QWidget::hideEvent(event);
}
