// SPDX-License-Identifier: LicenseRef-Proprietary
// PDF rendering needs a Gui application, and the web engine's scheme and environment must be
// settled before it exists.
#include "core/convert/pdf/UDFWebEngineSetup.h"
#include "core/convert/pdf/UDFWebEngineSanitizerOptions.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Test discovery runs the program without the test environment; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  UDFWebEngineSetup::prepareProcess();
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
