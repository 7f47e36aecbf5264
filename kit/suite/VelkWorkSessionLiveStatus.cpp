// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkWorkSessionLiveStatus.h"

#include "kit/suite/VelkSaturating.h"

#include <algorithm>
#include <limits>

// Brings a published timer status within its bounds, working on a copy so the original stays
// unchanged, and computes the elapsed share of the period.
VelkWorkSessionLiveStatus VelkWorkSessionLiveStatus::bounded() const {
  VelkWorkSessionLiveStatus b = *this;
  b.remainingSeconds = std::max<std::int64_t>(b.remainingSeconds, 0);
  b.totalSeconds = std::max<std::int64_t>(b.totalSeconds, 1);
  b.lockedAppsCount = std::max<std::int64_t>(b.lockedAppsCount, 0);
  b.blockedDomainsCount = std::max<std::int64_t>(b.blockedDomainsCount, 0);
  b.focusScorePercent = std::clamp<std::int64_t>(b.focusScorePercent, 0, 100);
  b.completedSessionsToday = std::max<std::int64_t>(b.completedSessionsToday, 0);
  b.currentStreakDays = std::max<std::int64_t>(b.currentStreakDays, 0);
  b.todayProductiveSeconds = VelkSaturating::clamp(b.todayProductiveSeconds, 0.0, std::numeric_limits<double>::infinity());
  return b;
}

double VelkWorkSessionLiveStatus::progress() const {
  // The floor of 1 is repeated because progress() can run on values that never went through
  // bounded().
  const double total = static_cast<double>(std::max<std::int64_t>(totalSeconds, 1));
  // With 375 of 1500 seconds remaining this is 0.75; more time remaining than the total gives 0.
  return VelkSaturating::clamp(1.0 - static_cast<double>(remainingSeconds) / total, 0.0, 1.0);
}
