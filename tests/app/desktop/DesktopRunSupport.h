// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Outside programs run by the desktop tests: the installed editor, the freedesktop tools and the
// scripts that drive the built editor on a virtual X server.
namespace DesktopRunSupport {

struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs program to its end; exitCode stays -1 when it crashed or ran past timeoutMs (then it is killed).
ToolRun run(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(), int timeoutMs = 120000);

// Every tool is on the PATH.
bool haveTools(const QStringList &tools);

// A file's text, or empty when it cannot be read.
QString readText(const QString &path);

}
