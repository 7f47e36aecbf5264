// SPDX-License-Identifier: LicenseRef-Proprietary
// The credits tests write account files, user defaults and language choices: all of them
// go to a temporary home made before Qt first asks for its folders.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  qunsetenv("QUORVANE_API_URL");
  qunsetenv("QUORVANE_ACCOUNT_DIR");
  qunsetenv("ZARNOWRANK_ACCOUNT_DIR");
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkCreditsTests"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
