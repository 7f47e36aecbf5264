// SPDX-License-Identifier: LicenseRef-Proprietary
// Signatures whose PKCS#1 v1.5 DigestInfo leaves out the NULL algorithm parameter, as some
// real signers write them: made here with raw RSA over a hand-built block.
#include "core/sign/UDFSignatureVerifier.h"
#include "core/sign/UDFTrustStore.h"
#include "tests/core/sign/SignTestSupport.h"

#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

namespace {

// Checks that an RSA signature whose DigestInfo has no NULL is accepted for SHA-2 digests but
// rejected for SHA-1, for a wrong digest and for a digest algorithm other than the signer's. Each
// case takes a genuine signature made by OpenSSL, recovers the digest inside it, puts the case's
// own prefix in front, signs that block again and writes it back into the CMS message. The test
// root is added as an anchor before the first verification, because the accepted cases expect
// verifiedTrusted.
const QByteArray kDigestInfoContent = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\"/>\n";

// No digest is set on the context, so OpenSSL pads the block exactly as given instead of building
// a DigestInfo itself. With `sign` false the same code runs the other way and returns the block
// held in a signature, padding removed.
QByteArray rawRsa(EVP_PKEY *key, const QByteArray &block, bool sign) {
  EVP_PKEY_CTX *context = EVP_PKEY_CTX_new(key, nullptr);
  QByteArray out(EVP_PKEY_get_size(key), '\0');
  // `length` goes in as the room in the buffer and comes back as the bytes written. A signature
  // fills the whole key size, a recovered block does not: a SHA-256 DigestInfo with NULL is 19 +
  // 32 = 51 bytes, so the rest is cut off below.
  size_t length = static_cast<size_t>(out.size());
  const auto *in = reinterpret_cast<const unsigned char *>(block.constData());
  auto *target = reinterpret_cast<unsigned char *>(out.data());
  // The padding can only be set after the init call, and the && chain stops at the first step that
  // fails.
  const bool ok = (sign ? EVP_PKEY_sign_init(context) : EVP_PKEY_verify_recover_init(context)) == 1 &&
                  EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
                  (sign ? EVP_PKEY_sign(context, target, &length, in, static_cast<size_t>(block.size()))
                        : EVP_PKEY_verify_recover(context, target, &length, in, static_cast<size_t>(block.size()))) == 1;
  EVP_PKEY_CTX_free(context);
  EXPECT_TRUE(ok);
  out.truncate(static_cast<qsizetype>(length));
  return out;
}

// Replaces the only signer's signature by raw RSA over `prefix` + the digest that the genuine
// signature carried (optionally damaged), so only the DigestInfo framing changes.
QByteArray resign(const QByteArray &der, EVP_PKEY *key, const QByteArray &prefix, int digestSize, bool damageDigest) {
  const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
  CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &cursor, der.size());
  CMS_SignerInfo *si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
  ASN1_OCTET_STRING *signature = CMS_SignerInfo_get0_signature(si);
  const QByteArray genuine(reinterpret_cast<const char *>(ASN1_STRING_get0_data(signature)), ASN1_STRING_length(signature));
  // The digest is the tail of the DigestInfo, so taking it from the right works whatever prefix
  // stood before it. With signed attributes it is the digest of those attributes, not of the
  // content, which is why it is recovered here and not computed from the content.
  QByteArray digest = rawRsa(key, genuine, false).right(digestSize);
  if (damageDigest) {
    // XOR with a nonzero value changes the byte whatever it was, so the digest is sure to be
    // wrong.
    digest[0] = static_cast<char>(digest.at(0) ^ 0x55);
  }
  const QByteArray forged = rawRsa(key, prefix + digest, true);
  // The signature string belongs to `cms` and ASN1_STRING_set copies the bytes into it, so it is
  // not freed separately.
  ASN1_STRING_set(signature, forged.constData(), static_cast<int>(forged.size()));
  // A null pointer makes i2d allocate the buffer, which must be released with OPENSSL_free once
  // the bytes are copied.
  unsigned char *out = nullptr;
  const int length = i2d_CMS_ContentInfo(cms, &out);
  QByteArray result(reinterpret_cast<const char *>(out), length);
  OPENSSL_free(out);
  CMS_ContentInfo_free(cms);
  return result;
}

}

