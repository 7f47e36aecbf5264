// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCompactProgressFill.h"

#include <algorithm>
#include <cmath>

namespace VelkCompactProgressFill {

// Turns a ratio into a fill length; `!(width > 0)` also rejects a width that is not a number.
double width(double ratio, double width) {
  if (std::isnan(ratio) || ratio <= 0 || !(width > 0)) {
    return 0;
  }
  constexpr double sliver = 4;
  const double clamped = std::min(ratio, 1.0);
  // The bar caps the sliver: ratio 0.01 gives 4 in a bar 100 wide, but 3 in one 3 wide.
  return std::min(width, std::max(sliver, clamped * width));
}

} // namespace VelkCompactProgressFill
