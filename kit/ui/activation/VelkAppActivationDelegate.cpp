// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/activation/VelkAppActivationDelegate.h"

#include "kit/foundation/VelkAppLogger.h"

#include <QApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

// Logs the launch of a single-window application and brings its window forward, at once on a
// reopen or after a short delay at launch. When a reopen finds no visible window, the delegate
// only emits a signal on this process-wide notifier; showing a window is up to whoever is
// connected. No window pointer is kept: studioWindow searches the top-level windows afresh on each
// use.
VelkWindowActivationNotifier &VelkWindowActivationNotifier::shared() {
  static VelkWindowActivationNotifier notifier;
  return notifier;
}

QString VelkAppActivationDelegate::applicationName() {
  QString name = QGuiApplication::applicationDisplayName();
  if (name.isEmpty()) {
    name = QCoreApplication::applicationName();
  }
  if (name.isEmpty()) {
    name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  }
  return name;
}

QString VelkAppActivationDelegate::launchMessage(const QString &appName, const VelkAppVersion &version,
                                                 const QString &systemVersion) {
  // Version 1.2, build 34 on kernel 6.1 reads "Name v1.2 (34) launched (Linux 6.1)".
  return appName + QStringLiteral(" v") + version.shortVersion + QStringLiteral(" (") + version.buildNumber +
         QStringLiteral(") launched (Linux ") + systemVersion + QStringLiteral(")");
}

void VelkAppActivationDelegate::applicationDidFinishLaunching() {
  // One name serves both to pick the logger and to open the message.
  const QString name = applicationName();
  VelkAppLogger::shared(name)->info(launchMessage(name, VelkAppVersion::current(), QSysInfo::kernelVersion()),
                                    QStringLiteral("lifecycle"));
  // The timer goes with this delegate, and the window is looked up when it fires, so a
  // window closed meanwhile is never touched.
  QTimer::singleShot(activationDelayMs, this, [] { bringStudioWindowToFront(); });
}

bool VelkAppActivationDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
  if (hasVisibleWindows) {
    bringStudioWindowToFront();
  } else {
    Q_EMIT VelkWindowActivationNotifier::shared().reopenStudioWindow();
  }
  // True in both cases, even when nothing is connected to the signal.
  return true;
}

QWidget *VelkAppActivationDelegate::studioWindow() {
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    // The type is compared whole: dialogs and tool windows contain the Qt::Window bit too, so a
    // flag test would let them in. Hidden windows are passed over unless minimized.
    if (widget->windowType() == Qt::Window && (widget->isVisible() || widget->isMinimized())) {
      return widget;
    }
  }
  return nullptr;
}

void VelkAppActivationDelegate::bringStudioWindowToFront() {
  QWidget *window = studioWindow();
  if (window == nullptr) {
    return;
  }
  // Raising does not restore a minimized window, so this comes first.
  if (window->isMinimized()) {
    window->showNormal();
  }
  window->raise();
  window->activateWindow();
}
