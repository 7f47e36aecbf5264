// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkCLIChildProcesses.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VelkCLIChildProcesses {
namespace {

using Clock = std::chrono::steady_clock;

enum class Children { none, running };

// Reaps what has ended, without waiting.
Children reapEnded() {
  for (;;) {
    const pid_t pid = waitpid(-1, nullptr, WNOHANG);
    if (pid > 0 || (pid < 0 && errno == EINTR)) {
      continue;
    }
    return pid == 0 ? Children::running : Children::none;
  }
}

// The children of this process, as every thread's "children" file in /proc lists them.
QList<pid_t> children() {
  QList<pid_t> found;
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile file(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
    if (!file.open(QIODevice::ReadOnly)) {
      continue;
    }
    for (const QByteArray &pid : file.readAll().split(' ')) {
      bool ok = false;
      const pid_t value = pid.trimmed().toInt(&ok);
      if (ok && value > 0) {
        found.append(value);
      }
    }
  }
  return found;
}

void signalChildren(int signal) {
  for (const pid_t pid : children()) {
    kill(pid, signal);
  }
}

}

void adoptOrphans() { prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0); }

void endAll(std::chrono::milliseconds patience) {
  if (reapEnded() == Children::none) {
    return;
  }
  // Asked again each round: a helper whose parent ended comes to this process only then.
  const Clock::time_point deadline = Clock::now() + patience;
  do {
    if (Clock::now() >= deadline) {
      signalChildren(SIGKILL);
      while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
      }
      return;
    }
    signalChildren(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (reapEnded() == Children::running);
}

}
