// SPDX-License-Identifier: LicenseRef-Proprietary
// The system-service tests write bookmarks, autostart entries and settings: all of them go to
// a temporary home made before Qt first asks for the user's folders.
#include <QDir>
#include <QGuiApplication>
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
  const QString root = QDir(home.path()).canonicalPath();
  qputenv("HOME", root.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
