// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFPKCS11Tokens.h"

#include "core/sign/UDFCertificateFields.h"
#include "core/sign/UDFOpenSSLHandles.h"

#include <QCollator>
#include <QSet>

#include <libp11.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <memory>

namespace UDFPKCS11Tokens {
namespace {

// PKCS#11 return values of a refused login (libp11 does not bring the PKCS#11 header).
constexpr unsigned long kPinIncorrect = 0xA0;
constexpr unsigned long kPinInvalid = 0xA1;
constexpr unsigned long kPinLengthRange = 0xA2;
constexpr unsigned long kPinLocked = 0xA4;

// A loaded module with its slots. Identities resolved from it keep it alive, since their
// keys sign through its session.
class Module {
public:
  static std::shared_ptr<Module> load(const QString &path) {
    auto module = std::shared_ptr<Module>(new Module);
    module->m_context = PKCS11_CTX_new();
    if (module->m_context == nullptr || PKCS11_CTX_load(module->m_context, path.toLocal8Bit().constData()) != 0) {
      ERR_clear_error();
      return nullptr;
    }
    module->m_loaded = true;
    if (PKCS11_enumerate_slots(module->m_context, &module->m_slots, &module->m_count) != 0) {
      module->m_slots = nullptr;
      module->m_count = 0;
    }
    ERR_clear_error();
    return module;
  }

  ~Module() {
    if (m_slots != nullptr) {
      PKCS11_release_all_slots(m_context, m_slots, m_count);
    }
    if (m_loaded) {
      PKCS11_CTX_unload(m_context);
    }
    if (m_context != nullptr) {
      PKCS11_CTX_free(m_context);
    }
  }

  Module(const Module &) = delete;
  Module &operator=(const Module &) = delete;

  // The PIN state of `slot`'s token as the token tells it now (the flags read when the module
  // was loaded are those of that moment). Reading them again ends the slot's sessions: only
  // for a login that failed.
  PinState pinStateNow(PKCS11_SLOT *slot) const {
    PKCS11_SLOT *fresh = nullptr;
    unsigned int count = 0;
    PinState state;
    if (PKCS11_enumerate_slots(m_context, &fresh, &count) != 0) {
      ERR_clear_error();
      return state;
    }
    const unsigned long id = PKCS11_get_slotid_from_slot(slot);
    for (unsigned int index = 0; index < count; ++index) {
      const PKCS11_TOKEN *token = fresh[index].token;
      if (token != nullptr && PKCS11_get_slotid_from_slot(&fresh[index]) == id) {
        state = {token->userPinCountLow != 0, token->userPinFinalTry != 0, token->userPinLocked != 0};
      }
    }
    PKCS11_release_all_slots(m_context, fresh, count);
    ERR_clear_error();
    return state;
  }

  // Slots holding an initialised token, except p11-kit's trust module.
  QList<PKCS11_SLOT *> tokenSlots() const {
    QList<PKCS11_SLOT *> slots;
    for (unsigned int index = 0; index < m_count; ++index) {
      PKCS11_SLOT *slot = &m_slots[index];
      if (slot->token != nullptr && slot->token->initialized &&
          QByteArrayView(slot->token->model) != QByteArrayView("p11-kit-trust")) {
        slots.append(slot);
      }
    }
    return slots;
  }

private:
  Module() = default;

