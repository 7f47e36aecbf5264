// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/titlebar/VelkUnifiedTitlebarMetrics.h"
#include "kit/ui/titlebar/VelkWindowDragArea.h"

#include <QColor>
#include <QPointer>

class QHBoxLayout;
class VelkTitlebarMetricsStore;

// A header row in the titlebar band: its content starts after the leading clearance of the
// window's metrics, and its empty background drags the window.
class VelkUnifiedHeaderBar final : public VelkWindowDragArea {
  Q_OBJECT

public:
  // Without a store the header uses the metrics views see before any measurement.
  VelkUnifiedHeaderBar(VelkTitlebarMetricsStore *store, qreal minHeight, qreal trailingPadding, qreal verticalPadding,
                       QColor backgroundColor, QWidget *parent = nullptr);

  QHBoxLayout *contentLayout() const { return m_layout; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void applyMetrics();

  QPointer<VelkTitlebarMetricsStore> m_store;
  qreal m_trailingPadding;
  qreal m_verticalPadding;
  QColor m_backgroundColor;
  QHBoxLayout *m_layout;
};

// Pads the top of a sidebar by `extraTop` plus the sidebar clearance of the metrics, and
// follows their changes.
void velkSidebarTitlebarClearance(QWidget *sidebar, VelkTitlebarMetricsStore *store, qreal extraTop);

// Observes the window of `root` and keeps a store of its metrics, owned by `root`.
VelkTitlebarMetricsStore *velkUnifiedTitlebarWindow(QWidget *root, VelkUnifiedTitlebarMode mode, qreal fullscreenLeading,
                                                    qreal trafficLightGap);
