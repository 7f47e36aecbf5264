// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

// A certificate with its private key: from a PKCS#12 file, or on a PKCS#11 token (then the
// key never leaves the token and the identity keeps the token session open while it lives).
// Copies share the same objects.
class UDFSigningIdentity {
public:
  // Takes ownership of both; `keeper` (if any) is released after them.
  UDFSigningIdentity(X509 *certificate, EVP_PKEY *privateKey, std::shared_ptr<const void> keeper = {});

  X509 *certificate() const;
  EVP_PKEY *privateKey() const;
  QByteArray certificateDER() const;
  // SHA-256 of the certificate's DER encoding, 64 lower-case hexadecimal digits.
  QString sha256Fingerprint() const;

private:
  struct State;
  std::shared_ptr<const State> m_state;
};

// What a PKCS#12 file gave: the identity and the other certificates it carried (DER).
struct UDFPKCS12Contents {
  UDFSigningIdentity identity;
  QList<QByteArray> certificateChain;
};
