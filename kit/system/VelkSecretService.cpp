// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkSecretService.h"

#include <libsecret/secret.h>

#include <memory>

namespace {

// Items are found by these two attributes under a schema of our own, so that other
// programs' items with the same attribute names never match.
const SecretSchema *keychainSchema() {
  static const SecretSchema schema = [] {
    // The zeroed attribute array matters: libsecret stops at the first entry with a null name,
    // here the third.
    SecretSchema s{};
    s.name = "com.quorvane.keychain.GenericPassword";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

// unique_ptr calls this only for a pointer that is not null, so the usual case of no error needs
// no test.
struct ErrorFree {
  void operator()(GError *error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct ValueUnref {
  void operator()(SecretValue *value) const { secret_value_unref(value); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;

// The message is copied into a QString, so the result outlives the GError. A failure that came
// without an error gets the code -1.
VelkKeychainError describe(const GError *error) {
  if (!error) {
    return {-1, QStringLiteral("The system keyring refused the secret.")};
  }
  return {error->code, QString::fromUtf8(error->message)};
}

class LibsecretService final : public VelkSecretService {
public:
  std::optional<VelkKeychainError> storeReplacing(const VelkKeychainItemKey &key, QByteArrayView secret) override {
    // These arrays must stay alive until the call returns, because constData points into them.
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    // The label is for people looking through their keyring; items are found by service and
    // account alone.
    const QByteArray label = (key.service + QStringLiteral(" / ") + key.account).toUtf8();
    // The binary form keeps a secret with a NUL in it whole; the text form would cut it there.
    ValuePtr value(secret_value_new(secret.data(), secret.size(), "text/plain"));
    GError *raw = nullptr;
    // Blocks the calling thread until the keyring answers. The attribute names must match those in
    // keychainSchema, and the closing nullptr ends the argument list.
    const gboolean stored = secret_password_store_binary_sync(keychainSchema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                              value.get(), nullptr, &raw, "service", service.constData(),
                                                              "account", account.constData(), nullptr);
    ErrorPtr error(raw);
    if (stored && !error) {
      return std::nullopt;
    }
    return describe(error.get());
  }

  std::optional<QByteArray> lookup(const VelkKeychainItemKey &key) override {
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GError *raw = nullptr;
    ValuePtr value(secret_password_lookup_binary_sync(keychainSchema(), nullptr, &raw, "service", service.constData(), "account",
                                                      account.constData(), nullptr));
    ErrorPtr error(raw);
    // A missing item and a failed call look the same to the caller; contains tells whether an item
    // is there without needing its secret.
    if (error || !value) {
      return std::nullopt;
    }
    gsize length = 0;
    const gchar *bytes = secret_value_get(value.get(), &length);
    // The bytes belong to `value`, which is released on return, so they are copied out here.
    // Passing the length keeps the bytes after a NUL.
    return QByteArray(bytes, static_cast<qsizetype>(length));
  }

  bool contains(const VelkKeychainItemKey &key) override {
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GError *raw = nullptr;
    // No unlock and no secrets: a locked item is listed as it is, and no prompt can appear.
    GList *items = secret_password_search_sync(keychainSchema(), SECRET_SEARCH_NONE, nullptr, &raw, "service",
                                               service.constData(), "account", account.constData(), nullptr);
    ErrorPtr error(raw);
    // Noted before the list is freed. g_list_free_full drops the reference to each item as well as
    // the list, and accepts an empty list.
    const bool found = items != nullptr;
    g_list_free_full(items, g_object_unref);
    return found && !error;
  }

  // Reports nothing back, so a caller that must know whether the item is gone has to ask contains
  // afterwards.
  void clear(const VelkKeychainItemKey &key) override {
    const QByteArray service = key.service.toUtf8();
    const QByteArray account = key.account.toUtf8();
    GError *raw = nullptr;
    secret_password_clear_sync(keychainSchema(), nullptr, &raw, "service", service.constData(), "account", account.constData(),
                               nullptr);
    // Takes ownership only so that an error is freed.
    ErrorPtr error(raw);
  }
};

}

VelkSecretService &VelkSecretService::session() {
  // Created on the first call and kept until the program ends; callers borrow the reference and
  // must not delete it.
  static LibsecretService service;
  return service;
}
