// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPoint>

#include <optional>

class QMouseEvent;
class QWidget;

// Moves a window by a press on its background: the desktop takes over the move once the
// pointer has travelled the drag distance, so a click or a double click still arrives.
class VelkWindowMoveGesture {
public:
  // True when the event began a possible move (a left press).
  bool press(const QMouseEvent *event);
  void move(QWidget *widget, const QMouseEvent *event);
  void cancel() { m_pressPosition.reset(); }

private:
  std::optional<QPoint> m_pressPosition;
};
