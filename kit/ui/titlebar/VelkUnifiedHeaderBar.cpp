// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkUnifiedHeaderBar.h"

#include "kit/ui/titlebar/VelkTitlebarMetricsStore.h"
#include "kit/ui/titlebar/VelkTitlebarObserver.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

// Fits header rows and sidebars to the titlebar metrics and sets up the source of those metrics.
// In velkUnifiedTitlebarWindow the observer's callback feeds the store, whose metricsChanged
// signal makes headers and sidebars set their margins again. Both also apply the current metrics
// when set up, so they need not wait for a signal. Lengths stay qreal until they are rounded here
// for Qt's integer sizes.
int points(qreal value) { return static_cast<int>(std::lround(value)); }

}

VelkUnifiedHeaderBar::VelkUnifiedHeaderBar(VelkTitlebarMetricsStore *store, qreal minHeight, qreal trailingPadding,
                                           qreal verticalPadding, QColor backgroundColor, QWidget *parent)
    : VelkWindowDragArea(parent), m_store(store), m_trailingPadding(trailingPadding), m_verticalPadding(verticalPadding),
      m_backgroundColor(std::move(backgroundColor)), m_layout(new QHBoxLayout(this)) {
  setMinimumHeight(points(minHeight));
  setAttribute(Qt::WA_TranslucentBackground, m_backgroundColor.alpha() < 255);
  if (m_store) {
    connect(m_store, &VelkTitlebarMetricsStore::metricsChanged, this, [this] { applyMetrics(); });
  }
  applyMetrics();
  // Drawn above overlapping siblings, as the top of the window should be.
  raise();
}

void VelkUnifiedHeaderBar::applyMetrics() {
  const VelkUnifiedTitlebarMetrics metrics = m_store ? m_store->metrics() : VelkUnifiedTitlebarMetrics::initial();
  // With the initial leading clearance of 93, a trailing padding of 12 and a vertical padding of
  // 8, the margins are 93, 8, 12, 8.
  m_layout->setContentsMargins(points(metrics.leadingClearance), points(m_verticalPadding), points(m_trailingPadding),
                               points(m_verticalPadding));
}

void VelkUnifiedHeaderBar::paintEvent(QPaintEvent *) {
  if (m_backgroundColor.alpha() == 0) {
    return;
  }
  QPainter painter(this);
  painter.fillRect(rect(), m_backgroundColor);
}

void velkSidebarTitlebarClearance(QWidget *sidebar, VelkTitlebarMetricsStore *store, qreal extraTop) {
  const auto apply = [sidebar, extraTop](const VelkUnifiedTitlebarMetrics &metrics) {
    // Starts from the current margins to keep the other three sides. The top is replaced, not
    // added to, so repeated changes do not pile up: extraTop 8 with clearance 37 gives 45 each
    // time.
    QMargins margins = sidebar->contentsMargins();
    margins.setTop(points(extraTop + metrics.sidebarTopClearance));
    sidebar->setContentsMargins(margins);
  };
  apply(store != nullptr ? store->metrics() : VelkUnifiedTitlebarMetrics::initial());
  if (store != nullptr) {
    // With the sidebar as context, the connection ends when it is destroyed, so the captured
    // pointer is not used afterwards.
    QObject::connect(store, &VelkTitlebarMetricsStore::metricsChanged, sidebar, apply);
  }
}

VelkTitlebarMetricsStore *velkUnifiedTitlebarWindow(QWidget *root, VelkUnifiedTitlebarMode mode, qreal fullscreenLeading,
                                                    qreal trafficLightGap) {
  auto *store = new VelkTitlebarMetricsStore(root);
  auto *observer = new VelkTitlebarObserver(root);
  observer->mode = mode;
  observer->fullscreenLeading = fullscreenLeading;
  observer->trafficLightGap = trafficLightGap;
  observer->onMetricsChange = [store](const VelkUnifiedTitlebarMetrics &metrics) { store->setMetrics(metrics); };
  // Comes last because attach reports at once through the callback. The window is looked up only
  // here, so root must already be inside its final window.
  observer->attach(root->window());
  return store;
}
