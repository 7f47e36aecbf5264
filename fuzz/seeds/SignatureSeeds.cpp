// SPDX-License-Identifier: LicenseRef-Proprietary
#include "fuzz/seeds/SignatureSeeds.h"

#include "core/sign/UDFOpenSSLHandles.h"

#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace SignatureSeeds {
namespace {

// Builds CMS signatures over a given content, with fresh keys on each run. signaturesOf makes an
// RSA and an EC signer through selfSigned, and sign lets a chosen set of them sign the content and
// returns the result as DER and PEM. A Signer owns its key and certificate; sign only borrows
// signers by pointer, so they must outlive the call.
struct Signer {
  UDFEvpPKeyPtr key;
  UDFX509Ptr certificate;
};

Signer selfSigned(UDFEvpPKeyPtr key, const char *commonName, long serial) {
  UDFX509Ptr certificate(X509_new());
  // The field counts from zero, so 2 means X.509 v3.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600L * 24 * 365);
  X509_NAME *name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("Adalet Bakanlığı"), -1, -1, 0);
  // Issuer equal to subject makes the certificate self-issued; `name` still belongs to the
  // certificate and must not be freed.
  X509_set_issuer_name(certificate.get(), name);
  X509_set_pubkey(certificate.get(), key.get());
  // Signing comes last because the signature covers the fields set above.
  X509_sign(certificate.get(), key.get(), EVP_sha256());
  return {std::move(key), std::move(certificate)};
}

QByteArray fromBio(BIO *bio) {
  char *data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // Copies the bytes, since `data` points into memory the BIO owns.
  return QByteArray(data, static_cast<qsizetype>(size));
}

QByteArray pemOf(const QByteArray &der) {
  QByteArray pem = "-----BEGIN CMS-----\n";
  const QByteArray base64 = der.toBase64();
  // 100 bytes of DER give 136 base64 characters, so lines of 64, 64 and 8.
  for (qsizetype at = 0; at < base64.size(); at += 64) {
    pem += base64.mid(at, 64) + '\n';
  }
  return pem + "-----END CMS-----\n";
}

// DER and PEM of a CMS over `content` by every signer.
std::pair<QByteArray, QByteArray> sign(const QByteArray &content, const std::vector<Signer *> &signers, bool detached) {
  // CMS_PARTIAL keeps the structure open for signers until CMS_final digests the content;
  // CMS_BINARY keeps line endings as they are.
  const unsigned int flags = CMS_BINARY | CMS_PARTIAL | (detached ? CMS_DETACHED : 0U);
  UDFCMSPtr cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
  for (Signer *signer : signers) {
    CMS_add1_signer(cms.get(), signer->certificate.get(), signer->key.get(), EVP_sha256(), flags);
  }
  UDFBioPtr input = UDFOpenSSL::readBio(content);
  CMS_final(cms.get(), input.get(), nullptr, flags);
  UDFBioPtr der(BIO_new(BIO_s_mem()));
  i2d_CMS_bio(der.get(), cms.get());
  return {fromBio(der.get()), pemOf(fromBio(der.get()))};
}

}

QList<Named> signaturesOf(const QByteArray &content) {
  Signer rsa = selfSigned(UDFEvpPKeyPtr(EVP_RSA_gen(2048)), "Ayşe Yılmaz", 4097);
  Signer ec = selfSigned(UDFEvpPKeyPtr(EVP_EC_gen("prime256v1")), "Mehmet Öztürk", 4098);
  QList<Named> out;
  const auto add = [&out](const QString &name, const std::pair<QByteArray, QByteArray> &signature) {
    out.append({name + QStringLiteral(".der"), signature.first});
    out.append({name + QStringLiteral(".pem"), signature.second});
  };
  add(QStringLiteral("rsa"), sign(content, {&rsa}, true));
  add(QStringLiteral("rsa-ec"), sign(content, {&rsa, &ec}, true));
  add(QStringLiteral("embedded"), sign(content, {&ec}, false));
  return out;
}

}
