// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkMemoryLiveStatus.h"

#include "kit/suite/VelkSaturating.h"

// Adds the pool and sparse disk figures, once for the capacity offered and once for the disk space
// really taken.
std::int64_t VelkMemoryLiveStatus::totalVirtualPoolCapacityBytes() const {
  return VelkSaturating::add(diskPoolVirtualBytes, sparseDiskVirtualBytes);
}

std::int64_t VelkMemoryLiveStatus::totalVirtualDiskActualBytes() const {
  return VelkSaturating::add(diskPoolActualDiskBytes, sparseDiskActualBytes);
}
