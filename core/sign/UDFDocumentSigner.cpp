// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFDocumentSigner.h"

#include "core/sign/UDFOpenSSLHandles.h"
#include "core/sign/UDFTokenEnvironment.h"

#include <openssl/err.h>

namespace UDFDocumentSigner {
namespace {

// OpenSSL refuses to add a certificate the message already holds, so each one goes in once;
// the signer's own certificate is already there.
void addSupportingCertificates(CMS_ContentInfo *cms, X509 *signerCertificate, const QList<QByteArray> &certificates) {
  QList<QByteArray> added{UDFOpenSSL::certificateDER(signerCertificate)};
  for (const QByteArray &der : certificates) {
    UDFX509Ptr certificate = UDFOpenSSL::certificateFromBytes(der);
    if (!certificate) {
      continue;
    }
    // Encoding the parsed certificate again makes a PEM and a DER copy of the same certificate
    // compare equal.
    const QByteArray canonical = UDFOpenSSL::certificateDER(certificate.get());
    if (added.contains(canonical)) {
      continue;
    }
    added.append(canonical);
    CMS_add1_cert(cms, certificate.get());
  }
  // A certificate that could not be parsed was skipped; its errors must not show up in the status
  // of a later signing step.
  ERR_clear_error();
}

UDFSigningError setupFailed() { return UDFSigningError::encoderSetupFailed(UDFOpenSSL::takeErrorStatus()); }

}

UDFResult<QByteArray, UDFSigningError> createDetachedCMSSignature(QByteArrayView content, const UDFSigningIdentity &identity,
                                                                  const QList<QByteArray> &extraCertificates) {
  // Starts with an empty queue, so a status taken below comes from this call.
  ERR_clear_error();
  // CMS_PARTIAL leaves the message open, so that the signer, certificates and signing time can be
  // added before CMS_final. CMS_BINARY prevents line-ending conversion; the digest then covers the
  // exact content bytes.
  constexpr unsigned int flags = CMS_PARTIAL | CMS_DETACHED | CMS_BINARY;
  UDFCMSPtr cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
  if (!cms) {
    return setupFailed();
  }
  // The returned signer belongs to the message and must not be freed separately.
  CMS_SignerInfo *signer = CMS_add1_signer(cms.get(), identity.certificate(), identity.privateKey(), EVP_sha256(),
                                           CMS_BINARY | CMS_NOSMIMECAP);
  if (signer == nullptr) {
    return setupFailed();
  }
  addSupportingCertificates(cms.get(), identity.certificate(), extraCertificates);
  if (CMS_set_detached(cms.get(), 1) != 1) {
    return setupFailed();
  }
  std::unique_ptr<ASN1_TIME, UDFOpenSSLDeleter<ASN1_TIME_free>> now(X509_gmtime_adj(nullptr, 0));
  // This has to precede CMS_final, because the signature covers the signed attributes. The length
  // -1 tells OpenSSL that the pointer is an ASN.1 object, not raw bytes; its type says which time
  // form it has. The attribute receives a copy, so `now` still frees its own.
  if (!now || CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_signingTime, now->type, now.get(), -1) != 1) {
    return setupFailed();
  }
  // The private-key operation (on a token: the card) happens in CMS_final.
  UDFBioPtr data = UDFOpenSSL::readBio(content);
  // The BIO only refers to `content`, which must stay alive until this call returns. A key or card
  // that refuses to sign is reported here as encodingFailed, not as a setup failure.
  if (!data || CMS_final(cms.get(), data.get(), nullptr, flags) != 1) {
    return UDFSigningError::encodingFailed(UDFOpenSSL::takeErrorStatus());
  }
  unsigned char *der = nullptr;
  const int length = i2d_CMS_ContentInfo(cms.get(), &der);
  if (length <= 0) {
    ERR_clear_error();
    return UDFSigningError::encodingFailed(0);
  }
  QByteArray signature(reinterpret_cast<const char *>(der), length);
  OPENSSL_free(der);
  return signature;
}

QList<UDFSigningIdentitySummary> listAvailableIdentities() { return UDFPKCS11Tokens::listIdentities(); }

UDFResult<UDFSigningIdentity, UDFSigningError> resolveIdentity(const QString &sha256Fingerprint, const UDFPinCallback &pin) {
  return UDFPKCS11Tokens::resolveIdentity(sha256Fingerprint, pin);
}

UDFTokenEnvironmentReport inspectTokenEnvironment(const QStringList &modules) {
  // One survey supplies both lists, so the identities and the withheld counts describe the same
  // pass over the tokens.
  UDFPKCS11Tokens::Survey found = UDFPKCS11Tokens::survey(modules);
  return {UDFTokenEnvironment::readerNames(), UDFTokenEnvironment::detectDrivers(), std::move(found.identities),
          std::move(found.withheld)};
}

}
