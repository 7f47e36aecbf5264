// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <utility>
#include <vector>

// A timer that should fire every 5 ms on the GUI thread: the longest gap between two of its
// ticks is the longest time the thread could not answer the user (a stall).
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

private:
  void tick();
  void logLongGaps() const;

  QTimer m_timer;
  QElapsedTimer m_clock;
  // The monotonic clock's reading at start, in nanoseconds: the gap log's stamps are on the
  // clock a profiler records with (perf record -k CLOCK_MONOTONIC).
  qint64 m_startMonotonicNs = 0;
  qint64 m_lastNs = 0;
  qint64 m_longestNs = 0;
  // Each gap as (end, length), in nanoseconds.
  std::vector<std::pair<qint64, qint64>> m_gaps;
};
