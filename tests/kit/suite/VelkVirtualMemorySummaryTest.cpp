// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkVirtualMemorySummary.h"

#include <gtest/gtest.h>

#include <limits>

// Checks the percentages, sums and short texts that VelkVirtualMemorySummary works out from byte
// counts and disk counts. Each test sets the public fields it needs and reads the derived values
// straight away, so a value has to follow the fields as they stand at the call. Fields left alone
// count as zero, and the tests build on that by adding one source of memory at a time. Amounts are
// decimal: 1'000'000'000 bytes make one GB.
TEST(VelkVirtualMemorySummary_empty, everythingZeroOrEmpty) {
  const VelkVirtualMemorySummary s;
  EXPECT_EQ(s.physicalUsedPercent(), 0);
  EXPECT_EQ(s.swapUsedPercent(), 0);
  EXPECT_EQ(s.virtualUsedPercent(), 0);
  EXPECT_EQ(s.virtualSpaceUsageText(), QStringLiteral("0 B"));
  EXPECT_EQ(s.compactVirtualUsedToken(), QStringLiteral("0G"));
  EXPECT_EQ(s.compactBadgeText(), QString());
  EXPECT_FALSE(s.isSwapActive());
  EXPECT_FALSE(s.isVelkMemoryVirtualExpansionActive());
  EXPECT_FALSE(s.isAnyVirtualMemoryActive());
}

TEST(VelkVirtualMemorySummary_swap, usedWithoutTotalAndUsedAboveTotal) {
  VelkVirtualMemorySummary s;
  s.swapUsedBytes = 3'000'000'000;
  EXPECT_EQ(s.swapUsedPercent(), 0);
  EXPECT_TRUE(s.isSwapActive());
  EXPECT_TRUE(s.isAnyVirtualMemoryActive());
  EXPECT_EQ(s.totalVirtualAllocatedBytes(), 3'000'000'000);
  // No swap total is set, so the 3 GB in use also stand as the allocated amount.
  EXPECT_EQ(s.virtualSpaceUsageText(), QStringLiteral("3.00 GB / 3.00 GB"));
  // 12 of 8 bytes would be 150 percent and is held at 100; 2 of 8 gives 25.
  s.physicalTotalBytes = 8;
  s.physicalUsedBytes = 12;
  EXPECT_EQ(s.physicalUsedPercent(), 100);
  s.physicalUsedBytes = 2;
  EXPECT_EQ(s.physicalUsedPercent(), 25);
}

TEST(VelkVirtualMemorySummary_token, usedThenAllocatedForms) {
  // The swap total is shown only when nothing is used. The unit is picked before rounding, so
  // 999'999'999 stays in the M form and rounds up to 1000M. Below ten G one decimal is kept.
  const std::vector<std::tuple<std::int64_t, std::int64_t, const char *>> cases{
      {2'500'000'000, 0, "2.5G"}, {150'000'000'000, 0, "150G"}, {400'000'000, 0, "400M"},   {1'000'000'000, 0, "1.0G"},
      {999'999'999, 0, "1000M"},  {0, 16'000'000'000, "16G"},   {0, 9'500'000'000, "9.5G"}, {0, 0, "0G"},
  };
  for (const auto &[used, swapTotal, token] : cases) {
    VelkVirtualMemorySummary s;
    s.swapUsedBytes = used;
    s.swapTotalBytes = swapTotal;
    EXPECT_EQ(s.compactVirtualUsedToken(), QString::fromUtf8(token)) << used << " " << swapTotal;
  }
}

TEST(VelkVirtualMemorySummary_badge, partsInOrderAndTheSwapOnlyForm) {
  VelkVirtualMemorySummary s;
  // Idle swap is shown only while it is the sole entry; once a pool exists it drops out until some
  // of it is used.
  s.swapTotalBytes = 4'000'000'000;
  EXPECT_EQ(s.compactBadgeText(), QStringLiteral("Swap 0 B / 4.00 GB"));
  s.activeDiskPoolCount = 1;
  s.diskPoolVirtualBytes = 8'000'000'000;
  EXPECT_EQ(s.compactBadgeText(), QStringLiteral("Pool 8.00 GB"));
  s.swapUsedBytes = 1'200'000'000;
  EXPECT_EQ(s.compactBadgeText(), QStringLiteral("Pool 8.00 GB + Swap 1.20 GB"));
  s.mountedSparseDiskCount = 2;
  s.sparseDiskVirtualBytes = 500'000'000;
  s.mountedRAMDiskCount = 1;
  s.ramDiskTotalBytes = 2'000'000'000;
  EXPECT_EQ(s.compactBadgeText(), QStringLiteral("Pool 8.00 GB + vDisk 500.0 MB + RAMDisk 2.00 GB + Swap 1.20 GB"));
  EXPECT_TRUE(s.isVelkMemoryVirtualExpansionActive());
  // The RAM disk counts as wholly used.
  EXPECT_EQ(s.totalVirtualUsedBytes(), 3'200'000'000LL);
  // 8 + 0.5 + 2 + 4 GB: swap counts here with its total, not with the 1.2 GB in use.
  EXPECT_EQ(s.totalVirtualAllocatedBytes(), 14'500'000'000LL);
}

TEST(VelkVirtualMemorySummary_overflow, sumsSaturateAndPercentagesStayInRange) {
  constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
  VelkVirtualMemorySummary s;
  // Adding two of these would overflow a signed integer, which is undefined in C++, so the sums
  // stop at the limit.
  s.diskPoolVirtualBytes = big;
  s.sparseDiskVirtualBytes = big;
  s.swapUsedBytes = big;
  s.diskPoolActualDiskBytes = big;
  s.physicalTotalBytes = big;
  s.physicalUsedBytes = big;
  EXPECT_EQ(s.totalVelkMemoryVirtualCapacityBytes(), big);
  EXPECT_EQ(s.totalVirtualAllocatedBytes(), big);
  EXPECT_EQ(s.totalVirtualUsedBytes(), big);
  EXPECT_EQ(s.totalEffectiveMemoryCapacityBytes(), big);
  EXPECT_EQ(s.totalEffectiveUsedBytes(), big);
  EXPECT_EQ(s.virtualUsedPercent(), 100);
  // The lower limit holds as well: the minimum plus -5 stays at the minimum.
  s.diskPoolVirtualBytes = std::numeric_limits<std::int64_t>::min();
  s.sparseDiskVirtualBytes = -5;
  EXPECT_EQ(s.totalVelkMemoryVirtualCapacityBytes(), std::numeric_limits<std::int64_t>::min());
}
