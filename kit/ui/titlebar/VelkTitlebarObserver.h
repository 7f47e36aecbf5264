// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/titlebar/VelkUnifiedTitlebarMetrics.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// Keeps one window configured and measured while it resizes, enters or leaves full screen,
// becomes active and closes. It never keeps a window alive, and its deferred steps die with
// it and skip a window that is gone.
class VelkTitlebarObserver final : public QObject {
  Q_OBJECT

public:
  explicit VelkTitlebarObserver(QObject *parent = nullptr) : QObject(parent) {}

  VelkUnifiedTitlebarMode mode = VelkUnifiedTitlebarMode::unifiedHeader;
  qreal fullscreenLeading = VelkUnifiedTitlebarMetrics::fullscreenLeadingMargin;
  qreal trafficLightGap = VelkUnifiedTitlebarMetrics::trafficLightGap;
  std::function<void(const VelkUnifiedTitlebarMetrics &)> onMetricsChange;

  // Observes `window` (none: stop observing). The same window again only re-measures.
  void attach(QWidget *window);
  void reportCurrentMetrics();
  // Once per activation after opening: a control other than a text field loses the
  // keyboard focus to the window's focus sink.
  void clearSpuriousInitialFocusIfNeeded();

  QWidget *observedWindow() const { return m_window; }
  std::optional<VelkUnifiedTitlebarMetrics> lastReported() const { return m_lastReported; }
  bool hasClearedInitialFocus() const { return m_hasClearedInitialFocus; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void clearObservers();
  void later(std::function<void()> step);

  QPointer<QWidget> m_window;
  std::optional<VelkUnifiedTitlebarMetrics> m_lastReported;
  bool m_hasClearedInitialFocus = false;
};
