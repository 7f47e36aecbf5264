// SPDX-License-Identifier: LicenseRef-Proprietary
// The editor page runs in a web view: the web engine's scheme and environment must be settled
// before the application exists.
#include "app/editor/UDFEditorPageScheme.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Test discovery runs the program without the test environment; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  UDFWebEngineSetup::prepareProcess();
  UDFEditorPageScheme::registerScheme();
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
