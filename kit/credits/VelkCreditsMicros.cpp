// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsMicros.h"

#include <cmath>
#include <limits>

namespace VelkCreditsMicros {

// Rounds and adds 64-bit amounts, testing the range before the cast because casting an
// out-of-range double is undefined.
qint64 rounded(double value) {
  const double r = std::round(value);
  if (r >= 9223372036854775808.0) {
    return std::numeric_limits<qint64>::max();
  }
  if (r < -9223372036854775808.0) {
    return std::numeric_limits<qint64>::min();
  }
  return static_cast<qint64>(r);
}

qint64 add(qint64 a, qint64 b) {
  qint64 sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    // Overflow needs two operands of the same sign, so b's sign tells which end was passed.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  return sum;
}

} // namespace VelkCreditsMicros
