// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPoint>
#include <QPointF>

#include <optional>

// The drag of a panel by its background: a press is tracked, and becomes a drag once the
// pointer has moved 4 points; then the panel follows the whole offset from the press.
class VelkPanelDragTracker {
public:
  static constexpr qreal threshold = 4;

  struct Step {
    QPoint origin;      // the panel's new top-left corner
    bool began = false; // this step passed the threshold
  };

  void press(QPointF screenPoint, QPoint windowOrigin);
  // None while not tracking or still under the threshold.
  std::optional<Step> move(QPointF screenPoint);
  // Ends the press; true when it had become a drag.
  bool finish();

  bool isTracking() const { return m_tracking; }
  bool didStartDragging() const { return m_dragging; }

private:
  bool m_tracking = false;
  bool m_dragging = false;
  QPointF m_startScreenPoint;
  QPoint m_startOrigin;
};
