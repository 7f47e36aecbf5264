// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/suite/commands/CommandsSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Supplies the made-up desktop and the shell scripts that stand in for installed programs. The
// callbacks of the environment hold a pointer to the FakeDesktop, so it must outlive the
// environment and stay where it is; in return they see later changes to its fields. Activating and
// opening start nothing, they only record the request and report success.
VelkSuiteAppEnvironment FakeDesktop::environment() {
  VelkSuiteAppEnvironment env;
  env.homeDirectory = [this] { return home; };
  env.systemApplicationsDirectory = [this] { return home + QStringLiteral("/no-system-entries"); };
  env.runningApplications = [this] { return running; };
  env.activate = [this](const VelkRunningApp &app) {
    activated.append(app.bundleIdentifier.value_or(QString()));
    return true;
  };
  env.open = [this](const QString &path) {
    opened.append(path);
    return true;
  };
  return env;
}

void FakeDesktop::install(VelkSuiteApp app) const {
  const QString folder = home + QStringLiteral("/.local/share/applications");
  QDir().mkpath(folder);
  QFile entry(folder + QLatin1Char('/') + app.desktopEntryName());
  if (entry.open(QIODevice::WriteOnly))
    entry.write("[Desktop Entry]\nType=Application\n");
}

void writeScript(const QString &path, const QByteArray &body) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write("#!/bin/sh\n" + body + "\n");
  // Closing flushes the text, so the script is complete before it is made executable.
  file.close();
  ::chmod(QFile::encodeName(path).constData(), 0755);
}
