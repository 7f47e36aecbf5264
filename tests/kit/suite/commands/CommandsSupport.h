// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A desktop that the tests make up: a home folder of their own, a fixed list of running
// programs, and a record of what was activated and started.
struct FakeDesktop {
  QString home;
  QList<VelkRunningApp> running;
  QStringList activated;
  QStringList opened;

  VelkSuiteAppEnvironment environment();
  // Installs a desktop entry for `app` in the home folder.
  void install(VelkSuiteApp app) const;
  void run(VelkSuiteApp app) { running.append(VelkRunningApp{app.bundleIdentifier(), std::nullopt}); }
};

// Writes an executable shell script.
void writeScript(const QString &path, const QByteArray &body);
