// SPDX-License-Identifier: LicenseRef-Proprietary
// The feedback tests read user settings and the clipboard: settings go to a temporary folder,
// the clipboard is the offscreen platform's own, and no base address comes from outside.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  qunsetenv("QUORVANE_FEEDBACK_BASE_URL");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkFeedbackTests"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
