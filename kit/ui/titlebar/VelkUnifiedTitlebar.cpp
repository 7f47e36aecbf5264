// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkUnifiedTitlebar.h"

#include <QKeyEvent>

// Gives a window a hidden place for the keyboard focus and works out its titlebar metrics.
// Configuring only makes sure that the sink exists; callers move the focus to it, and a plain Tab
// moves it on. Measuring reads nothing from the window but its full-screen state.
VelkInitialFocusSink::VelkInitialFocusSink(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus); // focusable, yet never reached with Tab
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(0, 0);
}

void VelkInitialFocusSink::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
    // The first control after the sink in the window's Tab chain.
    for (QWidget *next = nextInFocusChain(); next != nullptr && next != this; next = next->nextInFocusChain()) {
      if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isVisibleTo(window()) && next->isEnabled()) {
        next->setFocus(Qt::TabFocusReason);
        break;
      }
    }
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void velkConfigureUnifiedTitlebar(QWidget *window, VelkUnifiedTitlebarMode) { velkInstallInitialFocusSinkIfNeeded(window); }

VelkInitialFocusSink *velkInstallInitialFocusSinkIfNeeded(QWidget *window) {
  if (window == nullptr) {
    return nullptr;
  }
  // Only direct children count, so a sink deeper in the tree is not mistaken for this window's
  // own.
  if (auto *sink = window->findChild<VelkInitialFocusSink *>(QString(), Qt::FindDirectChildrenOnly)) {
    return sink;
  }
  auto *sink = new VelkInitialFocusSink(window);
  sink->move(0, 0);
  // A child added to a window already on screen stays hidden until shown, and a hidden widget
  // cannot take the focus.
  sink->show();
  return sink;
}

VelkUnifiedTitlebarMetrics velkMeasureTitlebarMetrics(const QWidget *window, qreal fullscreenLeading, qreal gap) {
  const bool fullScreen = window != nullptr && window->isFullScreen();
  // Passing true selects the full-screen branch in every state, where the zeros and gap go unused:
  // a leading margin of 16 gives 16, 26, 0, 16. The real state is filled in below.
  VelkUnifiedTitlebarMetrics metrics = VelkUnifiedTitlebarMetrics::calculate(
      0, 0, 0, true, fullscreenLeading, gap, VelkUnifiedTitlebarMetrics::sidebarTrafficLightVerticalGap);
  metrics.isFullScreen = fullScreen;
  return metrics;
}
