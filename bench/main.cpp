// SPDX-License-Identifier: LicenseRef-Proprietary
// The benchmarks run inside a widgets application object, as the editor does (the editor page's
// benchmarks show its web view), off-screen without a display, from the repository root (where
// ../shared/samples/ is found).
#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorWebView.h"
#include "core/backends/UDFCoreBackEnds.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  UDFCoreBackEnds::install();
  // Both schemes are accepted only before the application object exists.
  UDFWebEngineSetup::prepareProcess();
  UDFEditorPageScheme::registerScheme();
  UDFEditorWebView::prepareProcess();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
