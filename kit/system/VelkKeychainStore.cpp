// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkKeychainStore.h"

#include "kit/system/VelkSecretService.h"

#include <QStringDecoder>

namespace VelkKeychainStore {

namespace {

// Keeps text secrets in a keyring as UTF-8 bytes under a service and account pair. The functions
// that take a keyring do the work, and those without one pass the session keyring to them, so a
// change of behaviour belongs in the first group. Reading decodes strictly, because a lenient
// decoder would return replacement characters as if they were the secret.
std::optional<QString> strictUtf8(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError()) {
    return std::nullopt;
  }
  return text;
}

}

std::optional<VelkKeychainError> save(VelkSecretService &keyring, const QString &secret, const QString &service,
                                      const QString &account) {
  // One replacing store, never delete-then-add: a refused add must not cost the user the
  // secret they had.
  return keyring.storeReplacing({service, account}, secret.toUtf8());
}

std::optional<QString> load(VelkSecretService &keyring, const QString &service, const QString &account) {
  const std::optional<QByteArray> bytes = keyring.lookup({service, account});
  if (!bytes) {
    return std::nullopt;
  }
  // An item with no bytes loads as an empty string, which differs from no item.
  return strictUtf8(*bytes);
}

// True does not promise that load succeeds, since a locked or undecodable item counts here too.
bool exists(VelkSecretService &keyring, const QString &service, const QString &account) {
  return keyring.contains({service, account});
}

void remove(VelkSecretService &keyring, const QString &service, const QString &account) { keyring.clear({service, account}); }

std::optional<VelkKeychainError> save(const QString &secret, const QString &service, const QString &account) {
  return save(VelkSecretService::session(), secret, service, account);
}

std::optional<QString> load(const QString &service, const QString &account) {
  return load(VelkSecretService::session(), service, account);
}

bool exists(const QString &service, const QString &account) { return exists(VelkSecretService::session(), service, account); }

void remove(const QString &service, const QString &account) { remove(VelkSecretService::session(), service, account); }

}
