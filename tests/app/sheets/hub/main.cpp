// SPDX-License-Identifier: LicenseRef-Proprietary
// A widget application made after the web engine's scheme and settings (the hub's PDF export
// prints through it), with the user's folders in a temporary place: the hub's tests change the
// interface language, which is stored as a user default.
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  UDFWebEngineSetup::prepareProcess();
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QApplication::setApplicationName(QStringLiteral("VelkUDFHubTests"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
