// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteTelemetryBus.h"
#include "kit/suite/VelkSuiteJson.h"
#include "kit/suite/VelkSuiteNotifications.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>

namespace {

// Checks a bus that keeps status records and live tiles as JSON files in one folder, reads them
// back subject to age and sender tests, and tells peers about changes through session bus
// notifications. Apart from the drop-target test, each test builds a BusFixture, whose temporary
// folder, recorded kernel files and process probe replace the machine's own. What one bus call
// leaves for the next is on disk, so tests publish first and then read with an explicit "now"
// instead of the clock. The notification tests need a session bus, are skipped without one, and
// see deliveries only while waitFor or settle runs the event loop.
const QDateTime busStart(QDate(2026, 3, 1), QTime(10, 0, 0), QTimeZone::utc());
// No such processes need exist: these numbers only select the answers of the fixture's signal
// probe.
constexpr std::int32_t livePid = 4100;
constexpr std::int32_t otherUsersPid = 4200;

// Lets queued deliveries run until `done` holds or the time is up.
bool waitFor(const std::function<bool()> &done, qint64 milliseconds = 10000) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before any event is processed, so one that already holds returns
  // without delivering anything.
  while (!done() && timer.elapsed() < milliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more, so that a condition met by the very last round of events still counts as
  // success.
  return done();
}

// Lets pending deliveries arrive, for tests that expect none.
void settle() {
  // The condition never holds, so this always takes the full 300 ms and the result means nothing.
  waitFor([] { return false; }, 300);
}

struct BusFixture {
  // Deletes the whole tree when the fixture goes, so paths taken from it are good only while the
  // fixture lives.
  QTemporaryDir root;
  VelkSuiteTelemetryEnvironment env;

  BusFixture() {
    const QString fixtures = QStringLiteral(VELKUDF_SOURCE_DIR "/tests/kit/suite/fixtures");
    // The figures come from files in the source tree, so expectations do not vary with the host.
    // VELKUDF_SOURCE_DIR must be a string literal for the concatenation to compile.
    env.kernel = {fixtures + QStringLiteral("/proc-idle"), fixtures + QStringLiteral("/sys"), 4096};
    // The fixture creates none of these paths, which is why the summary test expects a count of
    // zero mounted sparse disks.
    env.sparseDisks = {root.filePath(QStringLiteral("cache")), root.filePath(QStringLiteral("data")),
                       root.filePath(QStringLiteral("media")), root.filePath(QStringLiteral("mountinfo"))};
    // Answers with errno values: 0 for a process that can be signalled, EPERM for one that exists
    // but belongs to another user, ESRCH for every other pid.
    env.signalProbe = [](std::int32_t pid) { return pid == livePid ? 0 : pid == otherUsersPid ? EPERM : ESRCH; };
  }
  // Neither level of this path is created here. The first publish has to make it, and the test of
  // an unwritten folder relies on its absence.
  QString folder() const { return root.filePath(QStringLiteral("Quorvane/SuiteTelemetry")); }
  // Each call builds a new bus over the same folder, so two of them would see each other's files.
  VelkSuiteTelemetryBus bus() const { return VelkSuiteTelemetryBus(folder(), env); }
};

// Everything but time and sender is fixed, so two calls with equal arguments give records that
// compare equal.
VelkReaperLiveStatus busReaper(const QDateTime &at, std::int32_t pid = livePid) {
  return {at, pid, 10, 0, 0, {}, 0, {}, std::nullopt, 0, 3};
}

// Tests vary the app, priority, time and sender, the values that decide where a tile is stored,
// whether it is read and how it is ordered.
VelkLiveActivityTile tile(VelkSuiteApp app, std::int64_t priority, const QDateTime &at, std::int32_t pid = livePid) {
  return VelkLiveActivityTile::make({app, at, pid, "Title", "Başlık", "1", std::nullopt, std::nullopt, QString(),
                                     VelkLiveActivityTile::Tone::neutral, priority});
}

VelkMemoryLiveStatus memoryRecord(const QDateTime &at) {
  VelkMemoryLiveStatus r;
  r.timestamp = at;
  r.senderPID = livePid;
  r.physicalTotalBytes = 0; // falls back to the kernel's
  r.physicalUsedBytes = 5'000'000'000;
  // Smaller than the 7 bytes in use below; the summary test expects the kernel's swap total to be
  // reported instead of this 1.
  r.swapTotalBytes = 1;
  r.swapUsedBytes = 7;
  r.swapFileCount = 3;
  r.swapEncrypted = true;
  r.pressureLevel = QStringLiteral("critical");
  r.activeDiskPoolCount = 1;
  r.diskPoolVirtualBytes = 8'000'000'000;
  r.diskPoolNames = {QStringLiteral("pool")};
  r.frozenPIDs = {9};
  return r;
}

bool hasSessionBus() { return QDBusConnection::sessionBus().isConnected(); }

// A new bus connection holds back what it receives until the event loop has run and then hands
// on the held messages after ones that arrive meanwhile; one notification seen through proves
// the connection is past that, so that tests of delivery order see the order of posting.
void openDeliveries(const VelkSuiteNotifications::Channel &channel) {
  bool seen = false;
  const QString name = QStringLiteral("com.quorvane.test.deliveriesOpen");
  // Must be listening before the post below, since a notification is not kept for observers that
  // come later. It is declared after `seen`, so it is destroyed before the flag it refers to.
  VelkSuiteNotificationObserver probe(channel, name, [&seen](const QString &) { seen = true; });
  VelkSuiteNotifications::post(channel, name);
  // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  ASSERT_TRUE(waitFor([&seen] { return seen; }));
}

} // namespace

