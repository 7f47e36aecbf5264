// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSigningIdentity.h"

#include "core/sign/UDFCertificateFields.h"
#include "core/sign/UDFOpenSSLHandles.h"

// Members are destroyed in reverse order: certificate and key first, the keeper (a token
// session, say) last.
struct UDFSigningIdentity::State {
  std::shared_ptr<const void> keeper;
  UDFEvpPKeyPtr key;
  UDFX509Ptr certificate;
};

UDFSigningIdentity::UDFSigningIdentity(X509 *certificate, EVP_PKEY *privateKey, std::shared_ptr<const void> keeper)
    : m_state(std::make_shared<const State>(State{std::move(keeper), UDFEvpPKeyPtr(privateKey), UDFX509Ptr(certificate)})) {}

X509 *UDFSigningIdentity::certificate() const { return m_state->certificate.get(); }

EVP_PKEY *UDFSigningIdentity::privateKey() const { return m_state->key.get(); }

QByteArray UDFSigningIdentity::certificateDER() const { return UDFOpenSSL::certificateDER(certificate()); }

QString UDFSigningIdentity::sha256Fingerprint() const { return UDFCertificateFields::sha256Fingerprint(certificate()); }
