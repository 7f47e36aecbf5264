// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCommandBus.h"

#include "kit/Localization/VelkLanguage.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/suite/VelkSuiteDate.h"
#include "kit/suite/VelkSuiteFiles.h"
#include "kit/suite/VelkSuiteTelemetryBus.h"
#include "kit/suite/commands/VelkSuiteCLITools.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <chrono>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString localized(const QString &en, const QString &tr) { return velkText(en, tr, VelkLanguage::current()); }

// Exit code 0 here means that the command was handed over or the target was started; it says
// nothing about what the target then did with it.
VelkSuiteCommandResult delivered(VelkSuiteCommandTransport transport, QString summary) {
  return {true, 0, QString(), QString(), std::move(transport), std::move(summary)};
}

VelkSuiteCommandResult notInstalled(VelkSuiteApp app) {
  const QString name = app.rawValue();
  return {false,
          1,
          QString(),
          name + QStringLiteral(" is not installed or unavailable."),
          VelkSuiteCommandTransport::unavailable(),
          localized(name + QStringLiteral(" is not installed."), name + QStringLiteral(" kurulu değil."))};
}

VelkSuiteCommandResult invalidTargetProcess() {
  return {false,
          2,
          QString(),
          QStringLiteral("Invalid target PID."),
          VelkSuiteCommandTransport::unavailable(),
          localized(QStringLiteral("Invalid target process ID."), QStringLiteral("Geçersiz hedef süreç kimliği."))};
}

// `launchIfNeeded` and `bringToFront` are not passed on: they steer the sender's delivery and are
// unknown to the receiver.
VelkSuiteCommandEnvelope envelopeOf(const VelkSuiteCommandBus::Command &command) {
  return VelkSuiteCommandEnvelope::make(command.kind, command.from, command.to, command.targetPID, command.targetName,
                                        command.payload);
}

// An overlay never pulls its application to the front.
bool effectiveBringToFront(VelkSuiteCommandKind kind, bool bringToFront) {
  return bringToFront && kind.executionStyle() == VelkSuiteCommandExecutionStyle::openUI;
}

} // namespace

// The reader is set here so that a default environment can consume commands; calling an empty
// std::function would throw. `sqlConsent` stays empty, so SQL statements are refused by the tool
// path until someone supplies it.
VelkSuiteCommandBusEnvironment::VelkSuiteCommandBusEnvironment()
    : readCommandFile([](const QString &path, qint64 maxBytes) { return VelkSuiteFiles::readOwnedFile(path, maxBytes); }) {}

// The listener ----------------------------------------------------------------------------

VelkSuiteCommandListener::VelkSuiteCommandListener(const VelkSuiteCommandBus &bus, VelkSuiteApp app, Handler handler)
    : m_bus(std::make_unique<VelkSuiteCommandBus>(bus)), m_app(app), m_handler(std::move(handler)),
      m_startupCheck(new QTimer(this)) {
  // The timer is a child of the listener, so it moves to the application's thread together with
  // it.
  if (QCoreApplication::instance() != nullptr)
    moveToThread(QCoreApplication::instance()->thread());
  // The notification is only a signal and its text is ignored; the command itself is read from the
  // mailbox. The callback captures `this`, so the observer must not outlive the listener.
  m_doorbell = std::make_unique<VelkSuiteNotificationObserver>(
      bus.environment().notifications, VelkSuiteCommandBus::notificationName(app), [this](const QString &) { takePending(); });
  // Picks up a command written before anyone listened, such as one whose sender then started
  // this application.
  m_startupCheck->setSingleShot(true);
  connect(m_startupCheck, &QTimer::timeout, this, &VelkSuiteCommandListener::takePending);
  m_startupCheck->start(std::chrono::milliseconds(350));
}

// Defined here because the header only forward-declares the bus, and unique_ptr needs the complete
// type to delete it. Members go in reverse order, so the doorbell is released before the handler
// and the bus that its callback uses.
VelkSuiteCommandListener::~VelkSuiteCommandListener() = default;

// A single-shot timer becomes inactive when it fires.
bool VelkSuiteCommandListener::hasRunStartupCheck() const { return !m_startupCheck->isActive(); }

