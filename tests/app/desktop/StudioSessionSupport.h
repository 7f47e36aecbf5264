// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "tests/app/desktop/DesktopRunSupport.h"
#include "tests/support/XvfbServer.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One driven run of the built editor: a private X server, a temporary home for its settings and
// log, and a driver script of this folder (studio_driver.py) run on a private session bus with
// the accessibility bus switched on.
class StudioSession {
public:
  StudioSession();

  // Why this machine cannot drive the editor (no X server, no xdotool or xclip, no AT-SPI for Python),
  // or empty when it can.
  const QString &missing() const { return m_missing; }
  QString home() const { return m_home.path(); }
  QString dataHome() const { return m_home.path() + QStringLiteral("/data"); }
  QString program() const;
  QString velkudf() const;
  // The editor's log as one text.
  QString log() const;

  // Runs script (a file of this folder) with arguments; exit status 77 means the accessibility
  // bus could not be switched on. A failing step leaves a picture of the screen in
  // build/screenshots/<script's name>-failure.png where ImageMagick is installed.
  DesktopRunSupport::ToolRun drive(const QString &script, const QStringList &arguments, int timeoutMs);

  static constexpr int kNoAccessibilityBus = 77;

  // What a driver reported it saw, from its "shown: KEY=VALUE" lines.
  static QMap<QString, QString> shown(const QString &driverOutput);

private:
  QTemporaryDir m_home;
  XvfbServer m_xvfb;
  QString m_python;
  QString m_missing;
};
