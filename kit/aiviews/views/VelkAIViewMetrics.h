// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkGlassTokens.h"

// The spacings, insets, radii and type sizes of the AI and credits views, in design points (one point is
// one logical pixel), named after their use here and taken from the kit's scales so the views
// move with the rest of the suite. Sizes that only these views have keep their own numbers.
namespace VelkAIViewMetrics {

inline constexpr int gapTiny = VelkGlassTokens::Spacing::hairline;
inline constexpr int gapSmall = VelkGlassTokens::Spacing::xxSmall;
inline constexpr int gap = VelkGlassTokens::Spacing::xSmall;
inline constexpr int gapMedium = VelkGlassTokens::Spacing::small;
inline constexpr int flow = VelkGlassTokens::Spacing::snug;
inline constexpr int gapLarge = VelkGlassTokens::Spacing::large;
inline constexpr int insetSmall = VelkGlassTokens::Spacing::small;
inline constexpr int inset = VelkGlassTokens::Spacing::medium;
inline constexpr int insetCard = VelkGlassTokens::Spacing::xxLarge;
inline constexpr int insetPopover = VelkGlassTokens::Spacing::xLarge;
inline constexpr int disclosurePadding = VelkGlassTokens::Spacing::large;
inline constexpr double radiusSmall = VelkGlassTokens::Radius::control;
inline constexpr double radius = VelkGlassTokens::Radius::card;
inline constexpr double radiusCard = VelkGlassTokens::Radius::sheet;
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
inline constexpr int insetTile = VelkGlassTokens::Spacing::roomy;
inline constexpr int insetField = VelkGlassTokens::Spacing::cozy;
inline constexpr int chipSpacing = VelkGlassTokens::Spacing::compact;
inline constexpr int labelColumn = 72;
// Type sizes off the kit's scale: the cards' titles and the balance figures.
inline constexpr qreal typeCardTitle = 13.5;
inline constexpr qreal typeBalance = 21;
inline constexpr qreal typeBalanceLarge = 22;
inline constexpr int fieldHeight = 28;

} // namespace VelkAIViewMetrics
