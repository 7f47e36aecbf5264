// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCommandBus.h"
#include "kit/suite/VelkSuiteFiles.h"
#include "tests/kit/suite/commands/CommandsSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using K = VelkSuiteCommandKind;
using namespace std::chrono_literals;

// Takes the permission bits of the entry itself: lstat does not follow a symbolic link, so a link
// in place of the mailbox file would show its own mode. The mask 07777 removes the file type bits,
// which lets a directory compare equal to 0700 and a regular file to 0600.
mode_t modeOf(const QString &path) {
  // Zeroed first, so a path that cannot be examined yields mode 0 and matches neither expected
  // value.
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}

// Gives each test its own temporary root holding the suite folder, a fake home and a tools folder,
// so mailbox files left by one test cannot be seen by the next. Tests decide through the fake
// desktop which applications run or are installed, then drive a bus built over that root.
class CommandBus : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to build paths
    // below an invalid root.
    ASSERT_TRUE(m_root.isValid());
    desktop.home = m_root.filePath(QStringLiteral("home"));
    QDir().mkpath(desktop.home);
    // Only the path is set. A test that wants a tool found there writes a script below it; in the
    // others the search folder offers none.
    tools = m_root.filePath(QStringLiteral("tools"));
  }

  // Replaces just the application part of a default environment with the fake desktop. It returns
  // a value, so a test can swap further hooks, such as readCommandFile or processOwner, before it
  // builds its bus.
  VelkSuiteCommandBusEnvironment environment() {
    VelkSuiteCommandBusEnvironment env;
    env.apps = desktop.environment();
    return env;
  }
  // Each call builds a new bus over the same folder. Commands live on disk, so one bus can read
  // what another has written.
  VelkSuiteCommandBus bus() { return VelkSuiteCommandBus(m_root.filePath(QStringLiteral("suite")), environment()); }

  // Derives the target from the kind, so the pair always agrees unless a test changes it
  // afterwards. The time is cut to whole seconds because the JSON form keeps no fraction:
  // 10:00:05.750 gets -750 ms and becomes 10:00:05.000. Without that, an envelope read back would
  // not equal the one that was sent.
  static VelkSuiteCommandEnvelope envelope(VelkSuiteCommandKind kind, QDateTime at = QDateTime::currentDateTimeUtc()) {
    VelkSuiteCommandEnvelope e = VelkSuiteCommandEnvelope::make(kind, VelkSuiteApp::velkPlanner, kind.application());
    e.timestamp = at.addMSecs(-at.time().msec());
    return e;
  }

  // Turns the coroutine into a plain call: waitFor runs the event loop until the result is there,
  // so timers, processes and notifications still make progress meanwhile. The tools folder is the
  // only search folder handed over.
  VelkSuiteCommandResult execute(const VelkSuiteCommandBus &bus, VelkSuiteCommandBus::Command command) {
    return QCoro::waitFor(bus.execute(command, {tools}, 20));
  }

  // A command with its optional parts empty and both flags off. Tests then set by name the one
  // field they are about, such as targetPID or launchIfNeeded.
  static VelkSuiteCommandBus::Command command(VelkSuiteCommandKind kind) {
    return {kind, VelkSuiteApp::velkPlanner, kind.application(), std::nullopt, std::nullopt, std::nullopt, false, false};
  }

  // Removes the folder and everything below it when the fixture is destroyed.
  QTemporaryDir m_root;
  FakeDesktop desktop;
  QString tools;
};

// Counts the doorbells of one application that reach this process.
struct Doorbells {
  // The callback holds the address of this object, so an instance must stay where it was built. It
  // has to exist before the post it should count. It observes with a default environment, so hooks
  // that a test puts on its bus do not affect what is counted here.
  explicit Doorbells(VelkSuiteApp app)
      : observer({}, VelkSuiteCommandBus::notificationName(app), [this](const QString &) { ++count; }) {}
  // Declared before the observer: members are initialised in this order, so the counter is already
  // 0 when a callback that writes to it is registered.
  int count = 0;
  VelkSuiteNotificationObserver observer;
};

} // namespace

