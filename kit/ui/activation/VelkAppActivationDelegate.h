// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkAppVersion.h"
#include "kit/ui/activation/VelkApplicationDelegate.h"

#include <QObject>

class QWidget;

// Tells a single-window application to show its main window again (a start while it runs
// with no window on screen). Nothing is posted with it.
class VelkWindowActivationNotifier final : public QObject {
  Q_OBJECT

public:
  static VelkWindowActivationNotifier &shared();
  static QString reopenStudioWindowName() { return QStringLiteral("com.quorvane.reopenStudioWindow"); }

Q_SIGNALS:
  void reopenStudioWindow();

private:
  VelkWindowActivationNotifier() = default;
};

// A ready-made delegate for a single-window application: it logs the launch, then a moment
// later brings the main window to the front; on a reopen it fronts the main window or asks
// the application to show it again.
class VelkAppActivationDelegate final : public QObject, public VelkApplicationDelegate {
  Q_OBJECT

public:
  static constexpr int activationDelayMs = 100;

  explicit VelkAppActivationDelegate(QObject *parent = nullptr) : QObject(parent) {}

  void applicationDidFinishLaunching() override;
  bool applicationShouldHandleReopen(bool hasVisibleWindows) override;

  // The first top-level window that can be the main window (panels, tool windows and
  // dialogs cannot); restored when minimized, raised and activated.
  static void bringStudioWindowToFront();
  static QWidget *studioWindow();
  // The display name, else the application name, else the program's file name.
  static QString applicationName();
  static QString launchMessage(const QString &appName, const VelkAppVersion &version, const QString &systemVersion);
};
