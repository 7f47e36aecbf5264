// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

// The progress of one offload run of the memory offloader, as the offload banner shows it.
struct VelkMemoryOffloadLiveProgress {
  QDateTime timestamp;
  bool isRunning = false;
  bool isCompletedSummary = false;
  std::int64_t stepIndex = 0;
  std::int64_t totalSteps = 1;
  double fractionCompleted = 0;
  QString phaseTitleEN;
  QString phaseTitleTR;
  QString detailEN;
  QString detailTR;
  std::int64_t allocatedBytes = 0;
  std::int64_t targetBytes = 0;
  QStringList frozenAppNames;
  QString livePressure;

  bool operator==(const VelkMemoryOffloadLiveProgress &) const = default;

  // The member-wise initialiser: at least one step, and a fraction within 0...1 (not a
  // number gives 0). Decoded records keep what was written.
  static VelkMemoryOffloadLiveProgress make(VelkMemoryOffloadLiveProgress values);

  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("isRunning", s.isRunning);
    v("isCompletedSummary", s.isCompletedSummary);
    v("stepIndex", s.stepIndex);
    v("totalSteps", s.totalSteps);
    v("fractionCompleted", s.fractionCompleted);
    v("phaseTitleEN", s.phaseTitleEN);
    v("phaseTitleTR", s.phaseTitleTR);
    v("detailEN", s.detailEN);
    v("detailTR", s.detailTR);
    v("allocatedBytes", s.allocatedBytes);
    v("targetBytes", s.targetBytes);
    v("frozenAppNames", s.frozenAppNames);
    v("livePressure", s.livePressure);
  }
};
