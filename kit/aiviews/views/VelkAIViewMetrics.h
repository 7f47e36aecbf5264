// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The named spacings, insets and radii of the AI and credits views, in design points (one
// point is one logical pixel). The kit's glass tokens hold colours only; these names keep the
// views free of bare numbers until the shared metrics exist.
namespace VelkAIViewMetrics {

inline constexpr int gapTiny = 2;
inline constexpr int gapSmall = 4;
inline constexpr int gap = 6;
inline constexpr int gapMedium = 8;
inline constexpr int flow = 7;
inline constexpr int gapLarge = 12;
inline constexpr int insetSmall = 8;
inline constexpr int inset = 10;
inline constexpr int insetCard = 16;
inline constexpr int insetPopover = 14;
inline constexpr int disclosurePadding = 12;
inline constexpr double radiusSmall = 8;
inline constexpr double radius = 10;
inline constexpr double radiusCard = 14;
inline constexpr double barHeight = 5;
inline constexpr int dot = 8;
inline constexpr int popoverWidth = 352;
inline constexpr int cardMinimumWidth = 460;
inline constexpr int listMinimumHeight = 160;
inline constexpr int listMaximumHeight = 260;
inline constexpr int tileMinimumHeight = 84;
inline constexpr int symbol = 12;
inline constexpr int symbolSmall = 10;
inline constexpr int symbolLarge = 13;
inline constexpr int dotLarge = 9;
inline constexpr double radiusField = 9;
inline constexpr double radiusTile = 11;
inline constexpr int insetTile = 11;
inline constexpr int insetField = 9;
inline constexpr int chipSpacing = 5;
inline constexpr int labelColumn = 72;
inline constexpr int fieldHeight = 28;

} // namespace VelkAIViewMetrics