// Takes at most one command per call. The doorbell and the start-up check may both arrive for the
// same command; the second finds no file and returns.
void VelkSuiteCommandListener::takePending() {
  const std::optional<VelkSuiteCommandEnvelope> envelope = m_bus->consumePendingCommand(
      m_app, QDateTime::currentDateTimeUtc(), VelkSuiteCommandBus::listenerMaxAgeSeconds);
  if (!envelope)
    return;
  // The command has already been removed from the mailbox, so one dropped here is not offered
  // again.
  if (envelope->targetPID &&
      !VelkSuiteUntrustedValues::isAcceptableTargetPID(*envelope->targetPID, ::getpid(), m_bus->environment().processOwner))
    return;
  // The file is gone before the handler runs, so a handler that crashes does not meet the same
  // command at the next start.
  m_handler(*envelope);
}

// The mailbox -----------------------------------------------------------------------------

VelkSuiteCommandBus::VelkSuiteCommandBus(std::optional<QString> baseDirectory, VelkSuiteCommandBusEnvironment environment)
    : m_commandsDirectory(baseDirectory.value_or(VelkSuiteTelemetryBus::defaultDirectory()) + QStringLiteral("/Commands")),
      m_environment(std::move(environment)) {}

VelkSuiteCommandBus &VelkSuiteCommandBus::shared() {
  // Created on first use with the default folder and environment, and therefore without a consent
  // callback.
  static VelkSuiteCommandBus bus;
  return bus;
}

QString VelkSuiteCommandBus::commandFilePath(VelkSuiteApp app) const {
  return m_commandsDirectory + QLatin1Char('/') + app.fileStem() + QStringLiteral("-cmd.json");
}

QString VelkSuiteCommandBus::notificationName(VelkSuiteApp app) {
  return QStringLiteral("com.quorvane.suite.command.") + app.fileStem();
}

// A new command overwrites one that the target has not taken yet. True means that the file was
// written, not that anyone has read it.
bool VelkSuiteCommandBus::enqueue(const VelkSuiteCommandEnvelope &envelope) const {
  const QByteArray bytes = envelope.toJson();
  // The reader applies the same size limit, so a larger command would be written but could not be
  // read. The folder is created here; the reading side merely checks it.
  if (bytes.size() > maxCommandFileBytes || !VelkSuiteFiles::ensurePrivateDirectory(m_commandsDirectory))
    return false;
  return VelkSuiteFiles::writeAtomically(commandFilePath(envelope.targetApp), bytes);
}

