// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "bench/BenchProcessorWitness.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <vector>

// A timer that should fire every 5 ms on the GUI thread: the longest gap between two of its
// ticks is the longest time the thread could not answer the user (a stall). Beside it a
// processor witness tells how much of each gap the machine took the processor away.
class BenchHeartbeat : public QObject {
  Q_OBJECT
public:
  static constexpr int kIntervalMs = 5;

  BenchHeartbeat();

  void start();
  void stop();
  // The longest gap between two ticks (or between start and the first tick, the last tick and
  // stop), in milliseconds.
  double longestGapMs() const { return m_longestNs / 1e6; }
  // Milliseconds since start, on the heartbeat's own clock.
  double nowMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
  // The longest gap that ended within [fromMs, toMs] of the heartbeat's clock: where a stall
  // fell (the ticks' gaps are kept for that).
  double longestGapEndingBetweenMs(double fromMs, double toMs) const;
  // The longest gap less the time the machine took away the processor the thread was on (at
  // the gap's start or at its end, whichever lost more): the stall of the process's own making.
  // None when the witness could not run at real-time priority (see BenchProcessorWitness).
  std::optional<double> longestOwnGapMs() const;
  // The longest time the machine took any processor away while the heartbeat ran; none as above.
  std::optional<double> longestProcessorTakenMs() const;
  // Why the two readings above are missing; empty when they are there.
  const QString &witnessRefusal() const { return m_witness.refusal(); }

private:
  struct Gap {
    qint64 endNs = 0; // on the heartbeat's clock
    qint64 lengthNs = 0;
    int cpuBefore = -1;
    int cpuAfter = -1;
  };

  void tick();
  void logLongGaps() const;
  qint64 processorTakenNs(const Gap &gap) const;

  QTimer m_timer;
  QElapsedTimer m_clock;
  // The monotonic clock's reading at start, in nanoseconds: the gap log's stamps are on the
  // clock a profiler records with (perf record -k CLOCK_MONOTONIC).
  qint64 m_startMonotonicNs = 0;
  qint64 m_lastNs = 0;
  int m_lastCpu = -1;
  qint64 m_longestNs = 0;
  std::vector<Gap> m_gaps;
  BenchProcessorWitness m_witness;
};
