// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteTelemetryBus.h"

#include "kit/suite/VelkSuiteFiles.h"
#include "kit/suite/VelkSuiteJson.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The seven applications that publish a status file.
constexpr std::array<VelkSuiteApp::Case, 7> statusPublishers{
    VelkSuiteApp::velkMemory, VelkSuiteApp::velkSensor,      VelkSuiteApp::velkReaper, VelkSuiteApp::velkSoundBoard,
    VelkSuiteApp::velkPlayer, VelkSuiteApp::velkWorkSession, VelkSuiteApp::velkPlanner};

// The offloader's record feeds the memory summary only while this recent.
constexpr double summaryRecordMaxAgeSeconds = 18;

// Merges the offloader's record with the kernel's figures. A physical or compressed figure of zero
// in the record counts as not reported and gives way to the kernel's. Pools, disks and frozen
// processes come from the record alone, as do swap encryption and the pressure level.
VelkVirtualMemorySummary fromRecord(const VelkMemoryLiveStatus &r, const VelkKernelMemory &kernel) {
  VelkVirtualMemorySummary s;
  s.physicalTotalBytes = r.physicalTotalBytes > 0 ? r.physicalTotalBytes : kernel.physicalTotalBytes;
  s.physicalUsedBytes = r.physicalUsedBytes > 0 ? r.physicalUsedBytes : kernel.physicalUsedBytes;
  s.compressedBytes = r.compressedBytes > 0 ? r.compressedBytes : kernel.compressedBytes;
  // The larger figure wins, each field on its own: 4 GiB in the record and 6 GiB from the kernel
  // give 6 GiB.
  s.swapTotalBytes = std::max(r.swapTotalBytes, kernel.swapTotalBytes);
  s.swapUsedBytes = std::max(r.swapUsedBytes, kernel.swapUsedBytes);
  s.swapFileCount = r.swapFileCount;
  s.swapEncrypted = r.swapEncrypted;
  s.pressureLevel = r.pressureLevel;
  s.isVelkMemoryRunning = true;
  s.activeDiskPoolCount = r.activeDiskPoolCount;
  s.diskPoolVirtualBytes = r.diskPoolVirtualBytes;
  s.diskPoolActualDiskBytes = r.diskPoolActualDiskBytes;
  s.diskPoolNames = r.diskPoolNames;
  s.mountedSparseDiskCount = r.mountedSparseDiskCount;
  s.sparseDiskVirtualBytes = r.sparseDiskVirtualBytes;
  s.sparseDiskActualBytes = r.sparseDiskActualBytes;
  s.sparseDiskNames = r.sparseDiskNames;
  s.mountedRAMDiskCount = r.mountedRAMDiskCount;
  s.ramDiskTotalBytes = r.ramDiskTotalBytes;
  s.ramDiskNames = r.ramDiskNames;
  s.frozenAppCount = r.frozenAppCount;
  s.frozenPIDs = r.frozenPIDs;
  s.reclaimedFromFrozenBytes = r.reclaimedFromFrozenBytes;
  return s;
}

// The fallback without a usable record. Sparse disks come from the scan; the pool, RAM disk and
// frozen-process fields, the swap file count and isVelkMemoryRunning are not set here and keep the
// summary's defaults.
VelkVirtualMemorySummary fromKernel(const VelkKernelMemory &kernel, const VelkSparseDiskScanResult &scan) {
  VelkVirtualMemorySummary s;
  s.physicalTotalBytes = kernel.physicalTotalBytes;
  s.physicalUsedBytes = kernel.physicalUsedBytes;
  s.compressedBytes = kernel.compressedBytes;
  s.swapTotalBytes = kernel.swapTotalBytes;
  s.swapUsedBytes = kernel.swapUsedBytes;
  s.swapEncrypted = kernel.swapEncrypted;
  s.pressureLevel = kernel.pressureLevel;
  s.mountedSparseDiskCount = scan.count;
  s.sparseDiskVirtualBytes = scan.totalCapacityBytes;
  s.sparseDiskActualBytes = scan.usedBytes;
  s.sparseDiskNames = scan.names;
  return s;
}

