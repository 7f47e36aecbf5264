// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkFloatingPanelController.h"

#include "kit/ui/panels/VelkFloatingPanel.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cmath>

// Keeps one panel, built at the first show and reused, and fills it with new content each time.
// show() sets the content and size, places the panel, then shows and activates it. Escape calls
// hide() directly, while a deactivation comes through the event filter to windowDidResignKey(),
// which may hide it too. Both ways end in the dismiss callback, and m_hiding keeps the
// deactivation caused by hide() from counting again.
VelkFloatingPanelController::VelkFloatingPanelController(QSize size, bool dismissOnResignKey, std::function<void()> onDismiss,
                                                         QObject *parent)
    : QObject(parent), m_size(size), m_dismissOnResignKey(dismissOnResignKey), m_onDismiss(std::move(onDismiss)) {}

VelkFloatingPanelController::~VelkFloatingPanelController() = default;

bool VelkFloatingPanelController::isVisible() const { return m_panel && m_panel->isVisible(); }

VelkFloatingPanel &VelkFloatingPanelController::ensurePanel() {
  if (!m_panel) {
    m_panel = std::make_unique<VelkFloatingPanel>();
    m_panel->resize(m_size);
    m_panel->installEventFilter(this);
    // The guarded pointer turns Escape into nothing once the controller is gone.
    m_panel->onEscapePressed = [controller = QPointer<VelkFloatingPanelController>(this)] {
      if (controller) {
        controller->hide();
      }
    };
  }
  return *m_panel;
}

void VelkFloatingPanelController::show(bool centeredOnActiveScreen, std::optional<QRect> anchorFrame,
                                       const ContentBuilder &content) {
  VelkFloatingPanel &panel = ensurePanel();
  // Without a builder the panel is emptied; the old content is deleted either way.
  panel.setContent(content ? content() : nullptr);
  panel.resize(m_size);
  place(centeredOnActiveScreen, anchorFrame);
  panel.show();
  panel.raise();
  panel.activateWindow();
}

void VelkFloatingPanelController::place(bool centeredOnActiveScreen, const std::optional<QRect> &anchorFrame) {
  if (anchorFrame) {
    m_panel->move(anchorFrame->topLeft());
    return;
  }
  if (!centeredOnActiveScreen) {
    return;
  }
  // screenAt gives null when the pointer lies on no screen, hence the fallbacks.
  QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  if (screen == nullptr && !QGuiApplication::screens().isEmpty()) {
    screen = QGuiApplication::screens().constFirst();
  }
  if (screen == nullptr) {
    return;
  }
  const QPointF origin = velkCenteredPanelOrigin(QRectF(screen->availableGeometry()), QSizeF(m_size));
  // Centring can give half points, such as 300.5, which lround takes to 301.
  m_panel->move(static_cast<int>(std::lround(origin.x())), static_cast<int>(std::lround(origin.y())));
}

void VelkFloatingPanelController::toggle(bool centeredOnActiveScreen, std::optional<QRect> anchorFrame,
                                         const ContentBuilder &content) {
  if (isVisible()) {
    hide();
  } else {
    show(centeredOnActiveScreen, anchorFrame, content);
  }
}

void VelkFloatingPanelController::hide() {
  if (m_panel) {
    // Hiding the active panel deactivates it on the spot; that is not a second dismissal.
    m_hiding = true;
    m_panel->hide();
    m_hiding = false;
  }
  // Runs even when no panel was built or it was already hidden.
  if (m_onDismiss) {
    m_onDismiss();
  }
}

void VelkFloatingPanelController::windowDidResignKey() {
  if (m_dismissOnResignKey && !m_hiding && isVisible()) {
    hide();
  }
}

bool VelkFloatingPanelController::eventFilter(QObject *watched, QEvent *event) {
  if (m_panel && watched == m_panel.get() && event->type() == QEvent::WindowDeactivate) {
    windowDidResignKey();
  }
  // Passed on, so the panel still gets the event itself.
  return QObject::eventFilter(watched, event);
}