TEST_F(CommandBus, enqueueWritesOnePrivateFilePerTarget) {
  const VelkSuiteCommandBus b = bus();
  EXPECT_EQ(b.commandsDirectory(), m_root.filePath(QStringLiteral("suite/Commands")));
  // Building a bus leaves the disk alone; the folder appears with the first enqueue.
  EXPECT_FALSE(QFileInfo::exists(b.commandsDirectory()));
  const VelkSuiteCommandEnvelope first = envelope(K::memorySmartOffload);
  ASSERT_TRUE(b.enqueue(first));
  const QString file = b.commandsDirectory() + QStringLiteral("/velkmemory-cmd.json");
  EXPECT_EQ(b.commandFilePath(VelkSuiteApp::velkMemory), file);
  EXPECT_EQ(modeOf(b.commandsDirectory()), 0700u);
  EXPECT_EQ(modeOf(file), 0600u);
  // Reads the file back without the bus. If it cannot be read, value_or supplies empty bytes and
  // the comparison fails, instead of an empty optional being dereferenced.
  EXPECT_EQ(VelkSuiteCommandEnvelope::fromJson(VelkSuiteFiles::readOwnedFile(file).value_or(QByteArray())), first);
  EXPECT_EQ(VelkSuiteCommandBus::notificationName(VelkSuiteApp::velkMemory),
            QStringLiteral("com.quorvane.suite.command.velkmemory"));
}

TEST_F(CommandBus, peekKeepsConsumeTakesAndTheLaterCommandWins) {
  const VelkSuiteCommandBus b = bus();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const VelkSuiteCommandEnvelope first = envelope(K::memorySmartOffload);
  const VelkSuiteCommandEnvelope second = envelope(K::memoryThawAll);
  ASSERT_TRUE(b.enqueue(first));
  // Both kinds belong to the same application and so share one file. The second write replaces the
  // first; the mailbox is not a queue.
  ASSERT_TRUE(b.enqueue(second));
  EXPECT_EQ(b.peekPendingCommand(VelkSuiteApp::velkMemory, now, 25), second);
  // The repeated peek shows that looking does not use the command up; only the consume below does.
  EXPECT_EQ(b.peekPendingCommand(VelkSuiteApp::velkMemory, now, 25), second);
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25), second);
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);
  // Hidden entries are listed as well, so a temporary file left behind by writing or consuming
  // would also fail the test.
  EXPECT_EQ(QDir(b.commandsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(CommandBus, ageTestIsSymmetricAndAConsumedFileIsGoneWhateverItHeld) {
  const VelkSuiteCommandBus b = bus();
  // A fixed time handed to both the envelope and the consume call keeps the age limits exact,
  // however slowly the test runs.
  const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 30), Qt::UTC);
  struct Case {
    int offsetSeconds;
    bool handedOn;
  };
  // The limit of 25 seconds is inclusive in both directions. With now at 10:00:30, a stamp of
  // 10:00:05 is accepted and 10:00:04 is refused; 10:00:55 is accepted and 10:00:56 is refused. A
  // stamp from the future therefore gets no longer life than an old one.
  for (const Case c : {Case{-25, true}, Case{-26, false}, Case{25, true}, Case{26, false}}) {
    ASSERT_TRUE(b.enqueue(envelope(K::memorySmartOffload, now.addSecs(c.offsetSeconds))));
    EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25).has_value(), c.handedOn) << c.offsetSeconds;
    // Checked in the refused cases too: a command that is too old or too new is removed, not left
    // for the next attempt.
    EXPECT_FALSE(QFile::exists(b.commandFilePath(VelkSuiteApp::velkMemory)));
  }
  // A command for another application, or one that does not decode, is dropped too.
  VelkSuiteCommandEnvelope misaddressed = envelope(K::memorySmartOffload, now);
  misaddressed.targetApp = VelkSuiteApp::velkReaper;
  // Written straight to the file because enqueue chooses the file by target and would have put
  // this command in the other application's mailbox.
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(b.commandFilePath(VelkSuiteApp::velkMemory), misaddressed.toJson()));
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);
  // Well-formed JSON, but the id is a number and the other required keys are absent.
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(b.commandFilePath(VelkSuiteApp::velkMemory), "{\"id\":1}"));
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);
  EXPECT_FALSE(QFile::exists(b.commandFilePath(VelkSuiteApp::velkMemory)));
}

