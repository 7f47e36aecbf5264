// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchProcessorWitness.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <ctime>

namespace {

// Wake-ups later than this are noted; below it is the ordinary scheduling of a busy machine.
constexpr qint64 kNotedLatenessNs = 10'000'000;
// Room for the late wake-ups of a long run, reserved up front: the watcher must not allocate
// while it watches (the allocator's locks are shared with the process it watches).
constexpr std::size_t kKeptTakings = 16'384;

qint64 monotonicNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::vector<int> allowedProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  std::vector<int> processors;
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
    // An empty list, which start() turns into a refusal.
    return processors;
  }
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      processors.push_back(cpu);
    }
  }
  return processors;
}

}

BenchProcessorWitness::~BenchProcessorWitness() { stop(); }

void BenchProcessorWitness::start() {
  // Joins the watchers of an earlier start() before their entries are replaced.
  stop();
  const std::vector<int> processors = allowedProcessors();
  // Sized once and not grown afterwards: each thread holds a reference to its entry, which a
  // reallocation would leave dangling.
  m_watchers = std::vector<Watcher>(processors.size());
  // Set before the first thread exists, or a watcher could find it false and end at once.
  m_running = true;
  m_realTime = !processors.empty();
  m_refusal = m_realTime ? QString() : QStringLiteral("the processors the process may run on cannot be read");
  for (std::size_t i = 0; i < processors.size(); ++i) {
    Watcher &watcher = m_watchers[i];
    watcher.cpu = processors[i];
    // Reserved before the thread starts, since watch() uses the capacity as its limit.
    watcher.taken.reserve(kKeptTakings);
    watcher.thread = std::thread(&BenchProcessorWitness::watch, std::ref(watcher), std::cref(m_running));
    const QString refused = makeRealTime(watcher);
    // Keeps the first reason only; one refused watcher is enough to give up the whole witness.
    if (!refused.isEmpty() && m_refusal.isEmpty()) {
      m_realTime = false;
      m_refusal = refused;
    }
  }
  if (!m_realTime) {
    // Joined before clear(), because destroying a joinable std::thread ends the program. With no
    // watchers left, the readings come out as zero.
    stop();
    m_watchers.clear();
  }
}

QString BenchProcessorWitness::makeRealTime(Watcher &watcher) {
  sched_param priority{};
  priority.sched_priority = sched_get_priority_max(SCHED_FIFO);
  const int failure = pthread_setschedparam(watcher.thread.native_handle(), SCHED_FIFO, &priority);
  return failure == 0 ? QString() : qt_error_string(failure);
}

void BenchProcessorWitness::stop() {
  m_running = false;
  for (Watcher &watcher : m_watchers) {
    // Makes a repeated stop() harmless, such as the destructor's after an explicit one.
    if (watcher.thread.joinable()) {
      watcher.thread.join();
    }
  }
}

void BenchProcessorWitness::watch(Watcher &watcher, const std::atomic<bool> &running) {
  cpu_set_t only;
  CPU_ZERO(&only);
  CPU_SET(watcher.cpu, &only);
  // Tied to one processor, so that a late wake-up speaks for that processor and the thread cannot
  // move to a free one.
  if (pthread_setaffinity_np(pthread_self(), sizeof(only), &only) != 0) {
    return;
  }
  const timespec interval{0, kIntervalMs * 1'000'000L};
  qint64 last = monotonicNowNs();
  while (running) {
    nanosleep(&interval, nullptr);
    const qint64 now = monotonicNowNs();
    const qint64 due = last + kIntervalMs * 1'000'000LL;
    // With the last wake-up at 100 ms the next is due at 105: waking at 118 is 13 ms late and
    // notes 105 to 118, waking at 112 notes nothing. A full list drops further entries, as growing
    // it would allocate.
    if (now - due >= kNotedLatenessNs && watcher.taken.size() < watcher.taken.capacity()) {
      watcher.taken.push_back(Taken{due, now});
    }
    // The next wake-up is due from the actual one, so a single delay is not counted again in later
    // rounds.
    last = now;
  }
}

qint64 BenchProcessorWitness::takenNs(int cpu, qint64 fromNs, qint64 toNs) const {
  qint64 total = 0;
  for (const Watcher &watcher : m_watchers) {
    if (watcher.cpu != cpu) {
      continue;
    }
    for (const Taken &taken : watcher.taken) {
      // The overlap of two spans: 100 to 140 against 130 to 160 gives 10. Spans that do not meet
      // give a negative number, which is raised to 0.
      total += std::max<qint64>(0, std::min(toNs, taken.toNs) - std::max(fromNs, taken.fromNs));
    }
  }
  return total;
}

double BenchProcessorWitness::longestTakenMs() const {
  qint64 longest = 0;
  for (const Watcher &watcher : m_watchers) {
    for (const Taken &taken : watcher.taken) {
      longest = std::max(longest, taken.toNs - taken.fromNs);
    }
  }
  return double(longest) / 1e6;
}
