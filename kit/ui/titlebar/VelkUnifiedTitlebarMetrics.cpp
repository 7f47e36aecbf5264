// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkUnifiedTitlebarMetrics.h"

#include <cmath>

namespace {

// Turns window-button geometry into clearances for headers and sidebars. Full screen bypasses the
// geometry; otherwise each missing length gets its own fallback.
constexpr qreal fallbackCenterY = 26;
constexpr qreal fallbackBottomY = 23;

}

VelkUnifiedTitlebarMetrics VelkUnifiedTitlebarMetrics::calculate(qreal trafficLightMaxX, qreal trafficLightCenterY,
                                                                 qreal trafficLightBottomY, bool isFullScreen,
                                                                 qreal fullscreenLeading, qreal gap, qreal sidebarVerticalGap) {
  if (isFullScreen) {
    return {fullscreenLeading, fallbackCenterY, 0, fullscreenLeading, true};
  }
  const qreal bottom = trafficLightBottomY > 0 ? trafficLightBottomY : fallbackBottomY;
  // Sums are rounded up so that content never cuts into the gap: a right edge of 70.2 plus 14
  // gives 85. A missing bottom becomes 23, and 14 more makes 37.
  return {trafficLightMaxX > 0 ? std::ceil(trafficLightMaxX + gap) : fallbackLeadingClearance,
          trafficLightCenterY > 0 ? trafficLightCenterY : fallbackCenterY, bottom, std::ceil(bottom + sidebarVerticalGap), false};
}

VelkUnifiedTitlebarMetrics VelkUnifiedTitlebarMetrics::initial() { return {93, 26, 33, 37, false}; }