// Consuming used to read the file and then delete whatever was at its name, which could be a
// newer command written in between.
TEST_F(CommandBus, consumingNeverDeletesACommandWrittenMeanwhile) {
  VelkSuiteCommandBusEnvironment env = environment();
  const QString base = m_root.filePath(QStringLiteral("suite"));
  const VelkSuiteCommandEnvelope newer = envelope(K::memoryThawAll);
  // Runs in the middle of a consume. The old bytes are read first, then a newer command arrives
  // before control returns to the bus, which makes the race happen every time. The inner bus has a
  // default environment and so does not come back through this hook.
  env.readCommandFile = [base, newer](const QString &path, qint64 maxBytes) {
    const std::optional<QByteArray> bytes = VelkSuiteFiles::readOwnedFile(path, maxBytes);
    VelkSuiteCommandBus(base).enqueue(newer); // another sender, while this one reads
    return bytes;
  };
  const VelkSuiteCommandBus b(base, env);
  const VelkSuiteCommandEnvelope older = envelope(K::memorySmartOffload);
  ASSERT_TRUE(b.enqueue(older));
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, QDateTime::currentDateTimeUtc(), 25), older);
  // Peeks through a bus without the hook. A peek through b would call the hook, write the newer
  // command again and so hide its loss.
  EXPECT_EQ(bus().peekPendingCommand(VelkSuiteApp::velkMemory, QDateTime::currentDateTimeUtc(), 25), newer);
}

TEST_F(CommandBus, oversizedLinkedOrExposedCommandFilesAreNotRead) {
  const VelkSuiteCommandBus b = bus();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  ASSERT_TRUE(b.enqueue(envelope(K::memorySmartOffload)));
  const QString file = b.commandFilePath(VelkSuiteApp::velkMemory);

  // Padded past the cap with white space, still valid JSON.
  QByteArray big = envelope(K::memorySmartOffload).toJson();
  // The blanks go in right after the opening brace, where JSON allows them. The total is the limit
  // plus the original length, so size is the only reason left to refuse the file.
  big.insert(1, QByteArray(VelkSuiteCommandBus::maxCommandFileBytes, ' '));
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(file, big));
  EXPECT_EQ(b.peekPendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);

  // A link planted at the command file's name.
  const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere.json"));
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(elsewhere, envelope(K::memorySmartOffload).toJson()));
  // Creating the link fails if the name is taken, so this also shows that the oversized file was
  // removed by the consume above.
  ASSERT_TRUE(QFile::link(elsewhere, file));
  EXPECT_EQ(b.peekPendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);
  // Dropping the link must leave the file it points to untouched.
  EXPECT_TRUE(QFile::exists(elsewhere));

  // A folder that others may enter or write to.
  ASSERT_TRUE(b.enqueue(envelope(K::memorySmartOffload)));
  ::chmod(QFile::encodeName(b.commandsDirectory()).constData(), 0777);
  EXPECT_EQ(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25), std::nullopt);
  // Unlike the oversized file, the command stays in place: with the folder open to others,
  // consuming neither hands it on nor deletes it.
  EXPECT_TRUE(QFile::exists(file));
  // The next write makes it private again.
  ASSERT_TRUE(b.enqueue(envelope(K::memorySmartOffload)));
  EXPECT_TRUE(b.consumePendingCommand(VelkSuiteApp::velkMemory, now, 25).has_value());
}

