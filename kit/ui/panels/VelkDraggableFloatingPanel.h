// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/panels/VelkPanelDragTracker.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// A floating panel that moves when the user drags anywhere on its background, past a
// 4-point threshold, and reports the drag. Presses on text fields, text views, sliders,
// scroll bars and widgets that track their own drags stay with those widgets. A control
// that took the press of a drag gets a release far outside itself, so it does not click.
class VelkDraggableFloatingPanel final : public QWidget {
  Q_OBJECT

public:
  explicit VelkDraggableFloatingPanel(QWidget *parent = nullptr);

  std::function<void()> onEscapePressed;
  std::function<void(const QRect &)> onDragBegan;
  std::function<void(const QRect &)> onDragMoved;
  std::function<void(const QPoint &)> onDragEnded;
  std::function<void()> onDragCancelled;
  // Where the pointer is, in screen coordinates.
  std::function<QPointF()> screenMouseLocationProvider;

  const VelkPanelDragTracker &dragTracker() const { return m_tracker; }
  static bool isInteractiveControlThatTracksDrag(const QWidget *widget);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool event(QEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  bool handleMouse(QWidget *target, QMouseEvent *event);
  void resetDragState(bool notifyCancelled);
  void releaseFarAway(QMouseEvent *event);

  VelkPanelDragTracker m_tracker;
  bool m_pushedClosedHandCursor = false;
  QPointer<QWidget> m_pressTarget;
};
