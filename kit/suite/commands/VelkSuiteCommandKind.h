// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"

#include <QString>

#include <array>
#include <optional>

// How the target application carries a command out.
enum class VelkSuiteCommandExecutionStyle : quint8 {
  // No window needed: the target's command-line tool or the running target does it silently.
  headlessFeature,
  // The target shows or toggles an overlay, heads-up display or mini window.
  overlayOrMiniUI,
  // The target opens one of its windows and may come to the front.
  openUI,
};

namespace VelkSuiteCommandExecutionStyles {
QString rawValue(VelkSuiteCommandExecutionStyle style);
std::optional<VelkSuiteCommandExecutionStyle> fromRawValue(QStringView raw);
}

// The closed vocabulary of commands between the suite's applications. A kind's raw value is
// its case name; the name begins with the product word of the application that executes it.
// Every kind's name, application and style live in one table (VelkSuiteCommandKind.cpp), in
// the order of the cases below.
class VelkSuiteCommandKind {
public:
  enum Case : quint8 {
    memorySmartOffload,
    memoryBalancedOffload,
    memoryThawAll,
    memoryFreezePID,
    memoryOpenDiskLab,
    memoryOpenAppFreezer,
    memoryToggleHUD,
    reaperAllFrozen,
    reaperOpenCrosshair,
    reaperToggleQuickHUD,
    reaperProcessTree,
    reaperInspectPID,
    reaperOpenAnalytics24h,
    reaperOpenStartup,
    reaperOpenPorts,
    sensorToggleHUD,
    sensorOpenMemoryDisk,
    sensorOpenThermalsPower,
    sensorStartThermalBenchmark,
    networkSpeedTest,
    networkFlushDNS,
    networkListConnections,
    networkToggleVPN,
    networkOpenDashboard,
    vaultLockAll,
    vaultRevealItem,
    vaultCopyPassword,
    vaultOpenGenerator,
    cleanerScanCaches,
    cleanerEmptyTrash,
    cleanerFindLargeFiles,
    cleanerOpenReport,
    filesRevealPath,
    filesSearch,
    filesOpenRecent,
    filesComputeFolderSize,
    playerTogglePlayPause,
    playerNextTrack,
    playerPreviousTrack,
    playerSetVolume,
    radioPlayStation,
    soundBoardToggleAppMute,
    soundBoardMuteAllActive,
    soundBoardUnmuteAll,
    knowledgeAskPrompt,
    knowledgeIndexFolder,
    knowledgeToggleQuickBar,
    databaseRunQuery,
    databaseListTables,
    databaseVacuum,
    databaseOpenBrowser,
    databaseOpenQueryEditor,
    gitFetchAll,
    gitStatus,
    gitPullCurrent,
    gitOpenHistory,
    gitOpenRepository,
    terminalNewWindow,
    terminalToggleDropDown,
    terminalOpenProfiles,
    codeOpenProject,
    codeOpenSnippets,
    codeFormatClipboard,
    serverStartAll,
    serverStopAll,
    serverRestart,
    serverOpenLogs,
    deployRun,
    deployRollback,
    deployOpenPipelines,
    monitorSnapshot,
    monitorTopProcesses,
    monitorToggleGraphOverlay,
    monitorOpenDashboard,
    backupRunNow,
    backupVerifyAll,
    backupOpenSnapshots,
    backupOpenSettings,
    archiveCompress,
    archiveExtract,
    archiveOpenBrowser,
    batteryStatus,
    batteryToggleLowPower,
    batteryOpenHealth,
    displayToggleNightLight,
    displaySetResolution,
    displayOpenArrangement,
    captureScreen,
    captureSelectArea,
    captureOpenLibrary,
    captureOpenRecorder,
    recorderToggleRecording,
    recorderOpenRecordings,
    photosImportFolder,
    photosOpenLibrary,
    podcastRefreshFeeds,
    podcastOpenQueue,
    scannerScanDocument,
    scannerOpenDocuments,
    pdfMergeSelection,
    pdfCompress,
    pdfOpenEditor,
    translateText,
    translateOpenWindow,
    clipboardClearHistory,
    clipboardTogglePanel,
    clipboardOpenHistory,
    notesQuickNote,
    notesOpenAll,
    mailCheckNow,
    calendarOpenToday,
    calendarSyncNow,
    weatherRefresh,
    clockStartTimer,
    clockOpenWorldClock,
    updaterCheckAll,
    updaterOpenUpdates,
    fontsOpenLibrary,
    fontsOpenCollections,
    shortcutsRun,
    shortcutsOpenEditor,
    workSessionStartTaskSession,
    workSessionOpenMiniHUD,
    workSessionTogglePause,
    workSessionStopSession,
    workSessionAddFiveMinutes,
    workSessionCompleteSession,
    workSessionToggleHUD,
    workSessionToggleShield,
    workSessionToggleAmbient,
    workSessionUndockFromPlanner,
    workSessionSyncProjectRules,
    plannerOpenQuickCapture,
    plannerOpenMiniCompanion,
    plannerDockWorkSessionHUD,
    plannerSelectTask,
    plannerCompleteTask,
    plannerRefreshFromWorkSession,
    plannerOpenToday
  };
  static constexpr int count = 139;

  constexpr VelkSuiteCommandKind(Case value) : m_case(value) {} // NOLINT: a case converts to its kind
  constexpr Case value() const { return m_case; }
  bool operator==(const VelkSuiteCommandKind &) const = default;

  // Every kind in declaration order.
  static const std::array<VelkSuiteCommandKind, count> &allCases();
  // The kind whose case name is exactly `raw` (letter case counts).
  static std::optional<VelkSuiteCommandKind> fromRawValue(QStringView raw);

  const QString &rawValue() const;
  // The application that executes the kind.
  VelkSuiteApp application() const;
  VelkSuiteCommandExecutionStyle executionStyle() const;
  bool isHeadlessFeature() const { return executionStyle() == VelkSuiteCommandExecutionStyle::headlessFeature; }

private:
  Case m_case;
};

size_t qHash(VelkSuiteCommandKind kind, size_t seed = 0) noexcept;
