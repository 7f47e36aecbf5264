// SPDX-License-Identifier: LicenseRef-Proprietary
// The main-thread batch export writes RTF through Qt's text document and PDF through the web
// engine: a Gui application, with the web engine's scheme and settings made before it.
#include "core/convert/pdf/UDFWebEngineSetup.h"
#include "core/convert/pdf/UDFWebEngineSanitizerOptions.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Test discovery runs this program outside ctest's environment, often without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  UDFWebEngineSetup::prepareProcess();
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
