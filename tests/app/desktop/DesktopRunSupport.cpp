// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/desktop/DesktopRunSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace DesktopRunSupport {

// Helpers that run a program and capture its output, look up tools and read files. The run blocks
// the caller until the program ends or is killed.
ToolRun run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, int timeoutMs) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  ToolRun result;
  // Also false when the program could not be started, which leaves exitCode at -1.
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    // Waits for the killed process to end before its remaining output is read.
    process.waitForFinished();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
  }
  // After a crash the exit code has no meaning, so -1 replaces it.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  return result;
}

bool haveTools(const QStringList &tools) {
  for (const QString &tool : tools) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      return false;
    }
  }
  return true;
}

QString readText(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}