TEST(VelkSuiteTelemetryBus_status, eachRecordRoundTripsThroughItsOwnFile) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  VelkPlannerLiveStatus planner;
  planner.timestamp = busStart;
  planner.senderPID = livePid;
  VelkWorkSessionLiveStatus session;
  session.timestamp = busStart;
  session.senderPID = livePid;
  const VelkSensorLiveStatus sensor{busStart,     livePid,      1,    2,   3,  4,         50.0,
                                    std::nullopt, std::nullopt, 1200, 9.5, 90, "nominal", 98};
  const VelkSoundBoardLiveStatus mixer{busStart, livePid, 0.5, "Speakers", {{"1", "org.x", "X", true, false, 1, 0.5F}}};
  const VelkPlayerLiveStatus player{busStart, livePid, "Song", "Artist", "Album", "FLAC", true, 10, 100, 0.7};

  // The false flag suppresses the notification, so this test needs no session bus. Sensor and
  // reaper records are published without such a flag.
  bus.publishMemoryStatus(memoryRecord(busStart), false);
  bus.publishSensorStatus(sensor);
  bus.publishReaperStatus(busReaper(busStart));
  bus.publishSoundBoardStatus(mixer, false);
  bus.publishPlayerStatus(player, false);
  bus.publishWorkSessionStatus(session, false);
  bus.publishPlannerStatus(planner, false);

  // Five seconds after the records' time, well inside the limit of 10 used for all the reads.
  const QDateTime now = busStart.addSecs(5);
  EXPECT_EQ(bus.readMemoryStatus(now, 10), memoryRecord(busStart));
  EXPECT_EQ(bus.readSensorStatus(now, 10), sensor);
  EXPECT_EQ(bus.readReaperStatus(now, 10), busReaper(busStart));
  EXPECT_EQ(bus.readSoundBoardStatus(now, 10), mixer);
  EXPECT_EQ(bus.readPlayerStatus(now, 10), player);
  EXPECT_EQ(bus.readWorkSessionStatus(now, 10), session);
  EXPECT_EQ(bus.readPlannerStatus(now, 10), planner);

  // Hidden files are listed too, so a dot-named leftover from writing would show up as an extra
  // entry.
  QStringList files = QDir(f.folder()).entryList(QDir::Files | QDir::Hidden);
  files.sort();
  EXPECT_EQ(files, (QStringList{"velkmemory-live.json", "velkplanner-live.json", "velkplayer-live.json", "velkreaper-live.json",
                                "velksensor-live.json", "velksoundboard-live.json", "velkworksession-live.json"}));
  QFile reaperFile(bus.statusFilePath(VelkSuiteApp::velkReaper));
  ASSERT_TRUE(reaperFile.open(QIODevice::ReadOnly));
  const QByteArray text = reaperFile.readAll();
  EXPECT_FALSE(text.contains('\n'));
  // Times are written in UTC with whole seconds and a Z; the corrupt-file test shows that a
  // fractional form is refused on reading.
  EXPECT_TRUE(text.contains("\"timestamp\":\"2026-03-01T10:00:00Z\""));

  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(f.folder()).constData(), &st), 0);
  // Only the owner may enter the folder, and below only the owner may read or write the file. The
  // mask drops the file type bits that stat also puts in st_mode.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(QFile::encodeName(bus.statusFilePath(VelkSuiteApp::velkReaper)).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(VelkSuiteTelemetryBus_read, ageLimitBothWaysAndTheSenderTest) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  struct Case {
    qint64 ageSeconds;
    std::int32_t pid;
    bool accepted;
  };
  // The limit is inclusive in both directions: with 30 allowed, ages 30 and -30 pass while 31 and
  // -31 fail. Pids 0, -7 and 999 are refused at age 0, but the one answered with EPERM passes,
  // because that process does exist.
  const std::vector<Case> cases{{30, livePid, true}, {-30, livePid, true}, {31, livePid, false}, {-31, livePid, false},
                                {0, 0, false},       {0, -7, false},       {0, 999, false},      {0, otherUsersPid, true}};
  for (const Case &c : cases) {
    // Overwrites the record of the previous case, so each read sees its own pid.
    bus.publishReaperStatus(busReaper(busStart, c.pid));
    // A negative age puts "now" before the record's timestamp, as when a sender's clock runs
    // ahead.
    EXPECT_EQ(bus.readReaperStatus(busStart.addSecs(c.ageSeconds), 30).has_value(), c.accepted) << c.ageSeconds << " " << c.pid;
    // A refused record is left where it is.
    EXPECT_TRUE(QFile::exists(bus.statusFilePath(VelkSuiteApp::velkReaper)));
  }
}

