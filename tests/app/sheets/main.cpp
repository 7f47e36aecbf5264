// SPDX-License-Identifier: LicenseRef-Proprietary
// The sheets change the interface language, which is stored as a user default: the user's
// folders are temporary, so no run sees another's choice.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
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
  QApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QApplication::setApplicationName(QStringLiteral("VelkUDFSheetTests"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