bool VelkSuiteCommandBus::commandsDirectoryIsPrivate() const {
  struct stat st {};
  const QByteArray native = QFile::encodeName(m_commandsDirectory);
  // lstat does not follow a link, so a link to a directory fails the test. No group or other bits
  // may be set: mode 0700 passes, while 0750 & 077 leaves 050 and fails. A folder that does not
  // exist fails too and reads as an empty mailbox.
  return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

namespace {

// Peeking and consuming share these checks, so they judge a command alike. Unreadable bytes,
// malformed JSON and a wrong target all give the same empty answer.
std::optional<VelkSuiteCommandEnvelope> acceptable(const std::optional<QByteArray> &bytes, VelkSuiteApp app, const QDateTime &now,
                                                   double maxAgeSeconds) {
  if (!bytes)
    return std::nullopt;
  std::optional<VelkSuiteCommandEnvelope> envelope = VelkSuiteCommandEnvelope::fromJson(*bytes);
  // The envelope must name the target itself; lying under the target's file name is not enough. An
  // age equal to the limit still passes.
  if (!envelope || envelope->targetApp != app || VelkSuiteDate::secondsBetween(envelope->timestamp, now) > maxAgeSeconds)
    return std::nullopt;
  return envelope;
}

} // namespace

std::optional<VelkSuiteCommandEnvelope> VelkSuiteCommandBus::peekPendingCommand(VelkSuiteApp app, const QDateTime &now,
                                                                                double maxAgeSeconds) const {
  if (!commandsDirectoryIsPrivate())
    return std::nullopt;
  // The file stays in place, so a later consume may find a different command if a sender has
  // replaced it in between.
  return acceptable(m_environment.readCommandFile(commandFilePath(app), maxCommandFileBytes), app, now, maxAgeSeconds);
}

std::optional<VelkSuiteCommandEnvelope> VelkSuiteCommandBus::consumePendingCommand(VelkSuiteApp app, const QDateTime &now,
                                                                                   double maxAgeSeconds) const {
  // A folder that others can write to could hold anyone's commands.
  if (!commandsDirectoryIsPrivate())
    return std::nullopt;
  // The process ID and 64 random bits keep claims apart, between processes and between calls. The
  // name stays in the same folder because rename is atomic only within one file system.
  const QString claimed = m_commandsDirectory + QStringLiteral("/.") + app.fileStem() + QStringLiteral("-cmd.claimed-") +
                          QString::number(::getpid()) + QLatin1Char('-') +
                          QString::number(QRandomGenerator::system()->generate64(), 16);
  // This fails in the ordinary case of an empty mailbox. When two processes compete for one
  // command, a single rename succeeds and the other finds nothing.
  if (::rename(QFile::encodeName(commandFilePath(app)).constData(), QFile::encodeName(claimed).constData()) != 0)
    return std::nullopt;
  // Reads the claimed name, since the original path may by now hold a newer command.
  const std::optional<QByteArray> bytes = m_environment.readCommandFile(claimed, maxCommandFileBytes);
  VelkSuiteFiles::removeFile(claimed);
  return acceptable(bytes, app, now, maxAgeSeconds);
}

std::unique_ptr<VelkSuiteCommandListener> VelkSuiteCommandBus::startListening(VelkSuiteApp app,
                                                                              VelkSuiteCommandListener::Handler handler) const {
  // The listener makes its own copy of the bus, so it keeps working after this bus is destroyed.
  return std::make_unique<VelkSuiteCommandListener>(*this, app, std::move(handler));
}

std::unique_ptr<VelkSuiteNotificationObserver> VelkSuiteCommandBus::observeDataChanged(VelkSuiteApp app,
                                                                                       std::function<void()> handler) const {
  // The name comes from the same function that postDataChanged uses, so the two sides cannot drift
  // apart.
  return std::make_unique<VelkSuiteNotificationObserver>(m_environment.notifications,
                                                         VelkSuiteCLIBridge::dataChangedNotificationName(app),
                                                         [handler = std::move(handler)](const QString &) { handler(); });
}

// The dispatcher ---------------------------------------------------------------------------

bool VelkSuiteCommandBus::isAcceptableSenderPID(const std::optional<std::int32_t> &pid) const {
  if (!pid)
    return true;
  // The receiver is another process; here only what any sender can know is checked.
  const std::optional<uid_t> owner = *pid > 1 ? m_environment.processOwner(*pid) : std::nullopt;
  return owner && *owner == ::geteuid();
}

// Callers ignore the result: the command is already in the mailbox, where a later doorbell or a
// start-up check can still find it while it is fresh enough.
bool VelkSuiteCommandBus::ringDoorbell(VelkSuiteApp app) const {
  return VelkSuiteNotifications::post(m_environment.notifications, notificationName(app));
}

std::optional<VelkSuiteCommandTransport> VelkSuiteCommandBus::deliverToWindow(const VelkSuiteCommandEnvelope &envelope,
                                                                              bool launchIfNeeded, bool bringToFront) const {
  const VelkSuiteApp target = envelope.targetApp;
  const bool toFront = effectiveBringToFront(envelope.kind, bringToFront);
  if (target.isRunning(m_environment.apps)) {
    // The file must be in place before the bell rings, or the target would look into an empty
    // mailbox.
    if (!enqueue(envelope))
      return std::nullopt;
    ringDoorbell(target);
    // The target is already running, so this launch serves to bring its window forward.
    if (toFront)
      target.launch(m_environment.apps);
    return VelkSuiteCommandTransport::liveDaemonSilentIPC();
  }
  // Enqueueing comes last in the condition, so no command is left behind for a target that may not
  // be started or is not installed.
  if (!launchIfNeeded || !target.isInstalled(m_environment.apps) || !enqueue(envelope))
    return std::nullopt;
  const std::optional<QString> entry = target.installedURL(m_environment.apps);
  if (!entry)
    return std::nullopt;
  // The started application finds the command in its start-up check.
  m_environment.apps.open(*entry);
  return VelkSuiteCommandTransport::guiLaunch();
}

// For headless commands true means that a tool was started or the file was written; the outcome of
// the run is not known. `launchIfNeeded` has no effect on them.
bool VelkSuiteCommandBus::send(const Command &command) const {
  if (!isAcceptableSenderPID(command.targetPID))
    return false;
  const VelkSuiteCommandEnvelope envelope = envelopeOf(command);
  if (!command.kind.isHeadlessFeature())
    return deliverToWindow(envelope, command.launchIfNeeded, command.bringToFront).has_value();
  // A statement cannot wait for the user's answer here; the running target asks instead.
  const std::optional<VelkSuiteCLIInvocation> call = VelkSuiteCLIBridge::invocation(envelope);
  // A command that has no command-line form, carries a statement or lacks an installed tool goes
  // on to the mailbox below.
  if (call && !call->sqlStatement) {
    if (const std::optional<QString> tool = VelkSuiteCLITools::cliExecutableURL(call->targetApp, {}, m_environment.apps)) {
      // The tool gets 45 seconds, then its watchdog cancels it.
      VelkSuiteCLIBridge::startDetached(*tool, call->arguments, 45);
      return true;
    }
  }
  // This path does not start the target, so a command for one that is not running fails without
  // leaving a file.
  if (!command.to.isRunning(m_environment.apps) || !enqueue(envelope))
    return false;
  ringDoorbell(command.to);
  return true;
}

// Tries the routes in turn: the window for commands that are not headless, otherwise the tool and
// then the mailbox of a running target. `command` is taken by value so that it survives
// suspension.
QCoro::Task<VelkSuiteCommandResult> VelkSuiteCommandBus::execute(Command command, QStringList extraCLISearchDirectories,
                                                                 double timeoutSeconds) const {
  if (!isAcceptableSenderPID(command.targetPID))
    co_return invalidTargetProcess();
  const VelkSuiteCommandEnvelope envelope = envelopeOf(command);
  const QString name = command.to.rawValue();
  const QString kind = command.kind.rawValue();
  if (!command.kind.isHeadlessFeature()) {
    const std::optional<VelkSuiteCommandTransport> transport = deliverToWindow(envelope, command.launchIfNeeded,
                                                                               command.bringToFront);
    if (!transport)
      co_return notInstalled(command.to);
    co_return delivered(*transport,
                        localized(QStringLiteral("Dispatched ") + kind + QStringLiteral(" to ") + name + QLatin1Char('.'),
                                  name + QStringLiteral(" uygulamasına iletildi.")));
  }
  // Copies: the bus may be gone when the tool has finished.
  const VelkSuiteCommandBus bus = *this;
  // From this await on, only `bus` and local values may be used, because `this` may no longer
  // exist.
  std::optional<VelkSuiteCommandResult> viaTool = co_await VelkSuiteCLIBridge::runCLI(
      envelope, extraCLISearchDirectories, timeoutSeconds, bus.m_environment.sqlConsent, bus.m_environment.apps);
  // Any result ends the search, including a failed run or a refused statement; only an empty
  // optional, where nothing ran, leads on to the mailbox.
  if (viaTool)
    co_return *viaTool;
  // Asked after the await, so the answer reflects the present state and not the one at the call.
  if (!command.to.isRunning(bus.m_environment.apps)) {
    co_return VelkSuiteCommandResult{false,
                                     127,
                                     QString(),
                                     name + QStringLiteral(" CLI is unavailable and ") + name +
                                         QStringLiteral(" is not running."),
                                     VelkSuiteCommandTransport::unavailable(),
                                     localized(name + QStringLiteral(" CLI not found and app is not running in background."),
                                               name + QStringLiteral(" CLI bulunamadı ve arka planda çalışmıyor."))};
  }
  if (!bus.enqueue(envelope)) {
    co_return VelkSuiteCommandResult{false,
                                     1,
                                     QString(),
                                     QStringLiteral("Failed to enqueue silent IPC command."),
                                     VelkSuiteCommandTransport::liveDaemonSilentIPC(),
                                     localized(QStringLiteral("Failed to send command to ") + name + QLatin1Char('.'),
                                               name + QStringLiteral(" uygulamasına komut gönderilemedi."))};
  }
  bus.ringDoorbell(command.to);
  // The mailbox has no way back, so the result holds no output from the target, only the news that
  // the command was left for it.
  co_return delivered(
      VelkSuiteCommandTransport::liveDaemonSilentIPC(),
      localized(QStringLiteral("Sent ") + kind + QStringLiteral(" silently to running ") + name + QLatin1Char('.'),
                name + QStringLiteral(" arka plan işlemine sessizce iletildi.")));
}
