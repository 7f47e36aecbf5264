// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkPidLiveness.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// What the work-session timer publishes. Decoding needs only the head (timestamp and
// sender); every other key may be missing or null and then takes the default below, and
// present values are brought within the same bounds as the member-wise initialiser's.
struct VelkWorkSessionLiveStatus {
  static constexpr bool tolerant = true;

  QDateTime timestamp;
  std::int32_t senderPID = 0;
  bool isRunning = false;
  bool isBreak = false;
  QString sessionModeRaw = QStringLiteral("pomodoro25");
  std::int64_t remainingSeconds = 1500;
  std::int64_t totalSeconds = 1500;
  QString currentIntention;
  std::optional<QString> activeTaskID;
  std::optional<QString> activeTaskTitle;
  std::optional<QString> activeProjectName;
  bool isShieldActive = false;
  std::int64_t lockedAppsCount = 0;
  std::int64_t blockedDomainsCount = 0;
  bool isStrictMode = false;
  bool isAmbientPlaying = false;
  std::int64_t focusScorePercent = 0;
  std::int64_t completedSessionsToday = 0;
  std::int64_t currentStreakDays = 0;
  double todayProductiveSeconds = 0;
  bool isDockedInsideVelkPlanner = false;

  bool operator==(const VelkWorkSessionLiveStatus &) const = default;

  // The values within their bounds; the member-wise initialiser is `make`.
  VelkWorkSessionLiveStatus bounded() const;
  static VelkWorkSessionLiveStatus make(const VelkWorkSessionLiveStatus &values) { return values.bounded(); }

  // Elapsed share of the current period, 0...1.
  double progress() const;

  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("isRunning", s.isRunning);
    v("isBreak", s.isBreak);
    v("sessionModeRaw", s.sessionModeRaw);
    v("remainingSeconds", s.remainingSeconds);
    v("totalSeconds", s.totalSeconds);
    v("currentIntention", s.currentIntention);
    v("activeTaskID", s.activeTaskID);
    v("activeTaskTitle", s.activeTaskTitle);
    v("activeProjectName", s.activeProjectName);
    v("isShieldActive", s.isShieldActive);
    v("lockedAppsCount", s.lockedAppsCount);
    v("blockedDomainsCount", s.blockedDomainsCount);
    v("isStrictMode", s.isStrictMode);
    v("isAmbientPlaying", s.isAmbientPlaying);
    v("focusScorePercent", s.focusScorePercent);
    v("completedSessionsToday", s.completedSessionsToday);
    v("currentStreakDays", s.currentStreakDays);
    v("todayProductiveSeconds", s.todayProductiveSeconds);
    v("isDockedInsideVelkPlanner", s.isDockedInsideVelkPlanner);
  }
};