TEST_F(CommandBus, listenerTakesAnEarlierCommandAtStartAndLaterOnesOnTheDoorbell) {
  const VelkSuiteCommandBus b = bus();
  const VelkSuiteCommandEnvelope early = envelope(K::memoryToggleHUD);
  // No doorbell is rung for this one, so the listener can find it only by looking in the mailbox
  // when it starts.
  ASSERT_TRUE(b.enqueue(early));
  QList<VelkSuiteCommandEnvelope> received;
  // The callback refers to the list above. The list is declared first and so outlives the
  // listener.
  const auto listener = b.startListening(VelkSuiteApp::velkMemory,
                                         [&received](const VelkSuiteCommandEnvelope &e) { received.append(e); });
  ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 1; }, 10000));
  EXPECT_EQ(received.first(), early);

  const VelkSuiteCommandEnvelope later = envelope(K::memoryThawAll);
  ASSERT_TRUE(b.enqueue(later));
  // Enqueue only writes the file; ringing is a separate step. The file comes first so that it is
  // already there when the listener wakes.
  ASSERT_TRUE(VelkSuiteNotifications::post({}, VelkSuiteCommandBus::notificationName(VelkSuiteApp::velkMemory)));
  ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 10000));
  EXPECT_EQ(received.last(), later);
}

// Any process on the bus could ring a doorbell; only the user's own are heard.
TEST_F(CommandBus, doorbellFromAnotherUserIsIgnored) {
  VelkSuiteCommandBusEnvironment env = environment();
  // Makes every sender look like a different user, for this bus only. The counter below keeps the
  // real lookup and still hears the same doorbell.
  env.notifications.senderUser = [](const QString &) -> std::optional<uint> { return ::geteuid() + 1; };
  const VelkSuiteCommandBus b(m_root.filePath(QStringLiteral("suite")), env);
  int received = 0;
  const auto listener = b.startListening(VelkSuiteApp::velkMemory, [&received](const VelkSuiteCommandEnvelope &) { ++received; });
  // Enqueuing earlier would let the startup check take the command without a doorbell, and the
  // test would fail for the wrong reason.
  ASSERT_TRUE(QTest::qWaitFor([&listener] { return listener->hasRunStartupCheck(); }, 10000));
  ASSERT_TRUE(b.enqueue(envelope(K::memoryThawAll)));
  Doorbells heard(VelkSuiteApp::velkMemory);
  ASSERT_TRUE(VelkSuiteNotifications::post({}, VelkSuiteCommandBus::notificationName(VelkSuiteApp::velkMemory)));
  // Proves that the doorbell reached this process. Without it, a count of 0 below could simply
  // mean that nothing was delivered.
  ASSERT_TRUE(QTest::qWaitFor([&heard] { return heard.count == 1; }, 10000));
  // Time for the listener to take the command: it must not.
  QTest::qWait(300);
  EXPECT_EQ(received, 0);
  EXPECT_TRUE(QFile::exists(b.commandFilePath(VelkSuiteApp::velkMemory)));
}

// A command naming the receiving process itself, or another user's process, is not handed on.
TEST_F(CommandBus, listenerDropsCommandsAimedAtItselfOrOthersProcesses) {
  VelkSuiteCommandBusEnvironment env = environment();
  // Ownership is faked, so no process with these numbers has to exist: 4242 belongs to someone
  // else, any other number to the current user.
  env.processOwner = [](std::int32_t pid) -> std::optional<uid_t> { return pid == 4242 ? ::geteuid() + 1 : ::geteuid(); };
  const VelkSuiteCommandBus b(m_root.filePath(QStringLiteral("suite")), env);
  QList<VelkSuiteCommandEnvelope> received;
  const auto listener = b.startListening(VelkSuiteApp::velkMemory,
                                         [&received](const VelkSuiteCommandEnvelope &e) { received.append(e); });
  ASSERT_TRUE(QTest::qWaitFor([&listener] { return listener->hasRunStartupCheck(); }, 10000));
  // The process's own number is dropped although its owner is right, 4242 is dropped because of
  // its owner, and 4243 passes both tests.
  for (const std::int32_t pid : {static_cast<std::int32_t>(::getpid()), 4242, 4243}) {
    VelkSuiteCommandEnvelope freeze = envelope(K::memoryFreezePID);
    freeze.targetPID = pid;
    ASSERT_TRUE(b.enqueue(freeze));
    // A new counter in each round, so waiting for 1 refers to this round's doorbell.
    Doorbells heard(VelkSuiteApp::velkMemory);
    ASSERT_TRUE(VelkSuiteNotifications::post({}, VelkSuiteCommandBus::notificationName(VelkSuiteApp::velkMemory)));
    ASSERT_TRUE(QTest::qWaitFor([&heard] { return heard.count == 1; }, 10000));
    // The listener has taken the command, handed on or not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(b.commandFilePath(VelkSuiteApp::velkMemory)); }, 10000)) << pid;
  }
  // Three commands were taken from the mailbox, but one was handed on.
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received.first().targetPID, 4243);
}

