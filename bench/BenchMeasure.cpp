// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchMeasure.h"

#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <limits>

namespace BenchMeasure {

namespace {

// A "Vm…:" line of /proc/self/status in bytes.
qint64 statusKilobytes(const QByteArray &key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith(key)) {
      // The key includes the colon, so what is left is padding, number and unit: "VmRSS:  2048 kB"
      // gives 2048, and 2048 * 1024 = 2097152 bytes.
      return line.mid(key.size()).trimmed().split(' ').front().toLongLong() * 1024;
    }
  }
  return -1;
}

bool resetPeak() {
  QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
  // Writing 5 sets the kernel's VmHWM back to the current resident set; without it the peak of
  // earlier work would still stand.
  return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace

double secondsOf(const std::function<void()> &work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

qint64 peakGrowthOf(const std::function<void()> &work) {
  malloc_trim(0);
  const qint64 before = statusKilobytes("VmRSS:");
  // Without a reset peak or a starting value there is no growth to report, so `work` is not run at
  // all and the caller gets -1.
  if (!resetPeak() || before < 0) {
    return -1;
  }
  work();
  // The high-water mark keeps memory that `work` has already freed: from 100 MiB up to 130 and
  // back to 100 still reports 30 MiB.
  return statusKilobytes("VmHWM:") - before;
}

double secondsOfProcess(const QString &program, const QStringList &arguments, std::initializer_list<int> okStatuses,
                        benchmark::State &state) {
  // Output goes to a pipe read here, not to /dev/null: grep notices /dev/null and stops at its
  // first match.
  QProcess process;
  process.setStandardErrorFile(QProcess::nullDevice());
  const double seconds = secondsOf([&] {
    process.start(program, arguments);
    // Waits without a time limit. QProcess goes on reading the pipe meanwhile, so a program with
    // much output does not block on a full one.
    process.waitForFinished(-1);
    benchmark::DoNotOptimize(process.readAllStandardOutput());
  });
  const bool ok = process.exitStatus() == QProcess::NormalExit &&
                  std::find(okStatuses.begin(), okStatuses.end(), process.exitCode()) != okStatuses.end();
  if (!ok) {
    state.SkipWithError((program + QStringLiteral(" failed: ") + process.errorString()).toStdString().c_str());
  }
  return seconds;
}

void compareEachIteration(benchmark::State &state, const std::function<void()> &ours, const std::function<void()> &floor,
                          double targetRatio) {
  // Starts at the largest double so that the first iteration always replaces it.
  double bestOurs = std::numeric_limits<double>::max();
  double bestFloor = std::numeric_limits<double>::max();
  for (auto _ : state) {
    bestFloor = std::min(bestFloor, secondsOf(floor));
    const double seconds = secondsOf(ours);
    bestOurs = std::min(bestOurs, seconds);
    // Only our time is handed over, which the library uses for benchmarks registered with
    // UseManualTime; the floor's run then stays out of the iteration time.
    state.SetIterationTime(seconds);
  }
  reportRatio(state, bestOurs, bestFloor, targetRatio);
}

void reportRatio(benchmark::State &state, double oursSeconds, double floorSeconds, double targetRatio) {
  // A floor of zero gives ratio 0 instead of a division by zero. Otherwise 9 ms against a floor of
  // 6 ms gives 1.5, which meets a target of 2.
  const double ratio = floorSeconds > 0 ? oursSeconds / floorSeconds : 0.0;
  state.counters["ours_ms"] = oursSeconds * 1e3;
  state.counters["floor_ms"] = floorSeconds * 1e3;
  state.counters["ratio"] = ratio;
  if (targetRatio > 0) {
    state.counters["target"] = targetRatio;
    state.counters["met"] = ratio <= targetRatio ? 1 : 0;
  }
}

}
