// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A finished child process: its status and the output kept of it.
struct VelkProcessResult {
  // The exit code, or the number of the signal that ended the child.
  std::int32_t exitCode = 0;
  // All of standard output, or its last 32768 bytes (see VelkProcessRunner).
  QByteArray standardOutput;
  // The last 32768 bytes of standard error.
  QByteArray standardError;

  // The bytes as UTF-8; invalid sequences become U+FFFD rather than losing the text.
  QString stdoutString() const;
  QString stderrString() const;
};
