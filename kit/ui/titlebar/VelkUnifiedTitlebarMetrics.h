// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

// How a window's content runs up to its titlebar.
enum class VelkUnifiedTitlebarMode { unifiedHeader, fullHeightSidebar };

// How much room headers and sidebars leave for the window buttons; lengths in points.
struct VelkUnifiedTitlebarMetrics {
  qreal leadingClearance = 0;
  qreal trafficLightCenterY = 0;
  qreal trafficLightBottomY = 0;
  qreal sidebarTopClearance = 0;
  bool isFullScreen = false;

  bool operator==(const VelkUnifiedTitlebarMetrics &) const = default;

  static constexpr qreal standardHeight = 52;
  static constexpr qreal fallbackLeadingClearance = 93;
  static constexpr qreal fullscreenLeadingMargin = 16;
  static constexpr qreal trafficLightGap = 14;
  static constexpr qreal sidebarTrafficLightVerticalGap = 14;

  // The metrics for measured button geometry; a length of 0 or less counts as not measured.
  static VelkUnifiedTitlebarMetrics calculate(qreal trafficLightMaxX, qreal trafficLightCenterY, qreal trafficLightBottomY,
                                              bool isFullScreen, qreal fullscreenLeading, qreal gap, qreal sidebarVerticalGap);
  // What views see before the first measurement: { 93, 26, 33, 37, false }.
  static VelkUnifiedTitlebarMetrics initial();
};
