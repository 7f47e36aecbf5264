// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/titlebar/VelkUnifiedTitlebarMetrics.h"

#include <QObject>

// The latest titlebar metrics of one window, for the headers and sidebars inside it.
class VelkTitlebarMetricsStore final : public QObject {
  Q_OBJECT

public:
  explicit VelkTitlebarMetricsStore(QObject *parent = nullptr) : QObject(parent) {}

  const VelkUnifiedTitlebarMetrics &metrics() const { return m_metrics; }
  // Publishes only a change.
  void setMetrics(const VelkUnifiedTitlebarMetrics &metrics);

Q_SIGNALS:
  void metricsChanged(const VelkUnifiedTitlebarMetrics &metrics);

private:
  VelkUnifiedTitlebarMetrics m_metrics = VelkUnifiedTitlebarMetrics::initial();
};
