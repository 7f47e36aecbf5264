// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkVirtualMemorySummary.h"

#include "base/UDFNumberFormat.h"
#include "kit/foundation/VelkByteFormatter.h"
#include "kit/suite/VelkSaturating.h"

#include <algorithm>

namespace {

// Computes the totals, percentages and short texts behind the memory displays. Capacities are
// summed in layers: pools, sparse disks and RAM disks first, then swap, then physical memory. Used
// bytes are summed separately, and the percentages and texts build on both sums.
double percent(std::int64_t part, std::int64_t whole) {
  // An empty or negative whole gives 0 and keeps the division defined.
  if (whole <= 0)
    return 0;
  return VelkSaturating::clamp(static_cast<double>(part) / static_cast<double>(whole) * 100.0, 0.0, 100.0);
}

} // namespace

double VelkVirtualMemorySummary::physicalUsedPercent() const { return percent(physicalUsedBytes, physicalTotalBytes); }

double VelkVirtualMemorySummary::swapUsedPercent() const { return percent(swapUsedBytes, swapTotalBytes); }

double VelkVirtualMemorySummary::virtualUsedPercent() const {
  return percent(totalVirtualUsedBytes(), totalVirtualAllocatedBytes());
}

std::int64_t VelkVirtualMemorySummary::totalVelkMemoryVirtualCapacityBytes() const {
  return VelkSaturating::add(diskPoolVirtualBytes, sparseDiskVirtualBytes, ramDiskTotalBytes);
}

std::int64_t VelkVirtualMemorySummary::totalVirtualAllocatedBytes() const {
  // Taking the larger figure keeps the swap allocation from falling below its own use: 3 GB used
  // against a reported total of 2 GB counts as 3.
  return VelkSaturating::add(totalVelkMemoryVirtualCapacityBytes(), std::max(swapTotalBytes, swapUsedBytes));
}

std::int64_t VelkVirtualMemorySummary::totalVirtualUsedBytes() const {
  // Pools and sparse disks count with their real disk bytes, not their virtual size, while a RAM
  // disk adds the same amount here as to the capacity.
  return VelkSaturating::add(swapUsedBytes, diskPoolActualDiskBytes, sparseDiskActualBytes, ramDiskTotalBytes);
}

std::int64_t VelkVirtualMemorySummary::totalEffectiveMemoryCapacityBytes() const {
  return VelkSaturating::add(physicalTotalBytes, totalVirtualAllocatedBytes());
}

std::int64_t VelkVirtualMemorySummary::totalEffectiveUsedBytes() const {
  return VelkSaturating::add(physicalUsedBytes, totalVirtualUsedBytes());
}

QString VelkVirtualMemorySummary::virtualSpaceUsageText() const {
  const std::int64_t allocated = totalVirtualAllocatedBytes();
  if (allocated < 1)
    return QStringLiteral("0 B");
  return VelkByteFormatter::format(totalVirtualUsedBytes()) + QStringLiteral(" / ") + VelkByteFormatter::format(allocated);
}

QString VelkVirtualMemorySummary::compactVirtualUsedToken() const {
  const std::int64_t used = totalVirtualUsedBytes();
  if (used > 0) {
    // Units are decimal: 2.5e9 bytes give "2.5G", 150e9 give "150G" and 400e6 give "400M".
    const double gigabytes = static_cast<double>(used) / 1e9;
    if (gigabytes >= 100)
      return UDFNumberFormat::fixed(gigabytes, 0) + QLatin1Char('G');
    if (gigabytes >= 1)
      return UDFNumberFormat::fixed1(gigabytes) + QLatin1Char('G');
    return UDFNumberFormat::fixed(static_cast<double>(used) / 1e6, 0) + QLatin1Char('M');
  }
  // Reached only with nothing used, so the token then tells the allocation instead.
  const std::int64_t allocated = totalVirtualAllocatedBytes();
  if (allocated < 1)
    return QStringLiteral("0G");
  const double gigabytes = static_cast<double>(allocated) / 1e9;
  return (gigabytes < 10 ? UDFNumberFormat::fixed1(gigabytes) : UDFNumberFormat::fixed(gigabytes, 0)) + QLatin1Char('G');
}

QString VelkVirtualMemorySummary::compactBadgeText() const {
  QStringList parts;
  if (activeDiskPoolCount >= 1)
    parts.append(QStringLiteral("Pool ") + VelkByteFormatter::format(diskPoolVirtualBytes));
  if (mountedSparseDiskCount >= 1)
    parts.append(QStringLiteral("vDisk ") + VelkByteFormatter::format(sparseDiskVirtualBytes));
  if (mountedRAMDiskCount >= 1)
    parts.append(QStringLiteral("RAMDisk ") + VelkByteFormatter::format(ramDiskTotalBytes));
  // Used swap is listed beside the other parts, but idle swap only when it would stand alone: an 8
  // GB pool with idle swap shows just the pool.
  if (swapUsedBytes >= 1)
    parts.append(QStringLiteral("Swap ") + VelkByteFormatter::format(swapUsedBytes));
  else if (swapTotalBytes >= 1 && parts.isEmpty())
    parts.append(QStringLiteral("Swap 0 B / ") + VelkByteFormatter::format(swapTotalBytes));
  return parts.join(QStringLiteral(" + "));
}
