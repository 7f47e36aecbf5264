// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/VelkSuiteNotifications.h"
#include "kit/suite/commands/VelkSuiteCLIInvocation.h"
#include "kit/suite/commands/VelkSuiteCommandEnvelope.h"
#include "kit/suite/commands/VelkSuiteCommandResult.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

// Asks the user whether an SQL statement may run against a database file; the answer may take
// as long as the user needs. Without one, no statement runs.
using VelkSuiteSQLConsent = std::function<QCoro::Task<bool>(VelkSuiteCLIInvocation invocation)>;

// Runs headless commands through the target application's command-line tool and condenses the
// tool's output into a result with a one-line summary. Never throws; the tool runs on a thread
// of its own, never on the caller's.
namespace VelkSuiteCLIBridge {

// The argument vector of a command, or nothing when its kind has no command-line form or a
// value it needs is missing or unsafe.
std::optional<VelkSuiteCLIInvocation> invocation(const VelkSuiteCommandEnvelope &envelope);

// Nothing when there is no invocation or no tool; otherwise the tool's result. An invocation
// that runs SQL runs only when `consent` agrees; otherwise it is refused with exit code 1.
QCoro::Task<std::optional<VelkSuiteCommandResult>> runCLI(VelkSuiteCommandEnvelope envelope, QStringList extraSearchDirectories,
                                                          double timeoutSeconds, VelkSuiteSQLConsent consent = {},
                                                          VelkSuiteAppEnvironment env = VelkSuiteAppEnvironment::session());

// Runs the application's tool with a vector made by the caller; exit code 127 without a tool.
QCoro::Task<VelkSuiteCommandResult> runRawCLI(VelkSuiteApp app, QStringList arguments, QStringList extraSearchDirectories,
                                              double timeoutSeconds,
                                              VelkSuiteAppEnvironment env = VelkSuiteAppEnvironment::session());

// Runs `executable`, ending it when it runs longer than `timeoutSeconds` (at least 1 s).
QCoro::Task<VelkSuiteCommandResult> runExecutable(QString executable, QStringList arguments, double timeoutSeconds);

// Starts `executable` the same way and forgets it: its result goes nowhere.
void startDetached(QString executable, QStringList arguments, double timeoutSeconds);

// The one line a user sees of a tool's run.
QString extractSummary(const QString &standardOutput, const QString &standardError, const QString &binaryName,
                       std::int32_t exitCode);

// "com.quorvane.suite.datachanged.<lower-cased name>".
QString dataChangedNotificationName(VelkSuiteApp app);
void postDataChanged(VelkSuiteApp app, const VelkSuiteNotifications::Channel &channel = {});

} // namespace VelkSuiteCLIBridge
