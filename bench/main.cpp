// SPDX-License-Identifier: LicenseRef-Proprietary
// The benchmarks run inside a Gui application object, as the command-line tool does for PDF
// export (off-screen without a display), from the repository root (where ../shared/samples/ is
// found).
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  UDFWebEngineSetup::prepareProcess();
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
