// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QJsonValue;

// One running program as the desktop reports it: the bus name it owns (its application id)
// and, where known, its name.
struct VelkRunningApp {
  std::optional<QString> bundleIdentifier;
  std::optional<QString> localizedName;
  bool operator==(const VelkRunningApp &) const = default;
};

// What the registry asks of the desktop; tests pass their own.
struct VelkSuiteAppEnvironment {
  // The user's home folder.
  std::function<QString()> homeDirectory;
  // The system's folder of desktop entries ("/usr/share/applications").
  std::function<QString()> systemApplicationsDirectory;
  // The programs running in this desktop session, in the session's order.
  std::function<QList<VelkRunningApp>()> runningApplications;
  // Brings a running program to the front; true when the request was sent.
  std::function<bool(const VelkRunningApp &)> activate;
  // Starts the program of a desktop entry without waiting for it.
  std::function<bool(const QString &desktopEntryPath)> open;

  // This desktop session's answers.
  static VelkSuiteAppEnvironment session();
};

// One of the 50 sibling desktop applications of the suite. The raw value is the display
// name; lower-cased it names the application's status file, tile, command file,
// notifications and command-line tools.
class VelkSuiteApp {
public:
  enum Case : quint8 {
    velkReaper,
    velkMemory,
    velkSensor,
    velkClipboard,
    velkLauncher,
    velkWindows,
    velkWorkSession,
    velkPlanner,
    velkNotes,
    velkMail,
    velkCalendar,
    velkContacts,
    velkFiles,
    velkArchive,
    velkBackup,
    velkVault,
    velkNetwork,
    velkBattery,
    velkDisplay,
    velkCapture,
    velkRecorder,
    velkTranslate,
    velkDictionary,
    velkReader,
    velkScanner,
    velkPDF,
    velkPhotos,
    velkRadio,
    velkPlayer,
    velkPodcast,
    velkSoundBoard,
    velkKnowledge,
    velkJournal,
    velkHabits,
    velkFinance,
    velkWeather,
    velkClock,
    velkTerminal,
    velkCode,
    velkGit,
    velkDatabase,
    velkServer,
    velkDeploy,
    velkMonitor,
    velkCleaner,
    velkUpdater,
    velkFonts,
    velkColors,
    velkShortcuts,
    velkConsole
  };
  static constexpr int count = 50;

  constexpr VelkSuiteApp(Case value) : m_case(value) {} // NOLINT: a case converts to its application
  constexpr Case value() const { return m_case; }
  bool operator==(const VelkSuiteApp &) const = default;

  static const std::array<VelkSuiteApp, count> &allCases();
  // Exactly one of the 50 display names, compared with case.
  static std::optional<VelkSuiteApp> fromRawValue(QStringView raw);

  const QString &rawValue() const;
  const QString &id() const { return rawValue(); }
  // The raw value lower-cased: the stem of every file and name of the application.
  QString fileStem() const;
  QString bundleIdentifier() const;
  QString symbolName() const;
  // The desktop-entry file name, the bundle identifier followed by ".desktop".
  QString desktopEntryName() const;

  // The first of the user's and the system's desktop entries that exists.
  std::optional<QString> installedURL(const VelkSuiteAppEnvironment &env = VelkSuiteAppEnvironment::session()) const;
  bool isInstalled(const VelkSuiteAppEnvironment &env = VelkSuiteAppEnvironment::session()) const;
  bool matches(const VelkRunningApp &running) const;
  bool isRunning(const VelkSuiteAppEnvironment &env = VelkSuiteAppEnvironment::session()) const;
  // Activates the running application, else starts the installed one; false when neither
  // exists or when called off the main thread. Does not wait for the start.
  bool launch(const VelkSuiteAppEnvironment &env = VelkSuiteAppEnvironment::session()) const;

  QJsonValue toJson() const;
  static std::optional<VelkSuiteApp> fromJson(const QJsonValue &value);

private:
  Case m_case;
};

size_t qHash(VelkSuiteApp app, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(VelkSuiteApp)
