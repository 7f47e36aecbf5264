// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The filled part of the compact spending bar.
namespace VelkCompactProgressFill {

// The fill's width in a bar `width` wide: the ratio clamped to 0…1 times the width, at least
// a 4-point sliver for any positive ratio; nothing for 0, a negative ratio or one that is not
// a number.
double width(double ratio, double width);

} // namespace VelkCompactProgressFill
