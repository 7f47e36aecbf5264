// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkMemoryOffloadLiveProgress.h"

#include "kit/suite/VelkSaturating.h"

#include <algorithm>

// Returns a copy with at least one step and a fraction within 0...1; stepIndex is left as given,
// even when it exceeds totalSteps.
VelkMemoryOffloadLiveProgress VelkMemoryOffloadLiveProgress::make(VelkMemoryOffloadLiveProgress values) {
  values.totalSteps = std::max<std::int64_t>(values.totalSteps, 1);
  values.fractionCompleted = VelkSaturating::clamp(values.fractionCompleted, 0.0, 1.0);
  return values;
}