TEST(VelkSuiteTelemetryBus_read, unwrittenFolderGivesNothingAndCreatesNothing) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  // The limit is so large that age cannot be the reason for an empty result.
  EXPECT_FALSE(bus.readMemoryStatus(busStart, 1e9));
  EXPECT_TRUE(bus.readLiveTiles(busStart, 1e9).isEmpty());
  bus.clearStatus(VelkSuiteApp::velkMemory);
  bus.clearLiveTile(VelkSuiteApp::velkMemory);
  // Looks at the upper of the two folder levels, so even a half-created path would fail the test.
  EXPECT_FALSE(QFileInfo::exists(f.root.filePath(QStringLiteral("Quorvane"))));
}

TEST(VelkSuiteTelemetryBus_read, corruptOrForeignFilesGiveNothing) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  // Creates the folder and a valid file first, so the loop below only has to replace the contents.
  bus.publishReaperStatus(busReaper(busStart));
  const QString path = bus.statusFilePath(VelkSuiteApp::velkReaper);
  const QByteArray good = *VelkSuiteJson::encode(busReaper(busStart));
  // In turn: a record cut in half, an object with no fields, an empty file, and a complete record
  // whose only change is milliseconds in its timestamp.
  for (const QByteArray &bad :
       {good.left(good.size() / 2), QByteArray("{}"), QByteArray(""), QByteArray(good).replace("10:00:00Z", "10:00:00.000Z")}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bad);
    // Flushes the bytes to disk; without it the bus could read the file before they arrive.
    file.close();
    EXPECT_FALSE(bus.readReaperStatus(busStart, 30)) << bad.constData();
  }
  // A link planted in place of a status file is not followed.
  const QString elsewhere = f.root.filePath(QStringLiteral("elsewhere.json"));
  // QFile::link does not replace an existing file, so the name has to be free first.
  QFile::remove(path);
  QFile out(elsewhere);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(good);
  out.close();
  ASSERT_TRUE(QFile::link(elsewhere, path));
  // The target holds a valid, fresh record, so only the link itself can explain the refusal.
  EXPECT_FALSE(bus.readReaperStatus(busStart, 30));
}

