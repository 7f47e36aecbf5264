// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkMemoryOffloadLiveProgress.h"
#include "kit/suite/VelkPidLiveness.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The memory offloader's live status: physical memory, swap, pressure, its pools, disks and
// frozen applications, and the offload run in progress if any. Stored as written.
struct VelkMemoryLiveStatus {
  // Holds one snapshot of the offloader's figures with its time and sender, tells whether it is
  // still fresh, and lists its members for a visitor. Nothing here checks the figures against each
  // other: a count may differ from the length of its name list. Equality covers the timestamp too,
  // so equal figures taken at different times compare unequal.
  QDateTime timestamp;
  std::int32_t senderPID = 0;
  std::int64_t physicalTotalBytes = 0;
  std::int64_t physicalUsedBytes = 0;
  std::int64_t compressedBytes = 0;
  // Stored on its own and not derived from the byte counts, so whoever fills the record must keep
  // them in step.
  double usedPercent = 0;
  std::int64_t swapTotalBytes = 0;
  std::int64_t swapUsedBytes = 0;
  std::int64_t swapFileCount = 0;
  // Starts false, whereas VelkKernelMemory starts true; an unfilled status therefore does not
  // claim encryption.
  bool swapEncrypted = false;
  QString pressureLevel;
  std::int64_t healthScore = 0;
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
  // Absent is distinct from a record whose isRunning is false.
  std::optional<VelkMemoryOffloadLiveProgress> offloadProgress;

  bool operator==(const VelkMemoryLiveStatus &) const = default;

  // The time and the sender's process id are judged together. The caller supplies the present time
  // and may replace the probe, so the check can run without the system clock or real processes.
  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  // RAM disks count here but not in the totals below: with one RAM disk and nothing else this is
  // true while the capacity total is 0.
  bool hasVirtualDiskExpansion() const {
    return activeDiskPoolCount > 0 || mountedSparseDiskCount > 0 || mountedRAMDiskCount > 0;
  }
  // Pools and sparse disks; RAM disks are not counted. Saturates instead of wrapping.
  std::int64_t totalVirtualPoolCapacityBytes() const;
  std::int64_t totalVirtualDiskActualBytes() const;

  // Calls the visitor with a key and a member for each field. S is deduced, so the same list
  // serves a const record being read and a mutable one being filled. A new member needs a line
  // here as well, since the defaulted comparison would include it but a visitor would not see it.
  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("physicalTotalBytes", s.physicalTotalBytes);
    v("physicalUsedBytes", s.physicalUsedBytes);
    v("compressedBytes", s.compressedBytes);
    v("usedPercent", s.usedPercent);
    v("swapTotalBytes", s.swapTotalBytes);
    v("swapUsedBytes", s.swapUsedBytes);
    v("swapFileCount", s.swapFileCount);
    v("swapEncrypted", s.swapEncrypted);
    v("pressureLevel", s.pressureLevel);
    v("healthScore", s.healthScore);
    v("activeDiskPoolCount", s.activeDiskPoolCount);
    v("diskPoolVirtualBytes", s.diskPoolVirtualBytes);
    v("diskPoolActualDiskBytes", s.diskPoolActualDiskBytes);
    v("diskPoolNames", s.diskPoolNames);
    v("mountedSparseDiskCount", s.mountedSparseDiskCount);
    v("sparseDiskVirtualBytes", s.sparseDiskVirtualBytes);
    v("sparseDiskActualBytes", s.sparseDiskActualBytes);
    v("sparseDiskNames", s.sparseDiskNames);
    v("mountedRAMDiskCount", s.mountedRAMDiskCount);
    v("ramDiskTotalBytes", s.ramDiskTotalBytes);
    v("ramDiskNames", s.ramDiskNames);
    v("frozenAppCount", s.frozenAppCount);
    v("frozenPIDs", s.frozenPIDs);
    v("reclaimedFromFrozenBytes", s.reclaimedFromFrozenBytes);
    v("offloadProgress", s.offloadProgress);
  }
};
