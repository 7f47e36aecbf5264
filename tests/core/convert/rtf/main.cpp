// SPDX-License-Identifier: LicenseRef-Proprietary
// The RTF export reads the standalone page through Qt's rich-text engine, which needs a Gui
// application.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Test discovery runs this program outside ctest's environment, often without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
