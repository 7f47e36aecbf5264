// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace benchmark {
class State;
}

// Clocks, peak memory and subprocess timing for the benchmarks, and the columns every
// comparison prints.
namespace BenchMeasure {

// Seconds taken by `work`.
double secondsOf(const std::function<void()> &work);

// The growth of this process's peak resident set while `work` runs, in bytes: the peak is
// reset to the current resident set first (/proc/self/clear_refs), so earlier benchmarks do
// not count. Freed heap is returned to the system before, so that it cannot hide growth.
qint64 peakGrowthOf(const std::function<void()> &work);

// Seconds the program takes from start to exit, its output read and dropped. Aborts the benchmark with
// an error when it cannot start or exits with a status not in `okStatuses`.
double secondsOfProcess(const QString &program, const QStringList &arguments, std::initializer_list<int> okStatuses,
                        benchmark::State &state);

// The fastest time of `ours` and of `floor` over the iterations, alternating the two so that
// both see the same machine; ours is the iteration time. Sets the columns ours_ms, floor_ms,
// ratio, and, for a positive target, target and met (1 when ratio <= target).
void compareEachIteration(benchmark::State &state, const std::function<void()> &ours, const std::function<void()> &floor,
                          double targetRatio);

// The same columns from times measured by the caller.
void reportRatio(benchmark::State &state, double oursSeconds, double floorSeconds, double targetRatio);

constexpr double kMiB = 1024.0 * 1024.0;

}