TEST(VelkSuiteTelemetryBus_clear, onlyThePublishersStatusFilesAndTiles) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  bus.publishReaperStatus(busReaper(busStart));
  bus.publishLiveTile(tile(VelkSuiteApp::velkKnowledge, 1, busStart), false);
  QDir(f.folder()).mkpath(QStringLiteral("."));
  // Follows the naming pattern of the status files, but for an app that publishes only a tile
  // here; clearStatus must leave it alone.
  const QString stray = f.folder() + QStringLiteral("/velkknowledge-live.json");
  // The temporary QFile closes at the end of the statement and leaves an empty file behind.
  QFile(stray).open(QIODevice::WriteOnly);
  bus.clearStatus(VelkSuiteApp::velkKnowledge);
  EXPECT_TRUE(QFile::exists(stray));
  bus.clearStatus(VelkSuiteApp::velkReaper);
  EXPECT_FALSE(QFile::exists(bus.statusFilePath(VelkSuiteApp::velkReaper)));
  // Status files and tiles are cleared separately: clearing this app's status has not touched its
  // tile.
  EXPECT_TRUE(QFile::exists(bus.liveTilePath(VelkSuiteApp::velkKnowledge)));
  bus.clearLiveTile(VelkSuiteApp::velkKnowledge);
  EXPECT_FALSE(QFile::exists(bus.liveTilePath(VelkSuiteApp::velkKnowledge)));
}

