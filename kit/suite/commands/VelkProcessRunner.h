// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "kit/suite/commands/VelkProcessError.h"
#include "kit/suite/commands/VelkProcessResult.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class VelkProcessCancellation;

// Starts an executable as a child process and waits for it, blocking the calling thread (run it
// off the GUI thread). Standard input is the null device; both outputs are read as they come,
// so a talkative child never stalls on a full pipe, and only bounded tails are kept. The child
// leads a process group of its own, so that cancelling reaches whatever it started.
namespace VelkProcessRunner {

inline constexpr qsizetype tailLimit = 32768;
// How long a cancelled child's group may take to end after SIGTERM before it gets SIGKILL.
inline constexpr std::chrono::milliseconds terminationGrace{2000};
// How long the pipes are still read once the child has exited: a process it left behind may
// keep them open for ever.
inline constexpr std::chrono::milliseconds drainAfterExit{1000};

struct Request {
  QString executable;
  QStringList arguments;
  std::optional<QString> workingDirectory;
  // Entries that replace or add to the inherited environment; nothing is removed.
  std::optional<QMap<QString, QString>> environment;
  // Keep all of standard output rather than its tail.
  bool captureFullStdout = false;
  VelkProcessCancellation *cancellation = nullptr;
  // Each piece of output text as it arrives, called on the thread that runs the child.
  // Standard error that arrives after the child exited is kept but not reported.
  std::function<void(const QString &)> onOutput;
};

// The child's status and output; `cancelled` when the run was cancelled (before or during it),
// `launchFailed` when the executable could not be started. A non-zero exit is a result.
UDFResult<VelkProcessResult, VelkProcessError> run(const Request &request);

} // namespace VelkProcessRunner
