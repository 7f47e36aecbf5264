// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCLIBridge.h"

#include "kit/Localization/VelkLanguage.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/suite/commands/VelkProcessCancellation.h"
#include "kit/suite/commands/VelkProcessRunner.h"
#include "kit/suite/commands/VelkSuiteCLIArguments.h"
#include "kit/suite/commands/VelkSuiteCLITools.h"

#include <QFileInfo>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QRegularExpression>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace VelkSuiteCLIBridge {

namespace {

QString localized(const QString &en, const QString &tr) { return velkText(en, tr, VelkLanguage::current()); }

// Cancels a run when its time is up, unless it is stopped first.
class Watchdog {
public:
  // The thread begins waiting during construction. It holds `cancellation` by reference and may
  // cancel it until the destructor has joined, so that object must outlive the watchdog.
  Watchdog(VelkProcessCancellation &cancellation, std::chrono::milliseconds limit)
      : m_thread([this, &cancellation, limit] {
          std::unique_lock lock(m_lock);
          // wait_for returns the predicate's value: a spurious wake-up goes back to waiting, and a
          // stop set before the wait began ends it at once. False means the limit passed without a
          // stop.
          if (!m_wake.wait_for(lock, limit, [this] { return m_stopped; }))
            cancellation.cancel();
        }) {}
  Watchdog(const Watchdog &) = delete;
  Watchdog &operator=(const Watchdog &) = delete;
  ~Watchdog() {
    {
      // The flag changes under the lock, so the thread cannot test it, miss the change and then
      // sleep through the notification until the limit.
      const std::lock_guard guard(m_lock);
      m_stopped = true;
    }
    m_wake.notify_all();
    // After the join the thread can no longer touch the members or the cancellation.
    m_thread.join();
  }

private:
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_stopped = false;
  // Declared last because members are initialised in declaration order: the thread uses the lock,
  // the condition and the flag from its first step.
  std::thread m_thread;
};

// At least a second, and never more than a day: an infinite or absurd time-out would not fit
// the clock's arithmetic.
std::chrono::milliseconds timeLimit(double seconds) {
  if (!std::isfinite(seconds) || seconds < 1)
    seconds = seconds > 0 ? 86400 : 1;
  // The cap keeps the product at or below 86400000, well within the cast's range: 45 s gives 45000
  // ms, infinity gives the full day.
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(seconds, 86400.0) * 1000));
}

// Blocks the calling thread until the run is over, so both callers start a separate thread for it.
VelkSuiteCommandResult runBlocking(const QString &executable, const QStringList &arguments, double timeoutSeconds) {
  const QString binaryName = QFileInfo(executable).fileName();
  VelkProcessCancellation cancellation;
  VelkProcessRunner::Request request;
  request.executable = executable;
  request.arguments = arguments;
  // extractSummary parses the output as one JSON document, which a shortened capture would break.
  request.captureFullStdout = true;
  request.cancellation = &cancellation;
  UDFResult<VelkProcessResult, VelkProcessError> run = VelkProcessError::cancelled();
  {
    // The inner scope stops and joins the watchdog as soon as the run returns, while the
    // cancellation it refers to still exists.
    const Watchdog watchdog(cancellation, timeLimit(timeoutSeconds));
    run = VelkProcessRunner::run(request);
  }
  if (!run.ok()) {
    // Without a process result there is no exit code, so -1 takes its place and the description
    // serves as both error output and summary.
    const QString description = run.error().description();
    return {false, -1, QString(), description, VelkSuiteCommandTransport::cli(binaryName), description};
  }
  const QString out = run->stdoutString().trimmed();
  const QString err = run->stderrString().trimmed();
  return {run->exitCode == 0,
          run->exitCode,
          out,
          err,
          VelkSuiteCommandTransport::cli(binaryName),
          extractSummary(out, err, binaryName, run->exitCode)};
}

// A refusal is a full result, not an empty optional, so `execute` returns it instead of falling
// back to the target's mailbox. Only the summary is localized.
VelkSuiteCommandResult consentRefused() {
  return {false,
          1,
          QString(),
          QStringLiteral("The SQL statement was not run: the user did not allow it."),
          VelkSuiteCommandTransport::unavailable(),
          localized(QStringLiteral("The SQL statement was not run without your consent."),
                    QStringLiteral("SQL ifadesi onayınız olmadan çalıştırılmadı."))};
}

// The keys are tried in this order, and a value that is not a string or is empty is passed over:
// {"message": "", "error": "locked"} gives "locked".
std::optional<QString> summaryMember(const QJsonObject &object) {
  for (const char *key : {"summary", "message", "error"}) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString() && !value.toString().isEmpty())
      return value.toString();
  }
  return std::nullopt;
}

} // namespace

std::optional<VelkSuiteCLIInvocation> invocation(const VelkSuiteCommandEnvelope &envelope) {
  return VelkSuiteCLIArguments::invocation(envelope);
}