TEST(RsaDigestInfo_withoutNull, acceptedForSha2Only) {
  TestPKI pki;
  pki.makeRoot("root", "/CN=DigestInfo Root");
  pki.makeCertificate("signer", "root", "/CN=Eski İmzacı");
  UDFTrustStore::addAnchors(pki.readFile("root.crt"));
  BIO *bio = BIO_new_file(pki.path("signer.key").toLocal8Bit().constData(), "r");
  EVP_PKEY *key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  ASSERT_NE(key, nullptr);

  struct Case {
    const char *what;
    QString md;
    bool signedAttributes;
    // The prefix runs up to and including the octet string header, whose last byte is the digest
    // length. It must agree with `digestSize`: 0x20 goes with 32, 0x30 with 48, 0x40 with 64.
    QByteArray prefixHex;
    int digestSize;
    bool damageDigest;
    UDFSignatureStatus status;
  };
  const UDFSignatureStatus valid = UDFSignatureStatus::verifiedTrusted;
  const UDFSignatureStatus tampered = UDFSignatureStatus::invalidOrTampered;
  // The last two cases carry the right digest bytes and are still rejected: one because leaving
  // out NULL is not accepted for SHA-1, the other because the block names a different algorithm
  // from the one the signer declares.
  const QList<Case> cases{
      {"SHA-256 without NULL", "sha256", true,
       "302f300b0609608648016503040201"
       "0420",
       32, false, valid},
      {"SHA-256 with NULL (the usual form)", "sha256", true,
       "3031300d0609608648016503040201"
       "0500"
       "0420",
       32, false, valid},
      {"SHA-384 without NULL", "sha384", true,
       "303f300b0609608648016503040202"
       "0430",
       48, false, valid},
      {"SHA-512 without NULL, no signed attributes", "sha512", false,
       "304f300b0609608648016503040203"
       "0440",
       64, false, valid},
      {"SHA-256 without NULL, wrong digest", "sha256", true,
       "302f300b0609608648016503040201"
       "0420",
       32, true, tampered},
      {"SHA-256 without NULL, no signed attributes, wrong digest", "sha256", false,
       "302f300b0609608648016503040201"
       "0420",
       32, true, tampered},
      {"SHA-1 without NULL", "sha1", true,
       "301f300706052b0e03021a"
       "0414",
       20, false, tampered},
      {"SHA-384 block under a SHA-256 signer", "sha256", true,
       "302f300b0609608648016503040202"
       "0420",
       32, false, tampered},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QStringList options{"-md", c.md};
    if (!c.signedAttributes) {
      options << "-noattr";
    }
    const QByteArray original = pki.signWithOpenSSL(kDigestInfoContent, {},
                                                    options + QStringList{"-signer", "signer.crt", "-inkey", "signer.key"});
    const QByteArray forged = resign(original, key, QByteArray::fromHex(c.prefixHex), c.digestSize, c.damageDigest);
    const UDFSignatureReport report = UDFSignatureVerifier::verify(kDigestInfoContent, forged);
    EXPECT_EQ(report.status, c.status);
    // This has to stop the test on failure, since first() must not be called on an empty list.
    ASSERT_EQ(report.signers.size(), 1);
    EXPECT_EQ(report.signers.first().signatureMatchesContent, c.status == valid);
  }
  // The premise: OpenSSL itself refuses the form without NULL.
  const QByteArray sha256 = pki.signWithOpenSSL(kDigestInfoContent, {"signer"});
  // The untouched signature passes OpenSSL, so the refusal that follows can only come from the
  // changed block.
  EXPECT_TRUE(pki.verifyWithOpenSSL(kDigestInfoContent, sha256, "root"));
  EXPECT_FALSE(pki.verifyWithOpenSSL(
      kDigestInfoContent, resign(sha256, key, QByteArray::fromHex("302f300b06096086480165030402010420"), 32, false), "root"));
  EVP_PKEY_free(key);
}
