// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/identity/VelkAppBundleInfo.h"

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// One application of the makers' suite, named by its product id (lower-case letters a to z,
// 6 to 16 of them). The cases come in three runs that the emblem artwork groups follow:
// productivity, media, system and network.
class VelkAppIdentity {
public:
  enum Case : quint8 {
    // Productivity (31).
    velkNotes,
    velkCalendar,
    velkSheets,
    velkSlides,
    velkMail,
    velkTasks,
    velkPdf,
    velkScan,
    velkWriter,
    velkFinance,
    velkInvoice,
    velkContacts,
    velkFocus,
    velkBoard,
    velkMindmap,
    velkDiagram,
    velkForms,
    velkBudget,
    velkResume,
    velkJournal,
    velkClips,
    velkDictionary,
    velkTranslate,
    velkCompare,
    velkOcr,
    velkSign,
    velkArchive,
    velkMarkdown,
    velkUDF,
    velkReader,
    velkPlanner,
    // Media (18).
    velkPhotos,
    velkMusic,
    velkVideo,
    velkPodcast,
    velkRecorder,
    velkCamera,
    velkPaint,
    velkIcons,
    velkColors,
    velkFonts,
    velkGifMaker,
    velkFrames,
    velkRadio,
    velkStudio,
    velkSlideshow,
    velkMovies,
    velkSubtitles,
    velkVoice,
    // System and network (33).
    velkVpn,
    velkFirewall,
    velkMonitor,
    velkCleaner,
    velkBackup,
    velkSync,
    velkDisk,
    velkTerminal,
    velkSsh,
    velkFtp,
    velkDns,
    velkPing,
    velkWifi,
    velkBattery,
    velkClipboard,
    velkKeys,
    velkVault,
    velkShield,
    velkGuard,
    velkUpdater,
    velkLauncher,
    velkWindows,
    velkSpeed,
    velkServer,
    velkProxy,
    velkMemory,
    velkHosts,
    velkPorts,
    velkLogs,
    velkCloud,
    velkRemote,
    velkScreens,
    velkPrivacy,
  };
  static constexpr int count = 82;
  static constexpr int productivityCount = 31;
  static constexpr int mediaCount = 18;
  static constexpr int systemNetCount = 33;
  enum class Run { productivity, media, systemNet };

  // The older name of the password keeper, from before it was renamed.
  static const VelkAppIdentity velkSafe;

  constexpr VelkAppIdentity(Case value) : m_case(value) {} // NOLINT: a case converts to its identity
  constexpr Case value() const { return m_case; }
  bool operator==(const VelkAppIdentity &) const = default;

  const QString &rawValue() const;
  const QString &id() const { return rawValue(); }
  Run run() const;

  // The case whose product id equals `raw` exactly (case-sensitive).
  static std::optional<VelkAppIdentity> fromRawValue(QStringView raw);
  static const std::array<VelkAppIdentity, count> &allCases();

  // The application a free-form name stands for: an application name, a reverse-DNS
  // identifier or a process name ("com.quorvane.velkudf", "Velk UDF", "velk-udf").
  static std::optional<VelkAppIdentity> resolve(QStringView name);
  // The name reduced to what `resolve` compares: the last non-empty piece between dots,
  // lower-cased, letters, marks and numbers only.
  static QString normalized(QStringView name);

  // The running application, looked up afresh on every call.
  static std::optional<VelkAppIdentity> current();
  static std::optional<VelkAppIdentity> current(const VelkAppBundleInfo &info);

  // The product id as a JSON string, and back; any other value gives none.
  QJsonValue toJson() const { return QJsonValue(rawValue()); }
  static std::optional<VelkAppIdentity> fromJson(const QJsonValue &value);

private:
  Case m_case;
};

size_t qHash(VelkAppIdentity identity, size_t seed = 0) noexcept;