TEST_F(CommandBus, invalidTargetProcessIsRefusedBeforeAnythingIsWritten) {
  const VelkSuiteCommandBus b = bus();
  // With the target running, a refusal cannot be put down to a missing receiver.
  desktop.run(VelkSuiteApp::velkMemory);
  // 1 is the highest number refused here; 0 and negative numbers do not name a single process in
  // POSIX signal calls.
  for (const std::int32_t pid : {1, 0, -7}) {
    VelkSuiteCommandBus::Command freeze = command(K::memoryFreezePID);
    freeze.targetPID = pid;
    const VelkSuiteCommandResult result = execute(b, freeze);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.standardError, QStringLiteral("Invalid target PID."));
    EXPECT_EQ(result.summary, QStringLiteral("Invalid target process ID."));
    EXPECT_EQ(result.transport, VelkSuiteCommandTransport::unavailable());
    // Send refuses the same command, but reports it only as false, without code or text.
    EXPECT_FALSE(b.send(freeze));
  }
  EXPECT_FALSE(QFileInfo::exists(b.commandsDirectory()));
}

TEST_F(CommandBus, headlessWithoutAToolGoesToTheRunningTargetOrNowhere) {
  const VelkSuiteCommandBus b = bus();
  const VelkSuiteCommandResult absent = execute(b, command(K::playerTogglePlayPause));
  // 127 is the code a shell gives for a command it cannot find.
  EXPECT_EQ(absent.exitCode, 127);
  EXPECT_EQ(absent.transport, VelkSuiteCommandTransport::unavailable());
  EXPECT_EQ(absent.summary, QStringLiteral("VelkPlayer CLI not found and app is not running in background."));
  // Nothing may be left behind, or the application would find an apparently failed command when it
  // starts.
  EXPECT_FALSE(QFileInfo::exists(b.commandFilePath(VelkSuiteApp::velkPlayer)));

  desktop.run(VelkSuiteApp::velkPlayer);
  // Registered before the command is sent, since a doorbell rung earlier would not be counted.
  Doorbells heard(VelkSuiteApp::velkPlayer);
  const VelkSuiteCommandResult sent = execute(b, command(K::playerTogglePlayPause));
  EXPECT_TRUE(sent.succeeded);
  EXPECT_EQ(sent.transport, VelkSuiteCommandTransport::liveDaemonSilentIPC());
  EXPECT_EQ(sent.summary, QStringLiteral("Sent playerTogglePlayPause silently to running VelkPlayer."));
  EXPECT_TRUE(QFileInfo::exists(b.commandFilePath(VelkSuiteApp::velkPlayer)));
  EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard.count == 1; }, 10000));
  EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(CommandBus, headlessWithAToolRunsIt) {
  // The tool answers with JSON on standard output, and its message field becomes the summary of
  // the result.
  writeScript(tools + QStringLiteral("/velkmemory-cli"), R"(echo '{"message":"2 apps thawed"}')");
  const VelkSuiteCommandResult result = execute(bus(), command(K::memoryThawAll));
  EXPECT_TRUE(result.succeeded);
  EXPECT_EQ(result.summary, QStringLiteral("2 apps thawed"));
  EXPECT_EQ(result.transport, VelkSuiteCommandTransport::cli(QStringLiteral("velkmemory-cli")));
}

