// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkKeychainError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Where one secret lives in the keyring.
struct VelkKeychainItemKey {
  QString service;
  QString account;
};

// The keyring as the keychain store needs it. The store talks to the user's Secret Service
// through `VelkSecretService::session()`; tests wrap it to make the keyring fail on cue.
class VelkSecretService {
public:
  virtual ~VelkSecretService() = default;

  // Stores `secret` under `key`, replacing an item of the same key in one step of the
  // keyring, so that a failure leaves the old secret in place.
  virtual std::optional<VelkKeychainError> storeReplacing(const VelkKeychainItemKey &key, QByteArrayView secret) = 0;
  // The bytes of the item, or nothing when it is missing, locked or unreadable.
  virtual std::optional<QByteArray> lookup(const VelkKeychainItemKey &key) = 0;
  // Whether an item is there, locked or not, without unlocking anything.
  virtual bool contains(const VelkKeychainItemKey &key) = 0;
  virtual void clear(const VelkKeychainItemKey &key) = 0;

  // The user's keyring on the session bus (libsecret).
  static VelkSecretService &session();
};