// Tells whether a dragged frame counts as over a target: its centre lies inside, or enough of its
// area overlaps. The caller must have checked that the dragged frame has a positive area, because
// the overlap is divided by it.
bool qualifies(const QRectF &dragged, const QRectF &target) {
  // Written as a negated "greater than" so that a NaN size is refused too.
  if (!(target.width() > 1 && target.height() > 1))
    return false;
  if (target.contains(dragged.center()))
    return true;
  const QRectF overlap = dragged.intersected(target);
  if (overlap.isNull() || overlap.isEmpty())
    return false;
  // The share is of the dragged frame, not of the target: for a 100 x 100 frame, an overlap of 50
  // x 44 gives 0.22 and qualifies, while 50 x 40 gives 0.20 and does not.
  return overlap.width() * overlap.height() / (dragged.width() * dragged.height()) >= 0.22;
}

} // namespace

// Nothing is created on disk here; the folders are made when something is published.
VelkSuiteTelemetryBus::VelkSuiteTelemetryBus(std::optional<QString> baseDirectory, VelkSuiteTelemetryEnvironment environment)
    : m_baseDirectory(baseDirectory.value_or(defaultDirectory())), m_environment(std::move(environment)) {}

VelkSuiteTelemetryBus &VelkSuiteTelemetryBus::shared() {
  // Built on the first call, with thread-safe initialisation guaranteed by the language, and then
  // shared by all callers.
  static VelkSuiteTelemetryBus bus;
  return bus;
}

QString VelkSuiteTelemetryBus::defaultDirectory() {
  QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty())
    data = QDir::homePath() + QStringLiteral("/.local/share");
  return data + QStringLiteral("/Quorvane/SuiteTelemetry");
}

// Publishing, reading and clearing all take the path from here, so a change of the name form
// reaches them together, but files already written under the old form would no longer be found.
QString VelkSuiteTelemetryBus::statusFilePath(VelkSuiteApp app) const {
  return m_baseDirectory + QLatin1Char('/') + app.fileStem() + QStringLiteral("-live.json");
}

QString VelkSuiteTelemetryBus::liveTilesDirectory() const { return m_baseDirectory + QStringLiteral("/LiveTiles"); }

// One file for each application, so publishing a tile replaces that application's previous one.
QString VelkSuiteTelemetryBus::liveTilePath(VelkSuiteApp app) const {
  return liveTilesDirectory() + QLatin1Char('/') + app.fileStem() + QStringLiteral(".json");
}

// The common path of the status publishers below: make the folder, encode, replace the file, then
// notify. Failures are not reported to the caller. The notification depends on `notifyPeers`
// alone, not on whether the write succeeded.
template <class T> void VelkSuiteTelemetryBus::publish(VelkSuiteApp app, const T &record, bool notifyPeers) const {
  VelkSuiteFiles::ensurePrivateDirectory(m_baseDirectory);
  if (const auto bytes = VelkSuiteJson::encode(record))
    VelkSuiteFiles::writeAtomically(statusFilePath(app), *bytes);
  // Sent after the file is in place, so that a peer that reads on the signal finds the new record.
  if (notifyPeers)
    postTelemetryUpdated();
}

template <class T>
std::optional<T> VelkSuiteTelemetryBus::read(const QString &path, const QDateTime &now, double maxAgeSeconds) const {
  // The default size limit applies, so a file over 1 MiB (1 << 20 bytes) is treated like a missing
  // one.
  const auto bytes = VelkSuiteFiles::readOwnedFile(path);
  if (!bytes)
    return std::nullopt;
  std::optional<T> record = VelkSuiteJson::decode<T>(*bytes);
  // A record that decodes can still be refused by its own isFresh. The caller gets the same empty
  // result for a missing, malformed or stale file and cannot tell them apart.
  if (!record || !record->isFresh(now, maxAgeSeconds, m_environment.signalProbe))
    return std::nullopt;
  return record;
}

