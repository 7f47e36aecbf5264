// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkPidLiveness.h"
#include "kit/suite/VelkScreenRect.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// What the planner publishes. Decoded like the work-session record: only the head is
// required, the rest defaults when missing or null and is brought within its bounds. A
// frame that is present must be complete.
struct VelkPlannerLiveStatus {
  // A static member, so the marker takes no space in a record and has no part in operator==.
  static constexpr bool tolerant = true;

  QDateTime timestamp;
  std::int32_t senderPID = 0;
  std::int64_t openTodayCount = 0;
  std::int64_t completedTodayCount = 0;
  std::int64_t overdueCount = 0;
  std::int64_t inProgressCount = 0;
  std::int64_t plannedMinutesToday = 0;
  // 360 minutes is six hours, the figure a record keeps when no capacity has been set.
  std::int64_t dailyCapacityMinutes = 360;
  // The id and the title are separate optionals, so a reader has to test each one: nothing here
  // makes them present or absent together.
  std::optional<QString> nextBestTaskID;
  std::optional<QString> nextBestTaskTitle;
  std::int64_t nextBestTaskMinutes = 25;
  std::optional<VelkScreenRect> miniPanelFrame;
  std::optional<VelkScreenRect> studioWindowFrame;
  bool isWorkSessionDockedInside = false;

  // The timestamp and the sender take part as well, so two records with the same figures published
  // at different moments are unequal.
  bool operator==(const VelkPlannerLiveStatus &) const = default;

  VelkPlannerLiveStatus bounded() const;
  // Returns a corrected copy and leaves the argument alone. Fields assigned directly afterwards
  // are not brought within bounds until bounded() is called again.
  static VelkPlannerLiveStatus make(const VelkPlannerLiveStatus &values) { return values.bounded(); }

  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  // S is deduced, so one list of keys can serve a const record being read and a mutable one being
  // filled. A new member needs a line here too, otherwise a visitor never sees it.
  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("openTodayCount", s.openTodayCount);
    v("completedTodayCount", s.completedTodayCount);
    v("overdueCount", s.overdueCount);
    v("inProgressCount", s.inProgressCount);
    v("plannedMinutesToday", s.plannedMinutesToday);
    v("dailyCapacityMinutes", s.dailyCapacityMinutes);
    v("nextBestTaskID", s.nextBestTaskID);
    v("nextBestTaskTitle", s.nextBestTaskTitle);
    v("nextBestTaskMinutes", s.nextBestTaskMinutes);
    v("miniPanelFrame", s.miniPanelFrame);
    v("studioWindowFrame", s.studioWindowFrame);
    v("isWorkSessionDockedInside", s.isWorkSessionDockedInside);
  }
};
