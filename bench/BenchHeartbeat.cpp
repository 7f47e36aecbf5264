// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchHeartbeat.h"

#include <QByteArray>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Measures how long a thread goes without running a timer and how much of that its processor was
// away. start() sets two clocks side by side: m_clock gives offsets from the start, and
// m_startMonotonicNs turns them into the monotonic times the witness records in. tick() turns each
// firing into a Gap, and the readings then walk the kept gaps. Call stop() before the readings
// that consult the witness, because its threads write their records until they are joined.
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
  // Started before the clock, so that creating the watching threads does not count towards the
  // first gap.
  m_witness.start();
  m_clock.start();
  m_startMonotonicNs = monotonicNowNs();
  m_lastNs = 0;
  m_lastCpu = sched_getcpu();
  m_timer.start();
}

void BenchHeartbeat::stop() {
  // Closes the last gap by hand: a stall that runs right up to stop() has had no timeout to record
  // it.
  tick();
  m_timer.stop();
  // Joined before the log, which reads the watchers' records.
  m_witness.stop();
  logLongGaps();
}

void BenchHeartbeat::logLongGaps() const {
  // For profiling: VELKUDF_BENCH_GAP_LOG_MS=30 prints every gap of at least 30 ms with the
  // monotonic time it ended at, so that a profile's samples can be matched with the stall.
  bool set = false;
  // A value that is not a number leaves `set` false as well, so it prints nothing, just like an
  // unset variable.
  const int thresholdMs = qEnvironmentVariableIntValue("VELKUDF_BENCH_GAP_LOG_MS", &set);
  if (!set) {
    return;
  }
  std::fprintf(stderr, "heartbeat from %.6f to %.6f s (monotonic), longest gap %.1f ms\n", double(m_startMonotonicNs) / 1e9,
               double(m_startMonotonicNs + m_lastNs) / 1e9, double(m_longestNs) / 1e6);
  if (!m_witness.realTime()) {
    std::fprintf(stderr, "heartbeat: the processors' witness is not real-time (%s): the time taken is not known\n",
                 qPrintable(m_witness.refusal()));
  }
  for (const Gap &gap : m_gaps) {
    if (gap.lengthNs < qint64(thresholdMs) * 1'000'000) {
      continue;
    }
    std::fprintf(stderr, "heartbeat gap %.1f ms ending at %.6f s (monotonic), processor %d then %d", double(gap.lengthNs) / 1e6,
                 double(m_startMonotonicNs + gap.endNs) / 1e9, gap.cpuBefore, gap.cpuAfter);
    if (m_witness.realTime()) {
      std::fprintf(stderr, ", taken %.1f ms", double(processorTakenNs(gap)) / 1e6);
    }
    std::fprintf(stderr, "\n");
  }
}

void BenchHeartbeat::tick() {
  const qint64 now = m_clock.nsecsElapsed();
  const int cpu = sched_getcpu();
  m_longestNs = std::max(m_longestNs, now - m_lastNs);
  m_gaps.push_back(Gap{now, now - m_lastNs, m_lastCpu, cpu});
  m_lastNs = now;
  m_lastCpu = cpu;
}

qint64 BenchHeartbeat::processorTakenNs(const Gap &gap) const {
  const qint64 to = m_startMonotonicNs + gap.endNs;
  const qint64 from = to - gap.lengthNs;
  // The larger of the two, not their sum: when the thread stayed on one processor, a sum would
  // count the same time twice.
  return std::max(m_witness.takenNs(gap.cpuBefore, from, to), m_witness.takenNs(gap.cpuAfter, from, to));
}

std::optional<double> BenchHeartbeat::longestOwnGapMs() const {
  if (!m_witness.realTime()) {
    return std::nullopt;
  }
  qint64 longest = 0;
  for (const Gap &gap : m_gaps) {
    // Taken off gap by gap, since the longest gap need not win: 40 ms with 30 ms taken leaves 10,
    // while 20 ms with none taken leaves 20.
    longest = std::max(longest, gap.lengthNs - processorTakenNs(gap));
  }
  return double(longest) / 1e6;
}

std::optional<double> BenchHeartbeat::longestProcessorTakenMs() const {
  if (!m_witness.realTime()) {
    return std::nullopt;
  }
  return m_witness.longestTakenMs();
}

double BenchHeartbeat::longestGapEndingBetweenMs(double fromMs, double toMs) const {
  qint64 longest = 0;
  for (const Gap &gap : m_gaps) {
    const double endMs = double(gap.endNs) / 1e6;
    // Only the end has to fall inside, and the gap counts whole: one from 90 to 130 ms gives 40
    // for the span 100 to 200.
    if (endMs >= fromMs && endMs <= toMs) {
      longest = std::max(longest, gap.lengthNs);
    }
  }
  return double(longest) / 1e6;
}
