// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/VelkSuiteNotifications.h"
#include "kit/suite/commands/VelkSuiteCLIBridge.h"
#include "kit/suite/commands/VelkSuiteCommandEnvelope.h"
#include "kit/suite/commands/VelkSuiteCommandResult.h"
#include "kit/suite/commands/VelkSuiteUntrustedValues.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// What the bus asks of the system; tests replace parts.
struct VelkSuiteCommandBusEnvironment {
  VelkSuiteNotifications::Channel notifications;
  VelkSuiteAppEnvironment apps = VelkSuiteAppEnvironment::session();
  VelkSuiteUntrustedValues::ProcessOwnerLookup processOwner = VelkSuiteUntrustedValues::processOwner;
  // Reads a claimed command file: a regular file of this user, not reached through a link,
  // of at most `maxBytes`.
  std::function<std::optional<QByteArray>(const QString &path, qint64 maxBytes)> readCommandFile;
  // Asks the user before a command runs an SQL statement; without it none runs.
  VelkSuiteSQLConsent sqlConsent;

  VelkSuiteCommandBusEnvironment();
};

class VelkSuiteCommandBus;

// A target's listener, the token `startListening` returns: destroying it stops listening.
class VelkSuiteCommandListener final : public QObject {
  Q_OBJECT
public:
  using Handler = std::function<void(const VelkSuiteCommandEnvelope &)>;
  VelkSuiteCommandListener(const VelkSuiteCommandBus &bus, VelkSuiteApp app, Handler handler);
  ~VelkSuiteCommandListener() override;

  // Whether the one look for a command written before listening has happened.
  bool hasRunStartupCheck() const;

private:
  void takePending();

  std::unique_ptr<VelkSuiteCommandBus> m_bus;
  VelkSuiteApp m_app;
  Handler m_handler;
  std::unique_ptr<VelkSuiteNotificationObserver> m_doorbell;
  QTimer *m_startupCheck;
};

// Delivers commands between the suite's applications. A command travels as the target's one
// command file in the suite's private folder (a single-slot mailbox) and a doorbell
// notification, or through the target's command-line tool, or by starting the target.
// Holds no state but its folder and environment; every file error is swallowed.
class VelkSuiteCommandBus final {
public:
  // Listeners drop commands older (or further in the future) than this.
  static constexpr double listenerMaxAgeSeconds = 25;
  // No envelope comes near this; a larger command file is not read.
  static constexpr qint64 maxCommandFileBytes = 64 * 1024;

  explicit VelkSuiteCommandBus(std::optional<QString> baseDirectory = std::nullopt,
                               VelkSuiteCommandBusEnvironment environment = {});
  static VelkSuiteCommandBus &shared();

  const QString &commandsDirectory() const { return m_commandsDirectory; }
  const VelkSuiteCommandBusEnvironment &environment() const { return m_environment; }
  QString commandFilePath(VelkSuiteApp app) const;
  // "com.quorvane.suite.command.<lower-cased name>".
  static QString notificationName(VelkSuiteApp app);

  // Replaces the target's command file atomically; posts nothing.
  bool enqueue(const VelkSuiteCommandEnvelope &envelope) const;
  std::optional<VelkSuiteCommandEnvelope> peekPendingCommand(VelkSuiteApp app, const QDateTime &now, double maxAgeSeconds) const;
  // Claims the file by moving it to a private name first, so a command written meanwhile stays
  // for the next doorbell; the claimed file is removed whatever it held.
  std::optional<VelkSuiteCommandEnvelope> consumePendingCommand(VelkSuiteApp app, const QDateTime &now,
                                                                double maxAgeSeconds) const;

  // The receiving side: consumes on each doorbell from this user's processes and once shortly
  // after starting; the handler runs on the main thread. A command naming a process that is
  // not the user's, or this process itself, is dropped.
  std::unique_ptr<VelkSuiteCommandListener> startListening(VelkSuiteApp app, VelkSuiteCommandListener::Handler handler) const;
  std::unique_ptr<VelkSuiteNotificationObserver> observeDataChanged(VelkSuiteApp app, std::function<void()> handler) const;

  struct Command {
    VelkSuiteCommandKind kind;
    VelkSuiteApp from;
    VelkSuiteApp to;
    std::optional<std::int32_t> targetPID;
    std::optional<QString> targetName;
    std::optional<QString> payload;
    bool launchIfNeeded = false;
    bool bringToFront = false;
  };

  // Whether the command went out; the window and overlay paths belong on the main thread.
  bool send(const Command &command) const;
  // Every outcome is a result; the tool path runs off the main thread.
  QCoro::Task<VelkSuiteCommandResult> execute(Command command, QStringList extraCLISearchDirectories,
                                              double timeoutSeconds) const;

private:
  bool isAcceptableSenderPID(const std::optional<std::int32_t> &pid) const;
  bool ringDoorbell(VelkSuiteApp app) const;
  // The window and overlay paths: true when the command was delivered or the target started.
  std::optional<VelkSuiteCommandTransport> deliverToWindow(const VelkSuiteCommandEnvelope &envelope, bool launchIfNeeded,
                                                           bool bringToFront) const;
  bool commandsDirectoryIsPrivate() const;

  QString m_commandsDirectory;
  VelkSuiteCommandBusEnvironment m_environment;
};
