// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFPKCS12Import.h"

#include "core/sign/UDFOpenSSLHandles.h"
#include "core/sign/UDFSecret.h"

#include <openssl/err.h>
#include <openssl/provider.h>

namespace UDFPKCS12Import {
namespace {

// Older tools protect PKCS#12 files with RC2 or 3DES, which OpenSSL 3 keeps in the "legacy"
// provider. Loading a provider explicitly stops the automatic loading of "default", so both
// are loaded, once per process, and stay loaded for its life: the handles are kept, so that
// what the providers hold is owned rather than lost.
struct LoadedProviders {
  OSSL_PROVIDER *legacy = nullptr;
  OSSL_PROVIDER *standard = nullptr;
};

void loadProviders() {
  static const LoadedProviders providers = [] {
    LoadedProviders loaded{OSSL_PROVIDER_load(nullptr, "legacy"), OSSL_PROVIDER_load(nullptr, "default")};
    ERR_clear_error();
    return loaded;
  }();
  (void)providers;
}

bool macMatches(PKCS12 *p12, const UDFSecret &pass) {
  if (PKCS12_mac_present(p12) != 1) {
    return true;
  }
  // An empty pass phrase may have been applied as "no pass phrase" by the tool that wrote it.
  return PKCS12_verify_mac(p12, pass.c_str(), -1) == 1 || (pass.isEmpty() && PKCS12_verify_mac(p12, nullptr, 0) == 1);
}

}

UDFResult<UDFPKCS12Contents, UDFSigningError> import(QByteArrayView data, const QString &password) {
  loadProviders();
  ERR_clear_error();
  const auto *cursor = reinterpret_cast<const unsigned char *>(data.data());
  UDFPKCS12Ptr p12(d2i_PKCS12(nullptr, &cursor, static_cast<long>(data.size())));
  if (!p12) {
    ERR_clear_error();
    return UDFSigningError::invalidPKCS12(QStringLiteral("Geçersiz PKCS#12 (.p12/.pfx) biçimi."));
  }
  UDFSecret pass = UDFSecret::fromString(password);
  if (!macMatches(p12.get(), pass)) {
    ERR_clear_error();
    return UDFSigningError::invalidPKCS12(QStringLiteral("Sertifika parolası hatalı."));
  }
  EVP_PKEY *key = nullptr;
  X509 *certificate = nullptr;
  STACK_OF(X509) *others = nullptr;
  const bool parsed = PKCS12_parse(p12.get(), pass.c_str(), &key, &certificate, &others) == 1;
  pass.wipe();
  UDFEvpPKeyPtr keyOwner(key);
  UDFX509Ptr certificateOwner(certificate);
  UDFX509StackPtr othersOwner(others);
  if (!parsed) {
    return UDFSigningError::invalidPKCS12(QStringLiteral("OSStatus ") + QString::number(UDFOpenSSL::takeErrorStatus()));
  }
  ERR_clear_error();
  if (!keyOwner || !certificateOwner) {
    return UDFSigningError::missingIdentityInPKCS12();
  }
  QList<QByteArray> chain;
  for (int index = 0; index < sk_X509_num(others); ++index) {
    chain.append(UDFOpenSSL::certificateDER(sk_X509_value(others, index)));
  }
  return UDFPKCS12Contents{UDFSigningIdentity(certificateOwner.release(), keyOwner.release()), chain};
}

}
