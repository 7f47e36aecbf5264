// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkPanelDragTracker.h"

#include <cmath>

// Turns pointer positions into window origins: press() stores both starting points, move() adds
// the pointer's offset, and finish() ends the cycle.
void VelkPanelDragTracker::press(QPointF screenPoint, QPoint windowOrigin) {
  m_tracking = true;
  m_dragging = false;
  m_startScreenPoint = screenPoint;
  m_startOrigin = windowOrigin;
}

std::optional<VelkPanelDragTracker::Step> VelkPanelDragTracker::move(QPointF screenPoint) {
  if (!m_tracking) {
    return std::nullopt;
  }
  const QPointF offset = screenPoint - m_startScreenPoint;
  bool began = false;
  if (!m_dragging) {
    // From (100, 100) to (103, 104) is 5 points, so a window at (50, 60) begins its drag at (53,
    // 64).
    if (std::hypot(offset.x(), offset.y()) < threshold) {
      return std::nullopt;
    }
    m_dragging = true;
    began = true;
  }
  return Step{m_startOrigin + offset.toPoint(), began};
}

bool VelkPanelDragTracker::finish() {
  const bool dragged = m_dragging;
  m_tracking = false;
  m_dragging = false;
  return dragged;
}