TEST(VelkSuiteTelemetryBus_tiles, orderedByPriorityThenNewestAndOnlyFreshJsonFiles) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  const QDateTime ten(QDate(2026, 3, 1), QTime(10, 0, 0), QTimeZone::utc());
  bus.publishLiveTile(tile(VelkSuiteApp::velkSensor, 5, ten), false);
  bus.publishLiveTile(tile(VelkSuiteApp::velkPlanner, 5, ten.addSecs(5)), false);
  // An hour old but with a higher priority, so it shows that priority outranks age as long as the
  // limit admits the tile.
  bus.publishLiveTile(tile(VelkSuiteApp::velkReaper, 9, ten.addSecs(-3600)), false);
  bus.publishLiveTile(tile(VelkSuiteApp::velkPlayer, 20, ten, 999), false); // its sender is gone
  EXPECT_EQ(QFileInfo(bus.liveTilePath(VelkSuiteApp::velkMemory)).fileName(), QStringLiteral("velkmemory.json"));

  // Another name, another case of extension, and files that are no tile.
  QFile::rename(bus.liveTilePath(VelkSuiteApp::velkPlanner), bus.liveTilesDirectory() + QStringLiteral("/X.JSON"));
  // The text file holds a valid tile with priority 99, which would come first if the extension
  // were ignored. The second file is JSON that breaks off.
  for (const auto &[name, bytes] : std::vector<std::pair<QString, QByteArray>>{
           {QStringLiteral("notes.txt"), *VelkSuiteJson::encode(tile(VelkSuiteApp::velkNotes, 99, ten))},
           {QStringLiteral("broken.json"), QByteArray("{\"app\":")}}) {
    QFile file(bus.liveTilesDirectory() + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  const QList<VelkLiveActivityTile> tiles = bus.readLiveTiles(ten, 7200);
  QStringList order;
  for (const VelkLiveActivityTile &t : tiles)
    order.append(t.id());
  // Priority 9 comes first; the two tiles at 5 are ordered by time, the planner's being five
  // seconds newer. The planner tile is found although its file is now X.JSON, so the id comes from
  // the contents and the extension's case does not matter.
  EXPECT_EQ(order, (QStringList{"VelkReaper", "VelkPlanner", "VelkSensor"}));
  // With a limit of 10 the hour-old reaper tile drops out; the planner's, five seconds ahead of
  // "now", and the sensor's remain.
  EXPECT_EQ(bus.readLiveTiles(ten, 10).size(), 2);
}

TEST(VelkSuiteTelemetryBus_encoding, aRecordWithoutJsonFormWritesNothing) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  // JSON has no notation for NaN or infinity, so one such number leaves the whole record without
  // an encoding and no file appears.
  VelkPlayerLiveStatus player{busStart, livePid, "a", "b", "c", "d", true, std::nan(""), 10, 1};
  bus.publishPlayerStatus(player, false);
  EXPECT_FALSE(QFile::exists(bus.statusFilePath(VelkSuiteApp::velkPlayer)));
  VelkLiveActivityTile t = tile(VelkSuiteApp::velkPlayer, 1, busStart);
  t.progress = std::numeric_limits<double>::infinity();
  bus.publishLiveTile(t, false);
  EXPECT_FALSE(QFile::exists(bus.liveTilePath(VelkSuiteApp::velkPlayer)));
}

