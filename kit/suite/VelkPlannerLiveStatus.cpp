// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkPlannerLiveStatus.h"

#include <algorithm>

// Returns a copy with lower limits applied: 0 for the counts and planned minutes, 30 for the daily
// capacity and 5 for the next task. Larger values pass unchanged, and the original is not
// modified.
VelkPlannerLiveStatus VelkPlannerLiveStatus::bounded() const {
  VelkPlannerLiveStatus b = *this;
  for (std::int64_t *count :
       {&b.openTodayCount, &b.completedTodayCount, &b.overdueCount, &b.inProgressCount, &b.plannedMinutesToday})
    *count = std::max<std::int64_t>(*count, 0);
  b.dailyCapacityMinutes = std::max<std::int64_t>(b.dailyCapacityMinutes, 30);
  b.nextBestTaskMinutes = std::max<std::int64_t>(b.nextBestTaskMinutes, 5);
  return b;
}