// An empty optional means that nothing was run and the caller may try another route. The
// parameters are taken by value because the coroutine may outlive the caller's variables while it
// is suspended.
QCoro::Task<std::optional<VelkSuiteCommandResult>> runCLI(VelkSuiteCommandEnvelope envelope, QStringList extraSearchDirectories,
                                                          double timeoutSeconds, VelkSuiteSQLConsent consent,
                                                          VelkSuiteAppEnvironment env) {
  const std::optional<VelkSuiteCLIInvocation> call = invocation(envelope);
  if (!call)
    co_return std::nullopt;
  const std::optional<QString> tool = VelkSuiteCLITools::cliExecutableURL(call->targetApp, extraSearchDirectories, env);
  if (!tool)
    co_return std::nullopt;
  // The tool was looked up first, so the user is not asked about a statement that could not run
  // anyway. An empty `consent` refuses without being called.
  if (call->sqlStatement && (!consent || !co_await consent(*call)))
    co_return consentRefused();
  co_return co_await runExecutable(*tool, call->arguments, timeoutSeconds);
}

QCoro::Task<VelkSuiteCommandResult> runRawCLI(VelkSuiteApp app, QStringList arguments, QStringList extraSearchDirectories,
                                              double timeoutSeconds, VelkSuiteAppEnvironment env) {
  const std::optional<QString> tool = VelkSuiteCLITools::cliExecutableURL(app, extraSearchDirectories, env);
  if (!tool) {
    // 127 is the code shells use for a command that was not found.
    co_return VelkSuiteCommandResult{false,
                                     127,
                                     QString(),
                                     app.rawValue() + QStringLiteral(" CLI binary not found."),
                                     VelkSuiteCommandTransport::unavailable(),
                                     localized(app.rawValue() + QStringLiteral(" CLI is not installed."),
                                               app.rawValue() + QStringLiteral(" CLI aracı kurulu değil."))};
  }
  co_return co_await runExecutable(*tool, arguments, timeoutSeconds);
}

QCoro::Task<VelkSuiteCommandResult> runExecutable(QString executable, QStringList arguments, double timeoutSeconds) {
  // The thread shares ownership of the promise, so it stays valid until `finish` even if the
  // awaiting coroutine is gone by then.
  auto promise = std::make_shared<QPromise<VelkSuiteCommandResult>>();
  QFuture<VelkSuiteCommandResult> future = promise->future();
  promise->start();
  // A thread of its own: the run blocks until the tool ends, which a shared pool must not wait on.
  std::thread([promise, executable, arguments, timeoutSeconds] {
    promise->addResult(runBlocking(executable, arguments, timeoutSeconds));
    // Finishing is what resumes the awaiting coroutine, so the result has to be added before it.
    promise->finish();
  }).detach();
  co_return co_await future;
}

void startDetached(QString executable, QStringList arguments, double timeoutSeconds) {
  // The values are copied into the thread, which may outlive the caller. The time limit still
  // applies, since runBlocking sets up its own watchdog.
  std::thread([executable, arguments, timeoutSeconds] { runBlocking(executable, arguments, timeoutSeconds); }).detach();
}

QString extractSummary(const QString &standardOutput, const QString &standardError, const QString &binaryName,
                       std::int32_t exitCode) {
  const QJsonDocument json = QJsonDocument::fromJson(standardOutput.toUtf8());
  if (json.isObject()) {
    if (std::optional<QString> member = summaryMember(json.object()))
      return *member;
  } else if (json.isArray()) {
    // An array is summed up by its length: [1,2,3] from "vdb" gives "vdb: 3 item(s)".
    return binaryName + QStringLiteral(": ") + QString::number(json.array().size()) + QStringLiteral(" item(s)");
  }
  // Error output is used only for a failed run that wrote some; warnings from a successful run do
  // not displace its normal output.
  const QString &source = exitCode != 0 && !standardError.isEmpty() ? standardError : standardOutput;
  // \R treats a CRLF pair as one break. The pattern is static, so it is compiled once for all
  // runs.
  static const QRegularExpression lineBreak(QStringLiteral("\\R"));
  for (const QString &line : source.split(lineBreak, Qt::SkipEmptyParts)) {
    if (!line.trimmed().isEmpty())
      return line.trimmed();
  }
  // Reached when the chosen text has no visible line: code 3 from "vdb" gives "vdb exited with
  // code 3."
  if (exitCode != 0)
    return binaryName + QStringLiteral(" exited with code ") + QString::number(exitCode) + QLatin1Char('.');
  return binaryName + QStringLiteral(" completed.");
}

QString dataChangedNotificationName(VelkSuiteApp app) {
  return QStringLiteral("com.quorvane.suite.datachanged.") + app.fileStem();
}

void postDataChanged(VelkSuiteApp app, const VelkSuiteNotifications::Channel &channel) {
  VelkSuiteNotifications::post(channel, dataChangedNotificationName(app));
}

} // namespace VelkSuiteCLIBridge
