// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkPlayerLiveStatus.h"

#include "kit/suite/VelkSaturating.h"

#include <limits>

// Brings the numbers of a player record into range and derives the elapsed share from them. The
// record is taken by value, so the caller's own stays unchanged; a time or volume that is not a
// number becomes 0. An infinite duration is kept and gives a progress of 0.
VelkPlayerLiveStatus VelkPlayerLiveStatus::make(VelkPlayerLiveStatus values) {
  constexpr double unbounded = std::numeric_limits<double>::infinity();
  values.elapsedSeconds = VelkSaturating::clamp(values.elapsedSeconds, 0.0, unbounded);
  values.durationSeconds = VelkSaturating::clamp(values.durationSeconds, 0.0, unbounded);
  values.volume = VelkSaturating::clamp(values.volume, 0.0, 1.0);
  return values;
}

double VelkPlayerLiveStatus::progress() const {
  // Written as a negation so that a duration that is not a number also ends here, before the
  // division.
  if (!(durationSeconds > 0))
    return 0;
  // 300 s elapsed of a 240 s track gives 1.25, which is cut to 1.
  return VelkSaturating::clamp(elapsedSeconds / durationSeconds, 0.0, 1.0);
}
