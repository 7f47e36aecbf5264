// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchHeartbeat.h"

#include <algorithm>

BenchHeartbeat::BenchHeartbeat() {
  m_timer.setTimerType(Qt::PreciseTimer);
  m_timer.setInterval(kIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &BenchHeartbeat::tick);
}

void BenchHeartbeat::start() {
  m_longestNs = 0;
  m_gaps.clear();
  m_clock.start();
  m_lastNs = 0;
  m_timer.start();
}

void BenchHeartbeat::stop() {
  tick();
  m_timer.stop();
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