TEST(VelkSuiteTelemetryBus_summary, offloaderRecordUsedUpTo18SecondsThenTheKernelAndScan) {
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  // Read from the same recorded files that the bus uses, so the expected totals are not repeated
  // here as literals.
  const VelkKernelMemory kernel = f.env.kernel.read();

  const VelkVirtualMemorySummary without = bus.readVirtualMemorySummary(busStart);
  EXPECT_FALSE(without.isVelkMemoryRunning);
  EXPECT_EQ(without.physicalTotalBytes, kernel.physicalTotalBytes);
  EXPECT_EQ(without.swapTotalBytes, kernel.swapTotalBytes);
  EXPECT_EQ(without.swapEncrypted, kernel.swapEncrypted);
  EXPECT_EQ(without.pressureLevel, QStringLiteral("normal"));
  EXPECT_EQ(without.mountedSparseDiskCount, 0);

  bus.publishMemoryStatus(memoryRecord(busStart), false);
  // Exactly 18 seconds old is still accepted; at 19, checked at the end, the record is ignored.
  const VelkVirtualMemorySummary with = bus.readVirtualMemorySummary(busStart.addSecs(18));
  EXPECT_TRUE(with.isVelkMemoryRunning);
  // The record says 0 here, so the kernel's total is used, while the used bytes below still come
  // from the record.
  EXPECT_EQ(with.physicalTotalBytes, kernel.physicalTotalBytes);
  EXPECT_EQ(with.physicalUsedBytes, 5'000'000'000);
  EXPECT_EQ(with.swapTotalBytes, kernel.swapTotalBytes);
  EXPECT_EQ(with.swapUsedBytes, 7);
  EXPECT_EQ(with.swapFileCount, 3);
  EXPECT_EQ(with.pressureLevel, QStringLiteral("critical"));
  EXPECT_EQ(with.diskPoolNames, QStringList{QStringLiteral("pool")});
  EXPECT_EQ(with.frozenPIDs, QList<std::int32_t>{9});
  // Sizes use decimal units: 8,000,000,000 bytes read as 8.00 GB, and small amounts stay in plain
  // bytes.
  EXPECT_EQ(with.compactBadgeText(), QStringLiteral("Pool 8.00 GB + Swap 7 B"));

  // Compares the whole summary, so no field of the expired record may linger.
  EXPECT_EQ(bus.readVirtualMemorySummary(busStart.addSecs(19)), without);
}

TEST(VelkSuiteTelemetryBus_dock, dropTargetRules) {
  const QRectF mini(0, 0, 100, 100);
  const QRectF studio(200, 0, 100, 100);
  const auto drop = VelkSuiteTelemetryBus::detectDockDropTarget;
  struct Case {
    QRectF dragged;
    std::optional<QRectF> mini;
    std::optional<QRectF> studio;
    std::optional<QString> expected;
  };
  // Overlap is measured against the dragged rectangle's area: 22 x 100 of 100 x 100 is 22 % and
  // hits, 21 % does not, though both targets lie wholly inside it. The 200-wide drag spans x 20 to
  // 220 and covers mini with 80 / 200 = 40 % but studio with only 20 / 200 = 10 %.
  const std::vector<Case> cases{
      {{40, 40, 1, 20}, mini, studio, std::nullopt},                        // one point wide never hits
      {{20, 20, 200, 20}, mini, studio, QStringLiteral("mini")},            // centre in mini, overlaps studio too
      {{110, 0, 100, 100}, std::nullopt, studio, std::nullopt},             // centre outside, 10 % overlap
      {{178, 0, 100, 100}, std::nullopt, studio, QStringLiteral("studio")}, // centre at 228: inside
      {{100, 0, 100, 100}, std::nullopt, QRectF(178, 0, 22, 100), QStringLiteral("studio")}, // 22 % overlap
      {{100, 0, 100, 100}, std::nullopt, QRectF(179, 0, 21, 100), std::nullopt},             // 21 %
      {{40, 40, 20, 20}, QRectF(0, 0, 1, 100), std::nullopt, std::nullopt},                  // a 1-point target
      {{240, 40, 20, 20}, mini, studio, QStringLiteral("studio")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(drop(c.dragged, c.mini, c.studio), c.expected) << c.dragged.x() << "," << c.dragged.width();
}

TEST(VelkSuiteTelemetryBus_notifications, publishWithNotifyPostsSensorAndReaperNever) {
  if (!hasSessionBus())
    GTEST_SKIP() << "no session bus";
  BusFixture f;
  const VelkSuiteTelemetryBus bus = f.bus();
  int updates = 0;
  // The returned token keeps the subscription alive, so it has to be held for the whole test.
  const auto observer = bus.observeTelemetryUpdates([&updates] { ++updates; });
  ASSERT_TRUE(observer->isConnected());
  bus.publishSensorStatus(VelkSensorLiveStatus{busStart, livePid, 1, 2, 3, 4, {}, {}, {}, {}, {}, 90, "ok", {}});
  bus.publishReaperStatus(busReaper(busStart));
  bus.publishPlayerStatus(VelkPlayerLiveStatus{busStart, livePid, "a", "b", "c", "d", true, 1, 2, 1}, false);
  bus.publishLiveTile(tile(VelkSuiteApp::velkSensor, 1, busStart), false);
  // An absence can only be shown by giving stray deliveries time to arrive before the count is
  // checked.
  settle();
  EXPECT_EQ(updates, 0);

  bus.publishMemoryStatus(memoryRecord(busStart), true);
  // Waiting for each delivery before the next publish ties every increment to one call.
  ASSERT_TRUE(waitFor([&updates] { return updates == 1; }));
  bus.publishLiveTile(tile(VelkSuiteApp::velkSensor, 1, busStart), true);
  ASSERT_TRUE(waitFor([&updates] { return updates == 2; }));
  // A record that cannot be written still tells the peers; a tile that cannot does not.
  bus.publishPlayerStatus(VelkPlayerLiveStatus{busStart, livePid, "a", "b", "c", "d", true, std::nan(""), 2, 1}, true);
  ASSERT_TRUE(waitFor([&updates] { return updates == 3; }));
  VelkLiveActivityTile broken = tile(VelkSuiteApp::velkSensor, 1, busStart);
  broken.progress = std::nan("");
  bus.publishLiveTile(broken, true);
  settle();
  EXPECT_EQ(updates, 3);
}

TEST(VelkSuiteTelemetryBus_notifications, dockHoverCarriesMiniStudioOrNothing) {
  if (!hasSessionBus())
    GTEST_SKIP() << "no session bus";
  BusFixture f;
  // Has to run before the posts below, since the test compares the order of arrival.
  ASSERT_NO_FATAL_FAILURE(openDeliveries(f.env.notifications));
  const VelkSuiteTelemetryBus bus = f.bus();
  QList<std::optional<QString>> received;
  QStringList onTheWire;
  const auto observer = bus.observeWorkSessionDockHover([&received](std::optional<QString> target) { received.append(target); });
  // Listens to the same notification without decoding it, to show the text that is sent beside
  // what the bus makes of it.
  VelkSuiteNotificationObserver wire(f.env.notifications, VelkSuiteTelemetryBus::workSessionDockHoverNotification(),
                                     [&onTheWire](const QString &object) { onTheWire.append(object); });
  bus.postWorkSessionDockHoverTarget(QStringLiteral("mini"));
  bus.postWorkSessionDockHoverTarget(std::nullopt);
  bus.postWorkSessionDockHoverTarget(QStringLiteral("elsewhere"));
  bus.postWorkSessionDockHoverTarget(QStringLiteral("studio"));
  // Nothing runs inside the post itself.
  EXPECT_TRUE(received.isEmpty());
  ASSERT_TRUE(waitFor([&received] { return received.size() == 4; }));
  EXPECT_EQ(received,
            (QList<std::optional<QString>>{QStringLiteral("mini"), std::nullopt, std::nullopt, QStringLiteral("studio")}));
  // No target travels as "none". An unknown name is sent unchanged, and it is the receiving side
  // that turns it into no target.
  EXPECT_EQ(onTheWire, (QStringList{"mini", "none", "elsewhere", "studio"}));
}

TEST(VelkSuiteTelemetryBus_notifications, anotherUsersSenderIsIgnoredAndAClosedTokenHearsNothing) {
  if (!hasSessionBus())
    GTEST_SKIP() << "no session bus";
  BusFixture f;
  VelkSuiteTelemetryEnvironment foreign = f.env;
  // Reports every sender as a user other than the one running the test, so even this process's own
  // posts count as foreign. Only the copy is changed; f.env keeps its own lookup.
  foreign.notifications.senderUser = [](const QString &) { return std::optional<uint>(65534); };
  const VelkSuiteTelemetryBus guarded(f.folder(), foreign);
  const VelkSuiteTelemetryBus bus = f.bus();
  int foreignUpdates = 0;
  int ownUpdates = 0;
  const auto dropped = guarded.observeTelemetryUpdates([&foreignUpdates] { ++foreignUpdates; });
  auto closed = bus.observeTelemetryUpdates([&ownUpdates] { ++ownUpdates; });
  int stillOpen = 0;
  // The control: its delivery proves that the notification went out, which gives the two zero
  // counts below their meaning.
  const auto open = bus.observeTelemetryUpdates([&stillOpen] { ++stillOpen; });
  bus.publishMemoryStatus(memoryRecord(busStart), true);
  // The event loop has not run since the post, so the notification may already be on its way when
  // the token is destroyed.
  closed.reset(); // before the delivery reaches the handler
  ASSERT_TRUE(waitFor([&stillOpen] { return stillOpen == 1; }));
  settle();
  EXPECT_EQ(foreignUpdates, 0);
  EXPECT_EQ(ownUpdates, 0);
}