  PKCS11_CTX *m_context = nullptr;
  bool m_loaded = false;
  PKCS11_SLOT *m_slots = nullptr;
  unsigned int m_count = 0;
};

QByteArrayView idOf(const unsigned char *id, size_t length) { return {id, static_cast<qsizetype>(length)}; }

QList<PKCS11_CERT *> certificates(PKCS11_TOKEN *token) {
  PKCS11_CERT *certs = nullptr;
  unsigned int count = 0;
  QList<PKCS11_CERT *> list;
  if (PKCS11_enumerate_certs(token, &certs, &count) == 0) {
    for (unsigned int index = 0; index < count; ++index) {
      if (certs[index].x509 != nullptr) {
        list.append(&certs[index]);
      }
    }
  }
  ERR_clear_error();
  return list;
}

// The key of the token with the certificate's id: private keys only, or public keys too
// (private keys may stay hidden until the user logs in).
PKCS11_KEY *keyFor(PKCS11_TOKEN *token, const PKCS11_CERT *certificate, bool privateOnly) {
  for (const bool isPrivate : {true, false}) {
    if (!isPrivate && privateOnly) {
      break;
    }
    PKCS11_KEY *keys = nullptr;
    unsigned int count = 0;
    const int status = isPrivate ? PKCS11_enumerate_keys(token, &keys, &count)
                                 : PKCS11_enumerate_public_keys(token, &keys, &count);
    ERR_clear_error();
    for (unsigned int index = 0; status == 0 && index < count; ++index) {
      if (idOf(keys[index].id, keys[index].id_len) == idOf(certificate->id, certificate->id_len)) {
        return &keys[index];
      }
    }
  }
  return nullptr;
}

// Whether a certificate is offered before login (see listIdentities), or passed over as an
// authority's whose key may be hidden until login (see survey).
enum class Offer { offered, withheld, notOffered };

Offer offerBeforeLogin(PKCS11_SLOT *slot, const PKCS11_CERT *certificate) {
  if (keyFor(slot->token, certificate, false) != nullptr) {
    return Offer::offered;
  }
  if (!slot->token->loginRequired) {
    return Offer::notOffered;
  }
  return X509_check_ca(certificate->x509) == 0 ? Offer::offered : Offer::withheld;
}

// The PKCS#11 return value libp11 left on OpenSSL's error queue; 0 when it left none.
unsigned long takeReturnValue() {
  unsigned long returnValue = 0;
  const int library = ERR_get_CKR_code();
  for (unsigned long error = ERR_get_error(); error != 0; error = ERR_get_error()) {
    if (ERR_GET_LIB(error) == library) {
      returnValue = static_cast<unsigned long>(ERR_GET_REASON(error));
    }
  }
  return returnValue;
}

UDFSigningIdentitySummary summarise(X509 *certificate, const QString &fingerprint, bool smartCard) {
  UDFSigningIdentitySummary summary;
  summary.id = fingerprint;
  summary.sha256Fingerprint = fingerprint;
  summary.commonName = UDFCertificateFields::subjectSummary(certificate).value_or(QStringLiteral("Sertifika"));
  const QMap<QString, QString> issuer = UDFCertificateFields::nameComponents(X509_get_issuer_name(certificate));
  if (issuer.contains(QStringLiteral("2.5.4.3"))) {
    summary.issuer = issuer.value(QStringLiteral("2.5.4.3"));
  }
  summary.validUntil = UDFOpenSSL::dateFromASN1(X509_get0_notAfter(certificate));
  summary.isSmartCardToken = smartCard;
  return summary;
}

// Logs in with one PIN, asked once; nothing when the token is open for signing.
std::optional<UDFSigningError> logIn(const Module &module, PKCS11_SLOT *slot, const UDFPinCallback &pin) {
  int loggedIn = 0;
  if (!slot->token->loginRequired || (PKCS11_is_logged_in(slot, 0, &loggedIn) == 0 && loggedIn != 0)) {
    ERR_clear_error();
    return std::nullopt;
  }
  ERR_clear_error();
  // A locked PIN takes no more tries; asking for one would only mislead. (The flags are those
  // read when the module was loaded for this resolving.)
  if (slot->token->userPinLocked) {
    return UDFSigningError::pinLocked();
  }
  std::optional<UDFSecret> secret = pin ? pin(QString::fromUtf8(slot->token->label).trimmed()) : std::nullopt;
  if (!secret) {
    return UDFSigningError::pinNotGiven();
  }
  const bool ok = PKCS11_login(slot, 0, secret->c_str()) == 0;
  secret->wipe();
  const unsigned long returnValue = takeReturnValue();
  if (ok) {
    return std::nullopt;
  }
  return loginFailure(returnValue, module.pinStateNow(slot));
}
}

QString defaultModule() { return QStringLiteral("p11-kit-proxy.so"); }

QList<UDFSigningIdentitySummary> listIdentities(const QString &module) { return listIdentities(QStringList{module}); }

QList<UDFSigningIdentitySummary> listIdentities(const QStringList &modules) { return survey(modules).identities; }

Survey survey(const QStringList &modules) {
  Survey found;
  QList<UDFSigningIdentitySummary> &identities = found.identities;
  QSet<QString> seen;
  for (const QString &module : modules) {
    const std::shared_ptr<Module> loaded = Module::load(module);
    if (!loaded) {
      continue;
    }
    for (PKCS11_SLOT *slot : loaded->tokenSlots()) {
      UDFWithheldCertificates withheld{QString::fromUtf8(slot->token->label).trimmed(), 0};
      for (PKCS11_CERT *certificate : certificates(slot->token)) {
        const Offer offer = offerBeforeLogin(slot, certificate);
        if (offer == Offer::withheld) {
          ++withheld.count;
        }
        if (offer != Offer::offered) {
          continue;
        }
        const QString fingerprint = UDFCertificateFields::sha256Fingerprint(certificate->x509);
        if (seen.contains(fingerprint)) {
          continue;
        }
        seen.insert(fingerprint);
        identities.append(summarise(certificate->x509, fingerprint, slot->removable != 0));
      }
      if (withheld.count > 0) {
        found.withheld.append(withheld);
      }
    }
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(identities.begin(), identities.end(),
                   [&collator](const UDFSigningIdentitySummary &a, const UDFSigningIdentitySummary &b) {
                     if (a.isSmartCardToken != b.isSmartCardToken) {
                       return a.isSmartCardToken;
                     }
                     return collator.compare(a.commonName, b.commonName) < 0;
                   });
  return found;
}

UDFSigningError loginFailure(unsigned long returnValue, const PinState &after) {
  if (returnValue == kPinLocked || after.locked) {
    return UDFSigningError::pinLocked();
  }
  if (returnValue != kPinIncorrect && returnValue != kPinInvalid && returnValue != kPinLengthRange) {
    return UDFSigningError::tokenLoginFailed(static_cast<qint32>(returnValue));
  }
  using Tries = UDFSigningError::PinTries;
  return UDFSigningError::pinNotAccepted(after.lastTry ? Tries::lastTry : after.fewTriesLeft ? Tries::fewLeft : Tries::notTold);
}

UDFResult<UDFSigningIdentity, UDFSigningError> resolveIdentity(const QString &sha256Fingerprint, const UDFPinCallback &pin,
                                                               const QString &module) {
  const std::shared_ptr<Module> loaded = Module::load(module);
  if (!loaded) {
    return UDFSigningError::missingIdentityInPKCS12();
  }
  for (PKCS11_SLOT *slot : loaded->tokenSlots()) {
    for (PKCS11_CERT *certificate : certificates(slot->token)) {
      if (UDFCertificateFields::sha256Fingerprint(certificate->x509).compare(sha256Fingerprint, Qt::CaseInsensitive) != 0) {
        continue;
      }
      if (std::optional<UDFSigningError> refused = logIn(*loaded, slot, pin)) {
        return *refused;
      }
      // Listing the keys again after the login shows the private ones.
      PKCS11_KEY *key = keyFor(slot->token, certificate, true);
      EVP_PKEY *privateKey = key == nullptr ? nullptr : PKCS11_get_private_key(key);
      X509 *copy = privateKey == nullptr ? nullptr : X509_dup(certificate->x509);
      ERR_clear_error();
      if (copy == nullptr) {
        EVP_PKEY_free(privateKey);
        return UDFSigningError::missingIdentityInPKCS12();
      }
      return UDFSigningIdentity(copy, privateKey, loaded);
    }
  }
  return UDFSigningError::missingIdentityInPKCS12();
}
}
