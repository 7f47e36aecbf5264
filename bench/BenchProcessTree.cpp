// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchProcessTree.h"

#include "bench/BenchMeasure.h"

#include <QDir>
#include <QFile>

#include <map>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a program and samples the resident memory of it and its descendants until it exits. run()
// spawns the program, then alternates between a waitpid() that does not block and sampleTree(),
// which takes the parent links from /proc and walks down from the program's process id. Processes
// come and go during a sample, so one whose files cannot be read adds no memory instead of failing
// the run. A descendant whose parent exits may be reparented outside the tree and is then missing
// from later samples.
extern char **environ;

namespace BenchProcessTree {
namespace {

struct Sample {
  qint64 bytes = 0;
  qint64 rootBytes = 0;
  int processes = 0;
  int renderProcesses = 0;
};

QByteArray readProcFile(pid_t pid, const char *name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent of every process of the system.
std::multimap<pid_t, pid_t> childrenByParent() {
  std::multimap<pid_t, pid_t> children;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &entry : entries) {
    bool number = false;
    const pid_t pid = entry.toInt(&number);
    if (!number) {
      continue;
    }
    // The fields after the command name, which may hold spaces and parentheses itself.
    const QByteArray stat = readProcFile(pid, "stat");
    // Searching from the end copes with a name such as "a) b": "42 (a) b) S 7 ..." leaves "S 7
    // ...", so field 1 is the parent, 7. An empty file splits into a single field and is skipped
    // below.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1) {
      children.emplace(pid_t(fields[1].toInt()), pid);
    }
  }
  return children;
}

qint64 residentBytes(pid_t pid) {
  const QList<QByteArray> pages = readProcFile(pid, "statm").split(' ');
  // The second field counts resident pages: 2560 pages of 4096 bytes are 10 MiB. Pages shared
  // between processes count in each of them, and so more than once in the tree's sum.
  return pages.size() > 1 ? pages[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

// The engine forks its render processes from a zygote, and they keep the zygote's command line.
bool isZygote(pid_t pid) { return readProcFile(pid, "cmdline").contains("--type=zygote"); }

Sample sampleTree(pid_t root) {
  const std::multimap<pid_t, pid_t> children = childrenByParent();
  Sample sample;
  std::vector<pid_t> tree{root};
  // Goes by index because the loop appends to the vector it walks, which would invalidate
  // iterators; each process's children are visited after those already queued.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const auto [first, last] = children.equal_range(tree[i]);
    // The root is never taken for a zygote. Below it, each direct child of a zygote counts as a
    // render process.
    const bool zygote = i > 0 && isZygote(tree[i]);
    for (auto it = first; it != last; ++it) {
      tree.push_back(it->second);
      sample.renderProcesses += zygote ? 1 : 0;
    }
    const qint64 bytes = residentBytes(tree[i]);
    sample.bytes += bytes;
    sample.rootBytes = i == 0 ? bytes : sample.rootBytes;
  }
  sample.processes = int(tree.size());
  return sample;
}

}

pid_t spawnQuietly(const QString &program, const QStringList &arguments) {
  // Owns the bytes that argv points into, so it has to be complete before the pointers are taken
  // and must outlive the spawn call.
  std::vector<QByteArray> words{program.toLocal8Bit()};
  for (const QString &argument : arguments) {
    words.push_back(argument.toLocal8Bit());
  }
  std::vector<char *> argv;
  for (QByteArray &word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

Run run(const QString &program, const QStringList &arguments, std::chrono::milliseconds interval) {
  Run run;
  const double seconds = BenchMeasure::secondsOf([&] {
    const pid_t pid = spawnQuietly(program, arguments);
    if (pid <= 0) {
      return;
    }
    int status = 0;
    // Zero means still running; once the program has exited, the same call reaps it and fills in
    // `status`. A program that ends before the first check is never sampled, and its peaks stay 0.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      const Sample sample = sampleTree(pid);
      if (double(sample.bytes) / BenchMeasure::kMiB > run.peakMiB) {
        run.peakMiB = double(sample.bytes) / BenchMeasure::kMiB;
        // Taken from the sample that set the peak, whereas the two maxima below may come from
        // different samples.
        run.processesAtPeak = sample.processes;
      }
      run.rootPeakMiB = std::max(run.rootPeakMiB, double(sample.rootBytes) / BenchMeasure::kMiB);
      run.mostRenderProcesses = std::max(run.mostRenderProcesses, sample.renderProcesses);
      std::this_thread::sleep_for(interval);
    }
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  });
  // Includes the sampling and the last sleep, so it can exceed the program's own time by about one
  // interval.
  run.seconds = seconds;
  return run;
}

}
