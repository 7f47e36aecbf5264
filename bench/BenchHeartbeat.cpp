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
  m_lastNs = now;
}
