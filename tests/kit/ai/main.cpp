// SPDX-License-Identifier: LicenseRef-Proprietary
// The AI services' tests write cache files, account files and user defaults: all of them go
// to a temporary home made before Qt first asks for its folders.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  for (const char *name : {"QUORVANE_API_URL", "QUORVANE_ACCOUNT_DIR", "ZARNOWRANK_ACCOUNT_DIR", "QUORVANE_AI_MODELS_URL",
                           "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"}) {
    qunsetenv(name);
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkAITests"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
