// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkTitlebarObserver.h"

#include "kit/ui/menu/VelkEditCommand.h"
#include "kit/ui/titlebar/VelkUnifiedTitlebar.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

// Follows one window through an event filter and reports its titlebar metrics when they differ
// from the last report. attach configures the window, measures at once and queues a second pass;
// the filter then queues further measurements and focus steps. Set mode, the two lengths and
// onMetricsChange before attach, which reads them straight away.
void VelkTitlebarObserver::attach(QWidget *window) {
  if (m_window) {
    if (window == nullptr) {
      clearObservers();
      m_window = nullptr;
      m_hasClearedInitialFocus = false;
      return;
    }
    if (window == m_window) {
      reportCurrentMetrics();
      return;
    }
  } else if (window == nullptr) {
    reportCurrentMetrics();
    return;
  }
  clearObservers();
  m_window = window;
  m_hasClearedInitialFocus = false;
  velkConfigureUnifiedTitlebar(window, mode);
  window->installEventFilter(this);
  reportCurrentMetrics();
  later([this] {
    reportCurrentMetrics();
    clearSpuriousInitialFocusIfNeeded();
  });
}

void VelkTitlebarObserver::clearObservers() {
  if (m_window) {
    m_window->removeEventFilter(this);
  }
}

// Runs after the current event; never after this observer is gone.
void VelkTitlebarObserver::later(std::function<void()> step) { QTimer::singleShot(0, this, std::move(step)); }

void VelkTitlebarObserver::reportCurrentMetrics() {
  if (!m_window) {
    return;
  }
  const VelkUnifiedTitlebarMetrics measured = velkMeasureTitlebarMetrics(m_window, fullscreenLeading, trafficLightGap);
  // An empty m_lastReported equals no measurement, so the first one is always reported.
  if (m_lastReported == measured) {
    return;
  }
  m_lastReported = measured;
  if (onMetricsChange) {
    onMetricsChange(measured);
  }
}

void VelkTitlebarObserver::clearSpuriousInitialFocusIfNeeded() {
  // An inactive window leaves the flag false, so a later activation can try again.
  if (m_hasClearedInitialFocus || !m_window || !m_window->isActiveWindow()) {
    return;
  }
  m_hasClearedInitialFocus = true;
  VelkInitialFocusSink *sink = velkInstallInitialFocusSinkIfNeeded(m_window);
  if (sink == nullptr) {
    return;
  }
  QWidget *focus = m_window->focusWidget();
  if (focus == sink || VelkFocusEditDispatcher::isTextInput(focus)) {
    return;
  }
  sink->setFocus(Qt::OtherFocusReason);
}

bool VelkTitlebarObserver::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_window) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      // The filter runs before the window handles the event, so measuring waits until that is
      // done.
      later([this] { reportCurrentMetrics(); });
      break;
    case QEvent::ActivationChange:
      later([this] { clearSpuriousInitialFocusIfNeeded(); });
      break;
    case QEvent::Close:
      // A close can be refused. Only a window that is hidden or gone by then gets its flag reset,
      // so the next opening clears the focus again.
      later([this] {
        if (!m_window || !m_window->isVisible()) {
          m_hasClearedInitialFocus = false;
        }
      });
      break;
    default:
      break;
    }
  }
  return QObject::eventFilter(watched, event);
}
