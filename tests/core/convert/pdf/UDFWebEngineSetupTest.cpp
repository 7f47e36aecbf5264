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
  // qgetenv gives an empty array both for an unset variable and for one set to nothing, so whether
  // each was set is kept separately for the restore.
  const bool hadSandbox = qEnvironmentVariableIsSet(sandbox);
  const bool hadFlags = qEnvironmentVariableIsSet(flags);

  qunsetenv(sandbox);
  qunsetenv(flags);
  // The root state comes in as an argument, so both cases run under whichever account starts the
  // test.
  UDFWebEngineSetup::prepareEnvironment(false);
  EXPECT_FALSE(qEnvironmentVariableIsSet(sandbox));
  EXPECT_FALSE(qEnvironmentVariableIsSet(flags));

  UDFWebEngineSetup::prepareEnvironment(true);
  EXPECT_EQ(qgetenv(sandbox), QByteArray("1"));
  EXPECT_EQ(qgetenv(flags), QByteArray("--disable-gpu --disable-background-networking"));

  // Both values differ from the defaults checked above, so an overwrite would show. "0" still
  // counts as set: presence decides, not the value.
  qputenv(sandbox, "0");
  qputenv(flags, "--single-process");
  UDFWebEngineSetup::prepareEnvironment(true);
  EXPECT_EQ(qgetenv(sandbox), QByteArray("0"));
  EXPECT_EQ(qgetenv(flags), QByteArray("--single-process"));

  // The environment belongs to the whole process, so later tests would inherit what is left here.
  // The checks above are EXPECTs, which let a failing run reach the restore.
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

// The engine's processes are told to keep freed memory, unless the caller chose otherwise.
TEST(UDFWebEngineSetup, engineMemorySettingsOnlyWhenUnset) {
  for (const char *name : {"MALLOC_TRIM_THRESHOLD_", "MALLOC_TOP_PAD_"}) {
    SCOPED_TRACE(name);
    const bool had = qEnvironmentVariableIsSet(name);
    const QByteArray saved = qgetenv(name);
    qunsetenv(name);
    UDFWebEngineSetup::prepareEngineMemory();
    bool ok = false;
    // The floor is 16 * 1048576 = 16777216 bytes; text that is not a number converts to 0 and
    // clears ok.
    EXPECT_GE(qgetenv(name).toLongLong(&ok), 16LL << 20);
    EXPECT_TRUE(ok);
    // 4096 lies far below that floor, so raising it to the minimum would fail the check too.
    qputenv(name, "4096");
    UDFWebEngineSetup::prepareEngineMemory();
    EXPECT_EQ(qgetenv(name), QByteArray("4096"));
    if (had) {
      qputenv(name, saved);
    } else {
      qunsetenv(name);
    }
  }
}