TEST_F(CommandBus, sendStartsTheToolAndReturnsAtOnce) {
  // The tool of the user's ~/.local/bin: send searches no folder of the caller's.
  const QString marker = m_root.filePath(QStringLiteral("thawed"));
  writeScript(desktop.home + QStringLiteral("/.local/bin/velkmemory"), "touch '" + marker.toUtf8() + "'");
  EXPECT_TRUE(bus().send(command(K::memoryThawAll)));
  // The marker is awaited rather than checked, because send does not wait for the tool to finish
  // its work.
  EXPECT_TRUE(QTest::qWaitFor([&marker] { return QFile::exists(marker); }, 10000));
  // Neither a tool nor a running target; then a running target gets the mailbox.
  EXPECT_FALSE(bus().send(command(K::playerNextTrack)));
  desktop.run(VelkSuiteApp::velkPlayer);
  EXPECT_TRUE(bus().send(command(K::playerNextTrack)));
  EXPECT_EQ(bus().peekPendingCommand(VelkSuiteApp::velkPlayer, QDateTime::currentDateTimeUtc(), 25)->kind,
            VelkSuiteCommandKind(K::playerNextTrack));
}

TEST_F(CommandBus, windowsComeToTheFrontOverlaysNever) {
  const VelkSuiteCommandBus b = bus();
  desktop.run(VelkSuiteApp::velkReaper);
  // An overlay is asked to come to the front on purpose: the kind's style overrides the flag, and
  // no application is activated.
  VelkSuiteCommandBus::Command overlay = command(K::reaperToggleQuickHUD);
  overlay.bringToFront = true;
  const VelkSuiteCommandResult toggled = execute(b, overlay);
  EXPECT_TRUE(toggled.succeeded);
  EXPECT_EQ(toggled.transport, VelkSuiteCommandTransport::liveDaemonSilentIPC());
  EXPECT_EQ(toggled.summary, QStringLiteral("Dispatched reaperToggleQuickHUD to VelkReaper."));
  EXPECT_TRUE(desktop.activated.isEmpty());

  VelkSuiteCommandBus::Command window = command(K::reaperOpenAnalytics24h);
  window.bringToFront = true;
  EXPECT_TRUE(b.send(window));
  EXPECT_EQ(desktop.activated, QStringList{QStringLiteral("com.quorvane.velkreaper")});
}

TEST_F(CommandBus, targetThatIsNotRunningIsStartedOnlyWhenAskedAndInstalled) {
  const VelkSuiteCommandBus b = bus();
  desktop.install(VelkSuiteApp::velkSensor);
  // The application is installed, yet without launchIfNeeded it is not started and no command is
  // written.
  const VelkSuiteCommandResult refused = execute(b, command(K::sensorOpenThermalsPower));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.standardError, QStringLiteral("VelkSensor is not installed or unavailable."));
  EXPECT_EQ(refused.summary, QStringLiteral("VelkSensor is not installed."));
  EXPECT_FALSE(QFileInfo::exists(b.commandFilePath(VelkSuiteApp::velkSensor)));

  VelkSuiteCommandBus::Command launching = command(K::sensorOpenThermalsPower);
  launching.launchIfNeeded = true;
  const VelkSuiteCommandResult started = execute(b, launching);
  EXPECT_TRUE(started.succeeded);
  EXPECT_EQ(started.transport, VelkSuiteCommandTransport::guiLaunch());
  // The command waits in the mailbox while the application starts; a listener looks there once at
  // its start.
  EXPECT_TRUE(QFileInfo::exists(b.commandFilePath(VelkSuiteApp::velkSensor)));
  ASSERT_EQ(desktop.opened.size(), 1);
  EXPECT_TRUE(desktop.opened.first().endsWith(QStringLiteral("com.quorvane.velksensor.desktop")));

  // This application was never installed in the fake desktop, so asking for a launch does not
  // help.
  VelkSuiteCommandBus::Command uninstalled = command(K::reaperOpenStartup);
  uninstalled.launchIfNeeded = true;
  EXPECT_FALSE(b.send(uninstalled));
}

TEST_F(CommandBus, dataChangedReachesItsObserver) {
  const VelkSuiteCommandBus b = bus();
  int changes = 0;
  // Holds a reference to the counter, which is declared first and therefore outlives the observer.
  const auto observer = b.observeDataChanged(VelkSuiteApp::velkPlanner, [&changes] { ++changes; });
  VelkSuiteCLIBridge::postDataChanged(VelkSuiteApp::velkPlanner);
  EXPECT_TRUE(QTest::qWaitFor([&changes] { return changes == 1; }, 10000));
}
