// SPDX-License-Identifier: LicenseRef-Proprietary
// The keychain tests' entry. Started with VELK_KEYCHAIN_UNREACHABLE_PROBE set, the program
// instead saves one secret with no keyring to reach and reports through its exit status
// whether the save was refused (0) or claimed to succeed (1): the test that starts it looks
// for any file the save may have left behind.
#include "kit/system/VelkKeychainStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

int saveWithoutKeyring() {
  const QString service = QStringLiteral("com.quorvane.test");
  const QString account = QStringLiteral("probe");
  const bool refused = VelkKeychainStore::save(QStringLiteral("probe-secret-4711"), service, account).has_value();
  const bool absent = !VelkKeychainStore::load(service, account) && !VelkKeychainStore::exists(service, account);
  return refused && absent ? 0 : 1;
}

}

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariableIsSet("VELK_KEYCHAIN_UNREACHABLE_PROBE")) {
    return saveWithoutKeyring();
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
