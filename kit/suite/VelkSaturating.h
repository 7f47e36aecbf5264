// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Byte sums and fractions from other programs' records: a corrupt record may hold figures
// whose sum leaves the 64-bit range or a fraction that is not a number, and neither may
// wrap or poison what is shown.
namespace VelkSaturating {

inline std::int64_t add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return sum;
}

template <class... Rest> std::int64_t add(std::int64_t a, std::int64_t b, Rest... rest) { return add(add(a, b), rest...); }

// `value` within [low, high]; a value that is not a number becomes `low`.
inline double clamp(double value, double low, double high) {
  if (std::isnan(value))
    return low;
  return value < low ? low : value > high ? high : value;
}

}
