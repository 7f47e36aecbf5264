// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/XvfbServer.h"

#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Xvfb writes its display number and a line feed to this descriptor once it accepts clients.
QByteArray readDisplayNumber(int fd) {
  QByteArray number;
  constexpr int timeoutMs = 10000;
  while (!number.endsWith('\n')) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) {
      return {};
    }
    char buffer[16];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
      return {};
    }
    number.append(buffer, got);
  }
  return number.trimmed();
}

}

bool XvfbServer::start(int width, int height) {
  const QByteArray program = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).toLocal8Bit();
  if (program.isEmpty()) {
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    return false;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const QByteArray fdText = QByteArray::number(fds[1]);
  const QByteArray screen = QByteArray::number(width) + 'x' + QByteArray::number(height) + "x24";
  // -noreset: by default the server resets when its last client leaves, and a client that
  // connects during the reset can be refused; the helpers started before the program under test
  // (the accessibility bus) connect and leave just before it starts.
  const char *arguments[] = {program.constData(), "-displayfd", fdText.constData(), "-nolisten", "tcp", "-noreset",
                             "-screen",           "0",          screen.constData(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&m_pid, program.constData(), &actions, nullptr, const_cast<char *const *>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    m_pid = -1;
    close(fds[0]);
    return false;
  }
  const QByteArray number = readDisplayNumber(fds[0]);
  close(fds[0]);
  if (number.isEmpty()) {
    return false;
  }
  m_display = ':' + number;
  return true;
}

XvfbServer::~XvfbServer() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
}
