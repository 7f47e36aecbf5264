// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/panels/VelkCustomDragTrackingView.h"

#include <QPointF>
#include <QWidget>

#include <functional>

// A region that tracks a drag started inside it: it reports when the pointer leaves its
// window (grown by 4 points) and comes back, and where a press is released outside, so
// that the caller can tear an item off into a window of its own. Nothing changes until the
// pointer has moved 8 points from the press.
class VelkTearOffDragRegion final : public QWidget, public VelkCustomDragTrackingView {
  Q_OBJECT

public:
  static constexpr qreal threshold = 8;
  static constexpr int hostMargin = 4;

  VelkTearOffDragRegion(std::function<void(bool)> onTearOffStateChanged, std::function<void(QPointF)> onTearOffDropped,
                        QWidget *parent = nullptr);

  std::function<void(bool)> onTearOffStateChanged;
  std::function<void(QPointF)> onTearOffDropped;
  // Where the pointer is, in screen coordinates.
  std::function<QPointF()> screenMouseLocationProvider;

  bool isTracking() const { return m_tracking; }
  bool isOutsideHost() const { return m_outsideHost; }

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void popCursor();

  bool m_tracking = false;
  bool m_outsideHost = false;
  bool m_pushedCursor = false;
  QPointF m_startScreenPoint;
};
