// SPDX-License-Identifier: LicenseRef-Proprietary
// The benchmarks run inside a Qt application object, as the command-line tool does, from the
// repository root (where ../shared/samples/ is found).
#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
