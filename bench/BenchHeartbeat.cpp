// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchHeartbeat.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}

BenchHeartbeat::BenchHeartbeat() {
  m_timer.setTimerType(Qt::PreciseTimer);
  m_timer.setInterval(kIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &BenchHeartbeat::tick);
}

void BenchHeartbeat::start() {
  m_longestNs = 0;
  m_gaps.clear();
  m_clock.start();
  m_startMonotonicNs = monotonicNowNs();
  m_lastNs = 0;
  m_timer.start();
}

void BenchHeartbeat::stop() {
  tick();
  m_timer.stop();
  logLongGaps();
}

void BenchHeartbeat::logLongGaps() const {
  // For profiling: VELKUDF_BENCH_GAP_LOG_MS=30 prints every gap of at least 30 ms with the
  // monotonic time it ended at, so that a profile's samples can be matched with the stall.
  bool set = false;
  const int thresholdMs = qEnvironmentVariableIntValue("VELKUDF_BENCH_GAP_LOG_MS", &set);
  if (!set) {
    return;
  }
  std::fprintf(stderr, "heartbeat from %.6f to %.6f s (monotonic), longest gap %.1f ms\n", double(m_startMonotonicNs) / 1e9,
               double(m_startMonotonicNs + m_lastNs) / 1e9, double(m_longestNs) / 1e6);
  for (const auto &[end, length] : m_gaps) {
    if (length >= qint64(thresholdMs) * 1'000'000) {
      std::fprintf(stderr, "heartbeat gap %.1f ms ending at %.6f s (monotonic)\n", double(length) / 1e6,
                   double(m_startMonotonicNs + end) / 1e9);
    }
  }
}

void BenchHeartbeat::tick() {
  const qint64 now = m_clock.nsecsElapsed();
  m_longestNs = std::max(m_longestNs, now - m_lastNs);
  m_gaps.emplace_back(now, now - m_lastNs);
  m_lastNs = now;
}

double BenchHeartbeat::longestGapEndingBetweenMs(double fromMs, double toMs) const {
  qint64 longest = 0;
  for (const auto &[end, length] : m_gaps) {
    const double endMs = double(end) / 1e6;
    if (endMs >= fromMs && endMs <= toMs) {
      longest = std::max(longest, length);
    }
  }
  return double(longest) / 1e6;
}
