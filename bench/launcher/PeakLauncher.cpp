// SPDX-License-Identifier: LicenseRef-Proprietary
// Runs a command and writes its peak resident set (KiB) to a file:
//   velkudf_bench_peak <report file> <program> [arguments...]
// The benchmark cannot take the figure from its own children: a child spawned from a large
// process starts with that process's peak as its own, so every child of the benchmark process
// would report at least the benchmark's largest document. Forked from this small process, the
// command's figure is its own.
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <report file> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    return 127;
  }
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    return 127;
  }
  if (FILE *report = std::fopen(argv[1], "w")) {
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
