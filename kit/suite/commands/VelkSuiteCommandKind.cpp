// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCommandKind.h"

#include <QHash>

#include <utility>

namespace {

using S = VelkSuiteCommandExecutionStyle;

// What is fixed about one kind. The row does not say which case it belongs to: its position in the
// table is the only link, so a row makes sense only at the index equal to its case's number.
struct Row {
  // Serves both directions: toJson writes it as an envelope's "kind", and fromRawValue looks it
  // up. It has to be unique in the table, and a changed spelling is no longer understood by a
  // process that still holds the old one.
  QString rawValue;
  // A property of the kind itself. An envelope carries its own targetApp, which the caller of
  // make() passes separately.
  VelkSuiteApp application;
  // Read through executionStyle(), and so also what isHeadlessFeature() decides on.
  S style;
};

// The single source for names, applications and styles. The array has exactly `count` places, so a
// surplus row does not compile. The order is not checked by the compiler: two swapped rows would
// build, and each of the two kinds would then answer with the other's name, application and style.
// A new kind therefore needs its case, its row at the same position and a raised `count` in one
// change.
const std::array<Row, VelkSuiteCommandKind::count> &rows() {
  // Built on the first call and kept until the program ends, so the references that rawValue()
  // hands out stay valid. C++ guarantees that a local static is initialized once even when several
  // threads arrive together, and a static object elsewhere that asks for a name during start-up
  // finds the table ready.
  static const std::array<Row, VelkSuiteCommandKind::count> table{{
      {QStringLiteral("memorySmartOffload"), VelkSuiteApp::velkMemory, S::headlessFeature},
      {QStringLiteral("memoryBalancedOffload"), VelkSuiteApp::velkMemory, S::headlessFeature},
      {QStringLiteral("memoryThawAll"), VelkSuiteApp::velkMemory, S::headlessFeature},
      {QStringLiteral("memoryFreezePID"), VelkSuiteApp::velkMemory, S::headlessFeature},
      {QStringLiteral("memoryOpenDiskLab"), VelkSuiteApp::velkMemory, S::openUI},
      {QStringLiteral("memoryOpenAppFreezer"), VelkSuiteApp::velkMemory, S::openUI},
      {QStringLiteral("memoryToggleHUD"), VelkSuiteApp::velkMemory, S::overlayOrMiniUI},
      {QStringLiteral("reaperAllFrozen"), VelkSuiteApp::velkReaper, S::headlessFeature},
      {QStringLiteral("reaperOpenCrosshair"), VelkSuiteApp::velkReaper, S::overlayOrMiniUI},
      {QStringLiteral("reaperToggleQuickHUD"), VelkSuiteApp::velkReaper, S::overlayOrMiniUI},
      {QStringLiteral("reaperProcessTree"), VelkSuiteApp::velkReaper, S::headlessFeature},
      {QStringLiteral("reaperInspectPID"), VelkSuiteApp::velkReaper, S::openUI},
      {QStringLiteral("reaperOpenAnalytics24h"), VelkSuiteApp::velkReaper, S::openUI},
      {QStringLiteral("reaperOpenStartup"), VelkSuiteApp::velkReaper, S::openUI},
      {QStringLiteral("reaperOpenPorts"), VelkSuiteApp::velkReaper, S::openUI},
      {QStringLiteral("sensorToggleHUD"), VelkSuiteApp::velkSensor, S::overlayOrMiniUI},
      {QStringLiteral("sensorOpenMemoryDisk"), VelkSuiteApp::velkSensor, S::openUI},
      {QStringLiteral("sensorOpenThermalsPower"), VelkSuiteApp::velkSensor, S::openUI},
      {QStringLiteral("sensorStartThermalBenchmark"), VelkSuiteApp::velkSensor, S::openUI},
      {QStringLiteral("networkSpeedTest"), VelkSuiteApp::velkNetwork, S::headlessFeature},
      {QStringLiteral("networkFlushDNS"), VelkSuiteApp::velkNetwork, S::headlessFeature},
      {QStringLiteral("networkListConnections"), VelkSuiteApp::velkNetwork, S::headlessFeature},
      {QStringLiteral("networkToggleVPN"), VelkSuiteApp::velkNetwork, S::headlessFeature},
      {QStringLiteral("networkOpenDashboard"), VelkSuiteApp::velkNetwork, S::openUI},
      {QStringLiteral("vaultLockAll"), VelkSuiteApp::velkVault, S::headlessFeature},
      {QStringLiteral("vaultRevealItem"), VelkSuiteApp::velkVault, S::openUI},
      {QStringLiteral("vaultCopyPassword"), VelkSuiteApp::velkVault, S::headlessFeature},
      {QStringLiteral("vaultOpenGenerator"), VelkSuiteApp::velkVault, S::openUI},
      {QStringLiteral("cleanerScanCaches"), VelkSuiteApp::velkCleaner, S::headlessFeature},
      {QStringLiteral("cleanerEmptyTrash"), VelkSuiteApp::velkCleaner, S::headlessFeature},
      {QStringLiteral("cleanerFindLargeFiles"), VelkSuiteApp::velkCleaner, S::headlessFeature},
      {QStringLiteral("cleanerOpenReport"), VelkSuiteApp::velkCleaner, S::openUI},
      {QStringLiteral("filesRevealPath"), VelkSuiteApp::velkFiles, S::openUI},
      {QStringLiteral("filesSearch"), VelkSuiteApp::velkFiles, S::headlessFeature},
      {QStringLiteral("filesOpenRecent"), VelkSuiteApp::velkFiles, S::openUI},
      {QStringLiteral("filesComputeFolderSize"), VelkSuiteApp::velkFiles, S::headlessFeature},
      {QStringLiteral("playerTogglePlayPause"), VelkSuiteApp::velkPlayer, S::headlessFeature},
      {QStringLiteral("playerNextTrack"), VelkSuiteApp::velkPlayer, S::headlessFeature},
      {QStringLiteral("playerPreviousTrack"), VelkSuiteApp::velkPlayer, S::headlessFeature},
      {QStringLiteral("playerSetVolume"), VelkSuiteApp::velkPlayer, S::headlessFeature},
      {QStringLiteral("radioPlayStation"), VelkSuiteApp::velkRadio, S::headlessFeature},
      {QStringLiteral("soundBoardToggleAppMute"), VelkSuiteApp::velkSoundBoard, S::headlessFeature},
      {QStringLiteral("soundBoardMuteAllActive"), VelkSuiteApp::velkSoundBoard, S::headlessFeature},
      {QStringLiteral("soundBoardUnmuteAll"), VelkSuiteApp::velkSoundBoard, S::headlessFeature},
      {QStringLiteral("knowledgeAskPrompt"), VelkSuiteApp::velkKnowledge, S::headlessFeature},
      {QStringLiteral("knowledgeIndexFolder"), VelkSuiteApp::velkKnowledge, S::headlessFeature},
      {QStringLiteral("knowledgeToggleQuickBar"), VelkSuiteApp::velkKnowledge, S::overlayOrMiniUI},
      {QStringLiteral("databaseRunQuery"), VelkSuiteApp::velkDatabase, S::headlessFeature},
      {QStringLiteral("databaseListTables"), VelkSuiteApp::velkDatabase, S::headlessFeature},
      {QStringLiteral("databaseVacuum"), VelkSuiteApp::velkDatabase, S::headlessFeature},
      {QStringLiteral("databaseOpenBrowser"), VelkSuiteApp::velkDatabase, S::openUI},
      {QStringLiteral("databaseOpenQueryEditor"), VelkSuiteApp::velkDatabase, S::openUI},
      {QStringLiteral("gitFetchAll"), VelkSuiteApp::velkGit, S::headlessFeature},
      {QStringLiteral("gitStatus"), VelkSuiteApp::velkGit, S::headlessFeature},
      {QStringLiteral("gitPullCurrent"), VelkSuiteApp::velkGit, S::headlessFeature},
      {QStringLiteral("gitOpenHistory"), VelkSuiteApp::velkGit, S::openUI},
      {QStringLiteral("gitOpenRepository"), VelkSuiteApp::velkGit, S::openUI},
      {QStringLiteral("terminalNewWindow"), VelkSuiteApp::velkTerminal, S::openUI},
      {QStringLiteral("terminalToggleDropDown"), VelkSuiteApp::velkTerminal, S::overlayOrMiniUI},
      {QStringLiteral("terminalOpenProfiles"), VelkSuiteApp::velkTerminal, S::openUI},
      {QStringLiteral("codeOpenProject"), VelkSuiteApp::velkCode, S::openUI},
      {QStringLiteral("codeOpenSnippets"), VelkSuiteApp::velkCode, S::openUI},
      {QStringLiteral("codeFormatClipboard"), VelkSuiteApp::velkCode, S::headlessFeature},
      {QStringLiteral("serverStartAll"), VelkSuiteApp::velkServer, S::headlessFeature},
      {QStringLiteral("serverStopAll"), VelkSuiteApp::velkServer, S::headlessFeature},
      {QStringLiteral("serverRestart"), VelkSuiteApp::velkServer, S::headlessFeature},
      {QStringLiteral("serverOpenLogs"), VelkSuiteApp::velkServer, S::openUI},
      {QStringLiteral("deployRun"), VelkSuiteApp::velkDeploy, S::headlessFeature},
      {QStringLiteral("deployRollback"), VelkSuiteApp::velkDeploy, S::headlessFeature},
      {QStringLiteral("deployOpenPipelines"), VelkSuiteApp::velkDeploy, S::openUI},
      {QStringLiteral("monitorSnapshot"), VelkSuiteApp::velkMonitor, S::headlessFeature},
      {QStringLiteral("monitorTopProcesses"), VelkSuiteApp::velkMonitor, S::headlessFeature},
      {QStringLiteral("monitorToggleGraphOverlay"), VelkSuiteApp::velkMonitor, S::overlayOrMiniUI},
      {QStringLiteral("monitorOpenDashboard"), VelkSuiteApp::velkMonitor, S::openUI},
      {QStringLiteral("backupRunNow"), VelkSuiteApp::velkBackup, S::headlessFeature},
      {QStringLiteral("backupVerifyAll"), VelkSuiteApp::velkBackup, S::headlessFeature},
      {QStringLiteral("backupOpenSnapshots"), VelkSuiteApp::velkBackup, S::openUI},
      {QStringLiteral("backupOpenSettings"), VelkSuiteApp::velkBackup, S::openUI},
      {QStringLiteral("archiveCompress"), VelkSuiteApp::velkArchive, S::headlessFeature},
      {QStringLiteral("archiveExtract"), VelkSuiteApp::velkArchive, S::headlessFeature},
      {QStringLiteral("archiveOpenBrowser"), VelkSuiteApp::velkArchive, S::openUI},
      {QStringLiteral("batteryStatus"), VelkSuiteApp::velkBattery, S::headlessFeature},
      {QStringLiteral("batteryToggleLowPower"), VelkSuiteApp::velkBattery, S::headlessFeature},
      {QStringLiteral("batteryOpenHealth"), VelkSuiteApp::velkBattery, S::openUI},
      {QStringLiteral("displayToggleNightLight"), VelkSuiteApp::velkDisplay, S::headlessFeature},
      {QStringLiteral("displaySetResolution"), VelkSuiteApp::velkDisplay, S::headlessFeature},
      {QStringLiteral("displayOpenArrangement"), VelkSuiteApp::velkDisplay, S::openUI},
      {QStringLiteral("captureScreen"), VelkSuiteApp::velkCapture, S::headlessFeature},
      {QStringLiteral("captureSelectArea"), VelkSuiteApp::velkCapture, S::overlayOrMiniUI},
      {QStringLiteral("captureOpenLibrary"), VelkSuiteApp::velkCapture, S::openUI},
      {QStringLiteral("captureOpenRecorder"), VelkSuiteApp::velkCapture, S::openUI},
      {QStringLiteral("recorderToggleRecording"), VelkSuiteApp::velkRecorder, S::headlessFeature},
      {QStringLiteral("recorderOpenRecordings"), VelkSuiteApp::velkRecorder, S::openUI},
      {QStringLiteral("photosImportFolder"), VelkSuiteApp::velkPhotos, S::headlessFeature},
      {QStringLiteral("photosOpenLibrary"), VelkSuiteApp::velkPhotos, S::openUI},
      {QStringLiteral("podcastRefreshFeeds"), VelkSuiteApp::velkPodcast, S::headlessFeature},
      {QStringLiteral("podcastOpenQueue"), VelkSuiteApp::velkPodcast, S::openUI},
      {QStringLiteral("scannerScanDocument"), VelkSuiteApp::velkScanner, S::headlessFeature},
      {QStringLiteral("scannerOpenDocuments"), VelkSuiteApp::velkScanner, S::openUI},
      {QStringLiteral("pdfMergeSelection"), VelkSuiteApp::velkPDF, S::headlessFeature},
      {QStringLiteral("pdfCompress"), VelkSuiteApp::velkPDF, S::headlessFeature},
      {QStringLiteral("pdfOpenEditor"), VelkSuiteApp::velkPDF, S::openUI},
      {QStringLiteral("translateText"), VelkSuiteApp::velkTranslate, S::headlessFeature},
      {QStringLiteral("translateOpenWindow"), VelkSuiteApp::velkTranslate, S::openUI},
      {QStringLiteral("clipboardClearHistory"), VelkSuiteApp::velkClipboard, S::headlessFeature},
      {QStringLiteral("clipboardTogglePanel"), VelkSuiteApp::velkClipboard, S::overlayOrMiniUI},
      {QStringLiteral("clipboardOpenHistory"), VelkSuiteApp::velkClipboard, S::openUI},
      {QStringLiteral("notesQuickNote"), VelkSuiteApp::velkNotes, S::headlessFeature},
      {QStringLiteral("notesOpenAll"), VelkSuiteApp::velkNotes, S::openUI},
      {QStringLiteral("mailCheckNow"), VelkSuiteApp::velkMail, S::headlessFeature},
      {QStringLiteral("calendarOpenToday"), VelkSuiteApp::velkCalendar, S::openUI},
      {QStringLiteral("calendarSyncNow"), VelkSuiteApp::velkCalendar, S::headlessFeature},
      {QStringLiteral("weatherRefresh"), VelkSuiteApp::velkWeather, S::headlessFeature},
      {QStringLiteral("clockStartTimer"), VelkSuiteApp::velkClock, S::headlessFeature},
      {QStringLiteral("clockOpenWorldClock"), VelkSuiteApp::velkClock, S::openUI},
      {QStringLiteral("updaterCheckAll"), VelkSuiteApp::velkUpdater, S::headlessFeature},
      {QStringLiteral("updaterOpenUpdates"), VelkSuiteApp::velkUpdater, S::openUI},
      {QStringLiteral("fontsOpenLibrary"), VelkSuiteApp::velkFonts, S::openUI},
      {QStringLiteral("fontsOpenCollections"), VelkSuiteApp::velkFonts, S::openUI},
      {QStringLiteral("shortcutsRun"), VelkSuiteApp::velkShortcuts, S::headlessFeature},
      {QStringLiteral("shortcutsOpenEditor"), VelkSuiteApp::velkShortcuts, S::openUI},
      {QStringLiteral("workSessionStartTaskSession"), VelkSuiteApp::velkWorkSession, S::overlayOrMiniUI},
      {QStringLiteral("workSessionOpenMiniHUD"), VelkSuiteApp::velkWorkSession, S::overlayOrMiniUI},
      {QStringLiteral("workSessionTogglePause"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("workSessionStopSession"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("workSessionAddFiveMinutes"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("workSessionCompleteSession"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("workSessionToggleHUD"), VelkSuiteApp::velkWorkSession, S::overlayOrMiniUI},
      {QStringLiteral("workSessionToggleShield"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("workSessionToggleAmbient"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("workSessionUndockFromPlanner"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("workSessionSyncProjectRules"), VelkSuiteApp::velkWorkSession, S::headlessFeature},
      {QStringLiteral("plannerOpenQuickCapture"), VelkSuiteApp::velkPlanner, S::openUI},
      {QStringLiteral("plannerOpenMiniCompanion"), VelkSuiteApp::velkPlanner, S::overlayOrMiniUI},
      {QStringLiteral("plannerDockWorkSessionHUD"), VelkSuiteApp::velkPlanner, S::overlayOrMiniUI},
      {QStringLiteral("plannerSelectTask"), VelkSuiteApp::velkPlanner, S::openUI},
      {QStringLiteral("plannerCompleteTask"), VelkSuiteApp::velkPlanner, S::headlessFeature},
      {QStringLiteral("plannerRefreshFromWorkSession"), VelkSuiteApp::velkPlanner, S::headlessFeature},
      {QStringLiteral("plannerOpenToday"), VelkSuiteApp::velkPlanner, S::openUI},
  }};
  return table;
}

// Turns the compile-time list of numbers 0, 1, 2 and so on into the array of kinds, so that the
// cases need not be listed a second time. The numbers arrive as template arguments, deduced from
// the index sequence; the parameter itself is unnamed because its value is not used.
template <size_t... I> constexpr std::array<VelkSuiteCommandKind, sizeof...(I)> everyCase(std::index_sequence<I...>) {
  // The pack expands to one element per number: for 0, 1, 2 it gives memorySmartOffload,
  // memoryBalancedOffload, memoryThawAll. This relies on the cases running from 0 without gaps. An
  // explicit value in the enum that left a hole would put a kind here that has no name in the
  // enum, and would shift the later cases away from their rows.
  return {VelkSuiteCommandKind(static_cast<VelkSuiteCommandKind::Case>(I))...};
}

} // namespace

namespace VelkSuiteCommandExecutionStyles {

QString rawValue(VelkSuiteCommandExecutionStyle style) {
  // There is no default branch, so a compiler with switch warnings enabled can point out a style
  // that was added to the enum but not here.
  switch (style) {
  case S::headlessFeature:
    return QStringLiteral("headlessFeature");
  case S::overlayOrMiniUI:
    return QStringLiteral("overlayOrMiniUI");
  case S::openUI:
    return QStringLiteral("openUI");
  }
  // Reached only by a value outside the enumerators, such as one cast from a number; the result is
  // then a null string.
  return {};
}

// Finds the style by asking rawValue() for each candidate's text, so the spellings are written in
// one place and the two directions cannot drift apart.
std::optional<VelkSuiteCommandExecutionStyle> fromRawValue(QStringView raw) {
  // The candidates are listed by hand. A new style has to be added here as well, or its text is
  // written by rawValue() but not recognized on the way back, and no switch warning covers this
  // list.
  for (const S style : {S::headlessFeature, S::overlayOrMiniUI, S::openUI}) {
    // The comparison is exact, including letter case: "openUI" matches, "openui" does not.
    if (rawValue(style) == raw)
      return style;
  }
  return std::nullopt;
}

} // namespace VelkSuiteCommandExecutionStyles

const std::array<VelkSuiteCommandKind, VelkSuiteCommandKind::count> &VelkSuiteCommandKind::allCases() {
  // Computed at compile time from the case numbers alone, without touching the table, so
  // fromRawValue can walk the kinds while it builds its index. With `count` at 139 the numbers run
  // from 0 to 138, and the last element is plannerOpenToday.
  static constexpr std::array<VelkSuiteCommandKind, count> cases = everyCase(std::make_index_sequence<count>());
  return cases;
}

// The reverse of rawValue(), through an index from name to kind rather than a walk over the table.
// VelkSuiteCommandEnvelope::fromJson uses it to turn the received "kind" text into a case.
std::optional<VelkSuiteCommandKind> VelkSuiteCommandKind::fromRawValue(QStringView raw) {
  // The lambda runs once, on the first lookup, and the finished index is constant from then on, so
  // later calls only read it and need no lock.
  static const QHash<QString, VelkSuiteCommandKind> byName = [] {
    QHash<QString, VelkSuiteCommandKind> names;
    // Each name comes from the table, so the index follows any change made there. insert()
    // replaces an existing entry: if two rows shared a name, the later kind would win and the
    // earlier one could no longer be found by its text.
    for (const VelkSuiteCommandKind kind : allCases())
      names.insert(kind.rawValue(), kind);
    return names;
  }();
  // The keys are QString, so the view is copied into one for the lookup.
  const auto found = byName.constFind(raw.toString());
  // An unknown name is an ordinary outcome, for example a command from a process with a different
  // vocabulary. The empty result makes the envelope reader refuse the whole message.
  if (found == byName.constEnd())
    return std::nullopt;
  return found.value();
}

// The case number is the row index: memoryFreezePID is 3 and reads the fourth row. The index is
// not range-checked, so a kind must hold one of the declared cases; a number of 139 or more cast
// to Case would read past the table. The reference points into the static table and does not
// depend on this object's lifetime.
const QString &VelkSuiteCommandKind::rawValue() const { return rows()[m_case].rawValue; }

// The same lookup by number: networkSpeedTest is 19, and row 19 gives velkNetwork.
VelkSuiteApp VelkSuiteCommandKind::application() const { return rows()[m_case].application; }

// For example workSessionOpenMiniHUD, number 122, gives overlayOrMiniUI although its name contains
// "Open": the style comes from the table and is not derived from the name.
VelkSuiteCommandExecutionStyle VelkSuiteCommandKind::executionStyle() const { return rows()[m_case].style; }

// Lets a kind serve as a QHash or QSet key. The cast passes the number to Qt's integer overload
// instead of calling this function again. Equal kinds have equal numbers and so equal hashes for
// the same seed, as the containers require.
size_t qHash(VelkSuiteCommandKind kind, size_t seed) noexcept { return qHash(static_cast<int>(kind.value()), seed); }