void VelkSuiteTelemetryBus::publishMemoryStatus(const VelkMemoryLiveStatus &status, bool notifyPeers) const {
  publish(VelkSuiteApp::velkMemory, status, notifyPeers);
}
// Sensor and reaper records are published without a notification, so an observer of telemetry
// updates is not woken by them and has to read the file on its own schedule.
void VelkSuiteTelemetryBus::publishSensorStatus(const VelkSensorLiveStatus &status) const {
  publish(VelkSuiteApp::velkSensor, status, false);
}
void VelkSuiteTelemetryBus::publishReaperStatus(const VelkReaperLiveStatus &status) const {
  publish(VelkSuiteApp::velkReaper, status, false);
}
void VelkSuiteTelemetryBus::publishSoundBoardStatus(const VelkSoundBoardLiveStatus &status, bool notifyPeers) const {
  publish(VelkSuiteApp::velkSoundBoard, status, notifyPeers);
}
void VelkSuiteTelemetryBus::publishPlayerStatus(const VelkPlayerLiveStatus &status, bool notifyPeers) const {
  publish(VelkSuiteApp::velkPlayer, status, notifyPeers);
}
void VelkSuiteTelemetryBus::publishWorkSessionStatus(const VelkWorkSessionLiveStatus &status, bool notifyPeers) const {
  publish(VelkSuiteApp::velkWorkSession, status, notifyPeers);
}
void VelkSuiteTelemetryBus::publishPlannerStatus(const VelkPlannerLiveStatus &status, bool notifyPeers) const {
  publish(VelkSuiteApp::velkPlanner, status, notifyPeers);
}

// Each reader must name the same application and record type as its publisher above. Nothing at
// compile time ties the two together, and a mismatch would decode one record's file by another's
// key list.
std::optional<VelkMemoryLiveStatus> VelkSuiteTelemetryBus::readMemoryStatus(const QDateTime &now, double maxAgeSeconds) const {
  return read<VelkMemoryLiveStatus>(statusFilePath(VelkSuiteApp::velkMemory), now, maxAgeSeconds);
}
std::optional<VelkSensorLiveStatus> VelkSuiteTelemetryBus::readSensorStatus(const QDateTime &now, double maxAgeSeconds) const {
  return read<VelkSensorLiveStatus>(statusFilePath(VelkSuiteApp::velkSensor), now, maxAgeSeconds);
}
std::optional<VelkReaperLiveStatus> VelkSuiteTelemetryBus::readReaperStatus(const QDateTime &now, double maxAgeSeconds) const {
  return read<VelkReaperLiveStatus>(statusFilePath(VelkSuiteApp::velkReaper), now, maxAgeSeconds);
}
std::optional<VelkSoundBoardLiveStatus> VelkSuiteTelemetryBus::readSoundBoardStatus(const QDateTime &now,
                                                                                    double maxAgeSeconds) const {
  return read<VelkSoundBoardLiveStatus>(statusFilePath(VelkSuiteApp::velkSoundBoard), now, maxAgeSeconds);
}
std::optional<VelkPlayerLiveStatus> VelkSuiteTelemetryBus::readPlayerStatus(const QDateTime &now, double maxAgeSeconds) const {
  return read<VelkPlayerLiveStatus>(statusFilePath(VelkSuiteApp::velkPlayer), now, maxAgeSeconds);
}
std::optional<VelkWorkSessionLiveStatus> VelkSuiteTelemetryBus::readWorkSessionStatus(const QDateTime &now,
                                                                                      double maxAgeSeconds) const {
  return read<VelkWorkSessionLiveStatus>(statusFilePath(VelkSuiteApp::velkWorkSession), now, maxAgeSeconds);
}
std::optional<VelkPlannerLiveStatus> VelkSuiteTelemetryBus::readPlannerStatus(const QDateTime &now, double maxAgeSeconds) const {
  return read<VelkPlannerLiveStatus>(statusFilePath(VelkSuiteApp::velkPlanner), now, maxAgeSeconds);
}

void VelkSuiteTelemetryBus::publishLiveTile(const VelkLiveActivityTile &tile, bool notifyPeers) const {
  // This also creates the base folder when it is missing, so a tile can be published before any
  // status record.
  VelkSuiteFiles::ensurePrivateDirectory(liveTilesDirectory());
  const auto bytes = VelkSuiteJson::encode(tile);
  // A tile that cannot be encoded leaves the previous file in place and sends no notification,
  // unlike publish.
  if (!bytes)
    return;
  VelkSuiteFiles::writeAtomically(liveTilePath(tile.app), *bytes);
  if (notifyPeers)
    postTelemetryUpdated();
}

// Peers are not notified of the removal; they notice it at their next read.
void VelkSuiteTelemetryBus::clearLiveTile(VelkSuiteApp app) const { VelkSuiteFiles::removeFile(liveTilePath(app)); }

void VelkSuiteTelemetryBus::clearStatus(VelkSuiteApp app) const {
  // For an application that is not in statusPublishers the call does nothing.
  if (std::find(statusPublishers.begin(), statusPublishers.end(), app.value()) != statusPublishers.end())
    VelkSuiteFiles::removeFile(statusFilePath(app));
}

