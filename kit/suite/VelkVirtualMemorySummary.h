// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// One snapshot of the machine's memory as the suite shows it: physical, compressed, swap,
// pressure, and the virtual memory the memory offloader adds. Sums saturate at the 64-bit
// limits instead of wrapping; percentages stay within 0...100.
struct VelkVirtualMemorySummary {
  std::int64_t physicalTotalBytes = 0;
  std::int64_t physicalUsedBytes = 0;
  std::int64_t compressedBytes = 0;
  std::int64_t swapTotalBytes = 0;
  std::int64_t swapUsedBytes = 0;
  std::int64_t swapFileCount = 0;
  bool swapEncrypted = false;
  QString pressureLevel = QStringLiteral("normal");
  bool isVelkMemoryRunning = false;
  std::int64_t activeDiskPoolCount = 0;
  std::int64_t diskPoolVirtualBytes = 0;
  std::int64_t diskPoolActualDiskBytes = 0;
  QStringList diskPoolNames;
  std::int64_t mountedSparseDiskCount = 0;
  std::int64_t sparseDiskVirtualBytes = 0;
  std::int64_t sparseDiskActualBytes = 0;
  QStringList sparseDiskNames;
  std::int64_t mountedRAMDiskCount = 0;
  std::int64_t ramDiskTotalBytes = 0;
  QStringList ramDiskNames;
  std::int64_t frozenAppCount = 0;
  QList<std::int32_t> frozenPIDs;
  std::int64_t reclaimedFromFrozenBytes = 0;

  bool operator==(const VelkVirtualMemorySummary &) const = default;

  bool isSwapActive() const { return swapUsedBytes > 0 || swapTotalBytes > 0; }
  bool isVelkMemoryVirtualExpansionActive() const {
    return activeDiskPoolCount > 0 || mountedSparseDiskCount > 0 || mountedRAMDiskCount > 0;
  }
  bool isAnyVirtualMemoryActive() const { return isVelkMemoryVirtualExpansionActive() || swapUsedBytes > 0; }

  double physicalUsedPercent() const;
  double swapUsedPercent() const;
  double virtualUsedPercent() const;

  std::int64_t totalVelkMemoryVirtualCapacityBytes() const;
  std::int64_t totalVirtualAllocatedBytes() const;
  // A RAM disk counts as wholly used.
  std::int64_t totalVirtualUsedBytes() const;
  std::int64_t totalEffectiveMemoryCapacityBytes() const;
  std::int64_t totalEffectiveUsedBytes() const;

  // "used / allocated", or "0 B" with nothing allocated.
  QString virtualSpaceUsageText() const;
  // "2.5G", "150G", "400M"; the allocation when nothing is used; "0G" with neither.
  QString compactVirtualUsedToken() const;
  // "Pool 8.00 GB + Swap 1.20 GB"; empty when nothing is there.
  QString compactBadgeText() const;
};
