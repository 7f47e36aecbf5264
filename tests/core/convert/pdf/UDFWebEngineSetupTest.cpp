// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QByteArray>

#include <gtest/gtest.h>

// The web engine's sandbox is switched off only for root, and settings the caller made win.
TEST(UDFWebEngineSetup, sandboxSettingsOnlyForRootAndOnlyWhenUnset) {
  const char *const sandbox = "QTWEBENGINE_DISABLE_SANDBOX";
  const char *const flags = "QTWEBENGINE_CHROMIUM_FLAGS";
  const QByteArray savedSandbox = qgetenv(sandbox);
  const QByteArray savedFlags = qgetenv(flags);
  const bool hadSandbox = qEnvironmentVariableIsSet(sandbox);
  const bool hadFlags = qEnvironmentVariableIsSet(flags);

  qunsetenv(sandbox);
  qunsetenv(flags);
  UDFWebEngineSetup::prepareEnvironment(false);
  EXPECT_FALSE(qEnvironmentVariableIsSet(sandbox));
  EXPECT_FALSE(qEnvironmentVariableIsSet(flags));

  UDFWebEngineSetup::prepareEnvironment(true);
  EXPECT_EQ(qgetenv(sandbox), QByteArray("1"));
  EXPECT_EQ(qgetenv(flags), QByteArray("--disable-gpu --disable-background-networking"));

  qputenv(sandbox, "0");
  qputenv(flags, "--single-process");
  UDFWebEngineSetup::prepareEnvironment(true);
  EXPECT_EQ(qgetenv(sandbox), QByteArray("0"));
  EXPECT_EQ(qgetenv(flags), QByteArray("--single-process"));

  const auto restore = [](const char *name, bool had, const QByteArray &value) {
    if (had) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  };
  restore(sandbox, hadSandbox, savedSandbox);
  restore(flags, hadFlags, savedFlags);
}
