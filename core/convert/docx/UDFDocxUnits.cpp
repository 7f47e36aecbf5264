// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxUnits.h"

#include <algorithm>
#include <cmath>

namespace UDFDocxUnits {
namespace {

// Word keeps lengths in 32-bit integers; image extents may be larger (ST_PositiveCoordinate).
constexpr double lengthLimit = 2147483647.0;
constexpr double extentLimit = 27273042316900.0;

// Clamps before the cast, because casting a double beyond the range of qint64 is undefined. The
// NaN test comes first, since clamping does not remove a NaN; infinities end at the nearer limit.
qint64 scaled(double value, double factor, double lowest, double highest) {
  const double result = std::round(value * factor);
  if (std::isnan(result)) {
    return 0;
  }
  return static_cast<qint64>(std::clamp(result, lowest, highest));
}

}

qint64 twips(double points) { return scaled(points, 20.0, -lengthLimit, lengthLimit); }

qint64 unsignedTwips(double points) { return scaled(points, 20.0, 0.0, lengthLimit); }

qint64 halfPoints(double points) { return scaled(points, 2.0, 0.0, lengthLimit); }

qint64 emu(double points) { return scaled(points, 12'700.0, 0.0, extentLimit); }

// A multiplier of 1.5 gives 360 and 0.5 gives 240. NaN is replaced here because scaled would turn
// it into 0, less than one line.
qint64 lineTwoForties(double multiplier) {
  return scaled(std::isnan(multiplier) ? 1.0 : std::max(multiplier, 1.0), 240.0, 240.0, lengthLimit);
}

}