// Goes by the files present in the folder rather than by a list of applications. A tile that is
// unreadable, malformed or stale is left out without affecting the others.
QList<VelkLiveActivityTile> VelkSuiteTelemetryBus::readLiveTiles(const QDateTime &now, double maxAgeSeconds) const {
  QList<VelkLiveActivityTile> tiles;
  const QString folder = liveTilesDirectory();
  for (const QString &entry : VelkSuiteFiles::visibleEntries(folder)) {
    // The suffix is compared without regard to case and taken from the name alone, without
    // touching the disk.
    if (QFileInfo(entry).suffix().toLower() != QLatin1String("json"))
      continue;
    if (auto tile = read<VelkLiveActivityTile>(folder + QLatin1Char('/') + entry, now, maxAgeSeconds))
      tiles.append(*tile);
  }
  // Higher priority comes first, then the newer timestamp: priority 2 at 10:00, 5 at 09:00 and 2
  // at 10:05 sort as 5, 2 at 10:05, 2 at 10:00. Full ties keep the order in which the folder
  // listed them.
  std::stable_sort(tiles.begin(), tiles.end(), [](const VelkLiveActivityTile &a, const VelkLiveActivityTile &b) {
    if (a.priority != b.priority)
      return a.priority > b.priority;
    return a.timestamp > b.timestamp;
  });
  return tiles;
}

VelkVirtualMemorySummary VelkSuiteTelemetryBus::readVirtualMemorySummary(const QDateTime &now) const {
  // Read up front because both outcomes need it: to fill gaps in the record, or as the main source
  // without one.
  const VelkKernelMemory kernel = m_environment.kernel.read();
  if (const auto record = readMemoryStatus(now, summaryRecordMaxAgeSeconds))
    return fromRecord(*record, kernel);
  // The sparse disk scan runs only in this fallback; a fresh record already carries those figures.
  return fromKernel(kernel, m_environment.sparseDisks.scan());
}

void VelkSuiteTelemetryBus::postTelemetryUpdated() const {
  VelkSuiteNotifications::post(m_environment.notifications, telemetryUpdatedNotification());
}

// The notification carries no data, so the handler gets no argument and is expected to read the
// files again. The caller must keep the returned observer for as long as it wants updates.
VelkSuiteTelemetryBus::Observer VelkSuiteTelemetryBus::observeTelemetryUpdates(std::function<void()> handler) const {
  return std::make_unique<VelkSuiteNotificationObserver>(m_environment.notifications, telemetryUpdatedNotification(),
                                                         [handler = std::move(handler)](const QString &) { handler(); });
}

void VelkSuiteTelemetryBus::postWorkSessionDockHoverTarget(const std::optional<QString> &target) const {
  // An absent target travels as the text "none", which the observer below turns back into an empty
  // optional.
  VelkSuiteNotifications::post(m_environment.notifications, workSessionDockHoverNotification(),
                               target.value_or(QStringLiteral("none")));
}

VelkSuiteTelemetryBus::Observer
VelkSuiteTelemetryBus::observeWorkSessionDockHover(std::function<void(std::optional<QString>)> handler) const {
  return std::make_unique<VelkSuiteNotificationObserver>(
      m_environment.notifications, workSessionDockHoverNotification(), [handler = std::move(handler)](const QString &object) {
        // Only the two names that detectDockDropTarget can return are passed on. Any other text,
        // "none" included, reaches the handler as no target.
        const bool known = object == QLatin1String("mini") || object == QLatin1String("studio");
        handler(known ? std::optional<QString>(object) : std::nullopt);
      });
}

// The mini frame is tested first, so it wins when both frames qualify, even if the studio frame is
// overlapped more. A frame that is not given is skipped.
std::optional<QString> VelkSuiteTelemetryBus::detectDockDropTarget(const QRectF &draggedFrame,
                                                                   const std::optional<QRectF> &miniFrame,
                                                                   const std::optional<QRectF> &studioFrame) {
  // This check also protects qualifies, which divides by the dragged frame's area; with both sides
  // above 1 the divisor cannot be zero.
  if (!(draggedFrame.width() > 1 && draggedFrame.height() > 1))
    return std::nullopt;
  if (miniFrame && qualifies(draggedFrame, *miniFrame))
    return QStringLiteral("mini");
  if (studioFrame && qualifies(draggedFrame, *studioFrame))
    return QStringLiteral("studio");
  return std::nullopt;
}
