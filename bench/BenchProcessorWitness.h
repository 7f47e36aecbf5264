// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <thread>
#include <vector>

// On each processor the process may run on, a thread of its own that sleeps 5 ms at a time and
// notes when it woke late. It does nothing else (no lock, no allocation while it watches) and runs
// at real-time priority (SCHED_FIFO), ahead of every ordinary thread, so a late wake-up says that
// the processor itself was not running (a virtual machine's processor stopped by its host). A
// stall of the GUI thread that falls in such a time on the thread's processor is the machine's,
// not the work's. At ordinary priority a watcher also wakes late whenever other programs, or the
// process's own threads, keep its processor busy: that is contention, which a user meets as well,
// so without real-time priority the witness says nothing (see realTime).
class BenchProcessorWitness {
public:
  static constexpr int kIntervalMs = 5;

  BenchProcessorWitness() = default;
  ~BenchProcessorWitness();
  BenchProcessorWitness(const BenchProcessorWitness &) = delete;
  BenchProcessorWitness &operator=(const BenchProcessorWitness &) = delete;

  void start();
  // Joins the watching threads; the readings below hold from then on.
  void stop();

  // Whether every watcher got real-time priority (the process may: root, CAP_SYS_NICE or an
  // RLIMIT_RTPRIO). Without it the readings below are zero: a late wake-up would not tell the
  // machine from the load.
  bool realTime() const { return m_realTime; }
  // Why the watchers run without real-time priority (the system's reason); empty when they have it.
  const QString &refusal() const { return m_refusal; }

  // How much of [fromNs, toNs] (the monotonic clock) processor `cpu` was taken away, in
  // nanoseconds: the time its watcher woke late by, where that overlaps the span.
  qint64 takenNs(int cpu, qint64 fromNs, qint64 toNs) const;
  // The longest time any processor was taken away, in milliseconds.
  double longestTakenMs() const;

private:
  struct Taken {
    qint64 fromNs = 0;
    qint64 toNs = 0;
  };
  struct Watcher {
    int cpu = 0;
    std::vector<Taken> taken;
    std::thread thread;
  };

  static void watch(Watcher &watcher, const std::atomic<bool> &running);
  // Gives `watcher`'s thread real-time priority; the system's reason when it may not.
  static QString makeRealTime(Watcher &watcher);

  std::vector<Watcher> m_watchers;
  std::atomic<bool> m_running{false};
  bool m_realTime = false;
  QString m_refusal;
};
