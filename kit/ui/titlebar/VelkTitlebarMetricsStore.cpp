// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkTitlebarMetricsStore.h"

// Stores the new value before emitting, so slots that call metrics() already see it.
void VelkTitlebarMetricsStore::setMetrics(const VelkUnifiedTitlebarMetrics &metrics) {
  if (metrics == m_metrics) {
    return;
  }
  m_metrics = metrics;
  Q_EMIT metricsChanged(m_metrics);
}
