// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkKernelMemory.h"
#include "kit/suite/VelkLiveActivityTile.h"
#include "kit/suite/VelkMemoryLiveStatus.h"
#include "kit/suite/VelkPidLiveness.h"
#include "kit/suite/VelkPlannerLiveStatus.h"
#include "kit/suite/VelkPlayerLiveStatus.h"
#include "kit/suite/VelkReaperLiveStatus.h"
#include "kit/suite/VelkSensorLiveStatus.h"
#include "kit/suite/VelkSoundBoardLiveStatus.h"
#include "kit/suite/VelkSparseDiskScan.h"
#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/VelkSuiteNotifications.h"
#include "kit/suite/VelkVirtualMemorySummary.h"
#include "kit/suite/VelkWorkSessionLiveStatus.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Where the bus gets what it does not own; each part may be replaced (tests do).
struct VelkSuiteTelemetryEnvironment {
  VelkKernelMemorySources kernel;
  VelkSparseDiskScan sparseDisks = VelkSparseDiskScan::forSession();
  VelkPidLiveness::SignalProbe signalProbe = VelkPidLiveness::systemSignalProbe;
  VelkSuiteNotifications::Channel notifications;
};

// The one component that knows the suite folder: it publishes this application's live
// status and tile, reads the others' back with an age limit and a liveness test, builds the
// memory summary and carries the suite's two notifications. Holds no state but its folder
// and environment; every call works on the disk afresh and swallows every error.
class VelkSuiteTelemetryBus final {
public:
  explicit VelkSuiteTelemetryBus(std::optional<QString> baseDirectory = std::nullopt,
                                 VelkSuiteTelemetryEnvironment environment = {});

  static VelkSuiteTelemetryBus &shared();
  // "<data folder>/Quorvane/SuiteTelemetry".
  static QString defaultDirectory();

  static QString telemetryUpdatedNotification() { return QStringLiteral("com.quorvane.suite.telemetryUpdated"); }
  static QString workSessionDockHoverNotification() { return QStringLiteral("com.quorvane.suite.workSessionDockHover"); }

  const QString &baseDirectory() const { return m_baseDirectory; }
  QString statusFilePath(VelkSuiteApp app) const;
  QString liveTilesDirectory() const;
  QString liveTilePath(VelkSuiteApp app) const;

  void publishMemoryStatus(const VelkMemoryLiveStatus &status, bool notifyPeers) const;
  void publishSensorStatus(const VelkSensorLiveStatus &status) const;
  void publishReaperStatus(const VelkReaperLiveStatus &status) const;
  void publishSoundBoardStatus(const VelkSoundBoardLiveStatus &status, bool notifyPeers) const;
  void publishPlayerStatus(const VelkPlayerLiveStatus &status, bool notifyPeers) const;
  void publishWorkSessionStatus(const VelkWorkSessionLiveStatus &status, bool notifyPeers) const;
  void publishPlannerStatus(const VelkPlannerLiveStatus &status, bool notifyPeers) const;

  std::optional<VelkMemoryLiveStatus> readMemoryStatus(const QDateTime &now, double maxAgeSeconds) const;
  std::optional<VelkSensorLiveStatus> readSensorStatus(const QDateTime &now, double maxAgeSeconds) const;
  std::optional<VelkReaperLiveStatus> readReaperStatus(const QDateTime &now, double maxAgeSeconds) const;
  std::optional<VelkSoundBoardLiveStatus> readSoundBoardStatus(const QDateTime &now, double maxAgeSeconds) const;
  std::optional<VelkPlayerLiveStatus> readPlayerStatus(const QDateTime &now, double maxAgeSeconds) const;
  std::optional<VelkWorkSessionLiveStatus> readWorkSessionStatus(const QDateTime &now, double maxAgeSeconds) const;
  std::optional<VelkPlannerLiveStatus> readPlannerStatus(const QDateTime &now, double maxAgeSeconds) const;

  void publishLiveTile(const VelkLiveActivityTile &tile, bool notifyPeers) const;
  void clearLiveTile(VelkSuiteApp app) const;
  // Only the seven applications that publish a status file have one to clear.
  void clearStatus(VelkSuiteApp app) const;
  // Fresh tiles, highest priority first, then newest first, then in folder order.
  QList<VelkLiveActivityTile> readLiveTiles(const QDateTime &now, double maxAgeSeconds) const;

  VelkVirtualMemorySummary readVirtualMemorySummary(const QDateTime &now) const;

  using Observer = std::unique_ptr<VelkSuiteNotificationObserver>;
  Observer observeTelemetryUpdates(std::function<void()> handler) const;
  // Posts the target's name, "none" when there is none.
  void postWorkSessionDockHoverTarget(const std::optional<QString> &target) const;
  // The handler receives "mini" or "studio", and nothing for anything else.
  Observer observeWorkSessionDockHover(std::function<void(std::optional<QString>)> handler) const;

  // Where a dragged window lands: "mini", "studio" or nothing.
  static std::optional<QString> detectDockDropTarget(const QRectF &draggedFrame, const std::optional<QRectF> &miniFrame,
                                                     const std::optional<QRectF> &studioFrame);
  static bool isPIDAlive(std::int32_t pid) { return VelkPidLiveness::isPIDAlive(pid); }

private:
  template <class T> void publish(VelkSuiteApp app, const T &record, bool notifyPeers) const;
  template <class T> std::optional<T> read(const QString &path, const QDateTime &now, double maxAgeSeconds) const;
  void postTelemetryUpdated() const;

  QString m_baseDirectory;
  VelkSuiteTelemetryEnvironment m_environment;
};
