// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

#include <sys/types.h>

// A program run as a whole process tree: the program and every process it starts (a web engine's
// zygote and render processes, LibreOffice's soffice.bin), their resident sets summed at each
// sample while it runs.
namespace BenchProcessTree {

struct Run {
  // Started and exited with status 0.
  bool ok = false;
  double seconds = 0;
  // The largest sum of the tree's resident sets at one sample, and the program's own at most.
  double peakMiB = 0;
  double rootPeakMiB = 0;
  // The processes of the tree at that sample, and the most web-engine render processes at once.
  int processesAtPeak = 0;
  int mostRenderProcesses = 0;
};

// Starts `program` with its output thrown away; its process id, or -1 when it cannot start.
pid_t spawnQuietly(const QString &program, const QStringList &arguments);

// Runs `program` with its output thrown away, sampling the tree every `interval`.
Run run(const QString &program, const QStringList &arguments, std::chrono::milliseconds interval);

}
