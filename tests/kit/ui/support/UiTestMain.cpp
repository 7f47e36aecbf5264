// SPDX-License-Identifier: LicenseRef-Proprietary
// The entry of the kit's view tests: a QApplication on the offscreen platform, with user
// defaults and the data folder in a temporary folder so that no real setting is touched.
#include "kit/ui/symbols/VelkSymbols.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Test discovery runs this program without the test environment: never reach for a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkKitUiTests"));
  VelkSymbols::useFallbackTheme();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
