// SPDX-License-Identifier: LicenseRef-Proprietary
// The language and catalogue tests read and write user defaults and the shared data
// folder: both are pointed at a temporary folder before Qt first asks for them, so that
// the real user's settings and catalogues are never touched.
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
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkLanguageTests"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
