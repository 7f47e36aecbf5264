// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkKeychainError.h"

#include <QString>

#include <optional>

class VelkSecretService;

// Short text secrets (tokens, keys) of the suite's applications in the user's system keyring,
// one item per service and account. The keyring is the only store: when it is unreachable a
// save fails, and nothing is ever written to a file instead.
namespace VelkKeychainStore {

// Replaces the secret of the pair; the old secret stays when the keyring refuses the new one.
std::optional<VelkKeychainError> save(const QString &secret, const QString &service, const QString &account);
// The secret, or nothing when it is missing, locked, refused or not valid UTF-8.
std::optional<QString> load(const QString &service, const QString &account);
// Whether the pair has an item, also a locked one; never asks the user to unlock.
bool exists(const QString &service, const QString &account);
// Removes the pair's item; a missing item or a failure is not reported.
void remove(const QString &service, const QString &account);

// The same operations on a given keyring.
std::optional<VelkKeychainError> save(VelkSecretService &keyring, const QString &secret, const QString &service,
                                      const QString &account);
std::optional<QString> load(VelkSecretService &keyring, const QString &service, const QString &account);
bool exists(VelkSecretService &keyring, const QString &service, const QString &account);
void remove(VelkSecretService &keyring, const QString &service, const QString &account);

}
