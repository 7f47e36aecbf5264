// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkPidLiveness.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the process reaper publishes about the processes it watches. Values are carried as
// the sender wrote them.
struct VelkReaperLiveStatus {
  QDateTime timestamp;
  std::int32_t senderPID = 0;
  std::int64_t totalProcessCount = 0;
  // Nothing here ties this figure to the length of unresponsiveAppNames, so neither may be used as
  // an index limit for the other.
  std::int64_t unresponsiveCount = 0;
  std::int64_t problematicCount = 0;
  QStringList unresponsiveAppNames;
  std::int64_t memoryLeakCount = 0;
  QList<std::int32_t> autoFrozenPIDs;
  // An absent value is distinct from an empty name, and operator== keeps the two apart.
  std::optional<QString> activeFocusProfileName;
  std::int64_t reclaimedFocusBytes = 0;
  std::int64_t listeningPortCount = 0;

  // The lists compare element by element in order, so the same process ids in another order make
  // the records unequal.
  bool operator==(const VelkReaperLiveStatus &) const = default;

  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  // The keys are the record's outward names and are independent of the member names. Renaming a
  // member leaves the format alone, while changing a string here changes what a visitor reads or
  // writes.
  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("totalProcessCount", s.totalProcessCount);
    v("unresponsiveCount", s.unresponsiveCount);
    v("problematicCount", s.problematicCount);
    v("unresponsiveAppNames", s.unresponsiveAppNames);
    v("memoryLeakCount", s.memoryLeakCount);
    v("autoFrozenPIDs", s.autoFrozenPIDs);
    v("activeFocusProfileName", s.activeFocusProfileName);
    v("reclaimedFocusBytes", s.reclaimedFocusBytes);
    v("listeningPortCount", s.listeningPortCount);
  }
};
