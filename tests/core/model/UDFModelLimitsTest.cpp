// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFModelLimits.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Tables of inputs and expected results pin down how reals and list levels are brought into
// whole-number ranges, and compile-time checks fix the named limits.
TEST(ModelLimits_clampedWhole, neverCastsOutOfRangeReals) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr qint64 lo = std::numeric_limits<qint64>::min();
  constexpr qint64 hi = std::numeric_limits<qint64>::max();
  const struct {
    double value;
    // Only the NaN rows expect the fallback. Infinities and huge values land on the nearer bound,
    // and a fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives -2, while 0.5 ends at
    // the lower bound 1.
    qint64 lowest, highest, fallback, expected;
  } cases[] = {{nan, 1, 1000, 7, 7},
               {inf, 1, 1000, 7, 1000},
               {-inf, 1, 1000, 7, 1},
               {1e300, 1, 1000, 7, 1000},
               {-1e300, 0, 99, 0, 0},
               {2.9, 1, 1000, 7, 2},
               {-2.9, -10, 10, 0, -2},
               {0.5, 1, 1000, 7, 1},
               // The full 64-bit range: 2^63 is not representable as qint64 and must clamp.
               {9223372036854775808.0, lo, hi, 0, hi},
               {-9223372036854775808.0, lo, hi, 0, lo},
               {inf, lo, hi, 0, hi},
               {nan, lo, hi, -1, -1}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFModelLimits::clampedWhole(c.value, c.lowest, c.highest, c.fallback), c.expected) << c.value;
  }
}

TEST(ModelLimits_clamped, listLevelsAndNamedBounds) {
  const struct {
    qint64 level, expected;
  } cases[] = {{-1, 0}, {0, 0}, {42, 42}, {99, 99}, {100, 99}, {std::numeric_limits<qint64>::max(), 99}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFModelLimits::clampedListLevel(c.level), c.expected) << c.level;
  }
  // A changed limit stops the build here instead of failing a run, and the checks need the limits
  // to stay constant expressions.
  static_assert(UDFModelLimits::maxTableNestingDepth == 64);
  static_assert(UDFModelLimits::maxColumns == 1000);
  static_assert(UDFModelLimits::maxListLevel == 99 && UDFModelLimits::minListLevel == 0);
}

}
