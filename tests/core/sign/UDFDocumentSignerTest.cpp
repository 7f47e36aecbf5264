// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFPKCS12Import.h"
#include "core/sign/UDFSecret.h"
#include "core/sign/UDFSignatureVerifier.h"
#include "core/sign/UDFTrustStore.h"
#include "tests/core/sign/SignTestSupport.h"

#include <openssl/cms.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the signing building blocks without a document archive: detached CMS signatures, PKCS#12
// import, error texts and the wiping of secrets. Certificates come from one TestPKI shared by the
// fixture's tests; its PKCS#12 files are imported to get an identity, which then signs the content
// below. Signatures are checked both by the openssl command and by UDFSignatureVerifier, so a
// mistake shared by our signer and verifier would still show.
const QByteArray kContent = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n\n<template format_id=\"1.8\" >"
                                              "<content><![CDATA[İmzalanacak dilekçe\n]]></content></template>\n");

// root -> sub (intermediate) -> leaf (RSA), root -> ec (EC); `stray` has its own root.
class DocumentSigner_openssl : public testing::Test {
protected:
  // Runs once for the suite, so the keys are generated a single time. An issuer has to exist
  // before the certificates it signs: root, then sub, then leaf.
  static void SetUpTestSuite() {
    pki = std::make_unique<TestPKI>();
    pki->makeRoot("root", "/CN=İmza Test Kök");
    pki->makeCertificate("sub", "root", "/CN=İmza Ara", true, "2001");
    pki->makeCertificate("leaf", "sub", "/CN=Mehmet Öztürk/O=Avukatlık Ortaklığı", false, "2002");
    pki->makeCertificate("ec", "root", "/CN=EC İmzacı", false, "2003", "ec");
    pki->makeRoot("stray", "/CN=Stray Root");
  }
  // Drops the shared PKI, and with it the temporary folder, once the suite's last test has run.
  static void TearDownTestSuite() { pki.reset(); }

  static UDFPKCS12Contents open(const QByteArray &p12, const QString &password) {
    auto contents = UDFPKCS12Import::import(p12, password);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(contents.ok()) << (contents.ok() ? "" : contents.error().describe().toStdString());
    return *contents;
  }

  static std::unique_ptr<TestPKI> pki;
};

std::unique_ptr<TestPKI> DocumentSigner_openssl::pki;

// Counts the certificates embedded in a DER signature, the signer's own included. CMS_get1_certs
// hands out references the caller owns, so the stack and its elements are freed here along with
// the message.
int certificateCount(const QByteArray &der) {
  // d2i_CMS_ContentInfo advances the pointer it is given, so it gets a separate cursor.
  const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
  CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &cursor, der.size());
  STACK_OF(X509) *certs = CMS_get1_certs(cms);
  const int count = sk_X509_num(certs);
  sk_X509_pop_free(certs, X509_free);
  CMS_ContentInfo_free(cms);
  return count;
}

}

TEST_F(DocumentSigner_openssl, opensslAcceptsWhatWeSign) {
  // The leaf's file brings its chain along because OpenSSL is later given only the root and must
  // find the intermediate in the message. The EC certificate is issued by the root itself and
  // needs no extras.
  const UDFPKCS12Contents leaf = open(pki->makePKCS12("leaf", "gizli", {"sub", "root"}), "gizli");
  const UDFPKCS12Contents ec = open(pki->makePKCS12("ec", "gizli"), "gizli");
  for (const UDFPKCS12Contents *contents : {&leaf, &ec}) {
    auto signature = UDFDocumentSigner::createDetachedCMSSignature(kContent, contents->identity, contents->certificateChain);
    ASSERT_TRUE(signature.ok()) << signature.error().describe().toStdString();
    EXPECT_TRUE(pki->verifyWithOpenSSL(kContent, *signature, "root"));
    // One added space must be enough to break the signature, and the next check keeps the content
    // but swaps the anchor, so digest and chain are tested apart.
    EXPECT_FALSE(pki->verifyWithOpenSSL(kContent + " ", *signature, "root"));
    EXPECT_FALSE(pki->verifyWithOpenSSL(kContent, *signature, "stray"));

    const QString printed = pki->printSignature(*signature);
    // An absent eContent is what makes the signature detached: the content has to be supplied
    // separately to verify it.
    EXPECT_TRUE(printed.contains("eContent: <ABSENT>")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("signingTime"));
    EXPECT_TRUE(printed.contains("messageDigest"));
    EXPECT_FALSE(printed.contains("smimeCapabilities"));
    EXPECT_EQ(printed.count("algorithm: sha256 (2.16.840.1.101.3.4.2.1)"), 2)
        << "the SignedData and the signer both name SHA-256";
    EXPECT_EQ(printed.count("signatureAlgorithm:"), 1) << "one signer";

    const UDFSignatureReport report = UDFSignatureVerifier::verify(kContent, *signature);
    EXPECT_EQ(report.status, UDFSignatureStatus::cryptographicallyValidUntrustedRoot);
    ASSERT_EQ(report.signers.size(), 1);
    EXPECT_TRUE(report.signers.first().signingTime.has_value());
    EXPECT_EQ(report.signers.first().certificateSHA256, contents->identity.sha256Fingerprint());
  }
}

TEST_F(DocumentSigner_openssl, extraCertificatesGoInOnce) {
  // Made without extra certificates, so whatever the message holds beyond the signer's certificate
  // comes from the case.
  const UDFPKCS12Contents leaf = open(pki->makePKCS12("leaf", "p"), "p");
  const QByteArray sub = pki->certificateDER("sub");
  const QByteArray root = pki->certificateDER("root");
  const QByteArray rootPEM = pki->readFile("root.crt");
  struct Case {
    const char *what;
    QList<QByteArray> extra;
    int expectedCertificates;
  };
  // In the duplicates row, five inputs shrink to sub and root, since the leaf is already there as
  // signer and rootPEM is the root again in another encoding; with the signer that makes 3. In the
  // last row the unreadable bytes add nothing: signer plus sub gives 2.
  const QList<Case> cases{
      {"none", {}, 1},
      {"chain", {sub, root}, 3},
      {"duplicates and the signer's own", {sub, sub, leaf.identity.certificateDER(), root, rootPEM}, 3},
      {"unreadable bytes are skipped", {QByteArray("not a certificate"), sub}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto signature = UDFDocumentSigner::createDetachedCMSSignature(kContent, leaf.identity, c.extra);
    ASSERT_TRUE(signature.ok()) << signature.error().describe().toStdString();
    EXPECT_EQ(certificateCount(*signature), c.expectedCertificates);
  }
  // With the intermediate in the message, the chain reaches a root once it is trusted.
  auto withChain = UDFDocumentSigner::createDetachedCMSSignature(kContent, leaf.identity, {sub});
  ASSERT_TRUE(withChain.ok());
  // The anchor is added only now, after the other checks. The same root without an anchor gives
  // the untrusted-root status that opensslAcceptsWhatWeSign expects.
  UDFTrustStore::addAnchors(pki->readFile("root.crt"));
  EXPECT_EQ(UDFSignatureVerifier::verify(kContent, *withChain).status, UDFSignatureStatus::verifiedTrusted);
}

TEST_F(DocumentSigner_openssl, pkcs12Import) {
  const QString prefix = QStringLiteral("Sertifika dosyası (.p12/.pfx) açılamadı: ");
  const QString password = QStringLiteral("Çok-gizli-şifre-42");
  const QByteArray modern = pki->makePKCS12("leaf", password, {"sub"});
  const QByteArray legacy = pki->makePKCS12("ec", password, {}, true);
  const QByteArray empty = pki->makePKCS12("leaf", QString());
  // A well-formed file with the right pass phrase but no private key, so the import can fail only
  // for want of an identity.
  pki->openssl({"pkcs12", "-export", "-nokeys", "-in", "leaf.crt", "-out", "certs-only.p12", "-passout", "pass:" + password});
  const QByteArray certsOnly = pki->readFile("certs-only.p12");
  struct Case {
    const char *what;
    QByteArray data;
    QString password;
    QString error; // empty: opens
  };
  // The wrong pass phrase for the modern file differs from the right one in its last digit only.
  // The truncated row cuts the same file in half and must be reported as a bad format, not as a
  // bad pass phrase.
  const QList<Case> cases{
      {"modern file", modern, password, {}},
      {"RC2/3DES file of older tools", legacy, password, {}},
      {"empty pass phrase", empty, QString(), {}},
      {"wrong pass phrase", modern, "Çok-gizli-şifre-43", prefix + "Sertifika parolası hatalı."},
      {"wrong pass phrase, legacy file", legacy, "yanlış", prefix + "Sertifika parolası hatalı."},
      {"not PKCS#12", kContent, password, prefix + "Geçersiz PKCS#12 (.p12/.pfx) biçimi."},
      {"truncated", modern.left(modern.size() / 2), password, prefix + "Geçersiz PKCS#12 (.p12/.pfx) biçimi."},
      {"certificates only", certsOnly, password, "Sertifika dosyasında özel anahtarlı geçerli bir imzalama kimliği bulunamadı."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = UDFPKCS12Import::import(c.data, c.password);
    if (c.error.isEmpty()) {
      ASSERT_TRUE(result.ok()) << result.error().describe().toStdString();
      EXPECT_FALSE(result->identity.sha256Fingerprint().isEmpty());
      EXPECT_NE(result->identity.privateKey(), nullptr);
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error().describe(), c.error);
      // The message must not repeat the pass phrase. QString::contains finds an empty string in
      // every text, so an unlikely control character replaces an empty pass phrase.
      EXPECT_FALSE(result.error().describe().contains(c.password.isEmpty() ? "\x01" : c.password));
    }
  }
  const auto chained = UDFPKCS12Import::import(modern, password);
  ASSERT_TRUE(chained.ok());
  // The chain holds the extra certificate only; the signer's own is reached through the identity
  // and is not repeated.
  EXPECT_EQ(chained->certificateChain, QList<QByteArray>{pki->certificateDER("sub")});
}

TEST(DocumentSigner_error, descriptions) {
  // The wording is compared in full, including the number or detail each error carries, so a
  // changed text has to be changed here too.
  const QList<std::pair<UDFSigningError, QString>> cases{
      {UDFSigningError::encoderSetupFailed(-50), "CMS/PKCS#7 imza kodlayıcı hazırlanamadı (OSStatus: -50)."},
      {UDFSigningError::encodingFailed(7),
       "Belge imzalanamadı (OSStatus: 7). Akıllı kart PIN'i veya anahtar erişimini kontrol edin."},
      {UDFSigningError::verificationAfterSignFailed("UYARI: x"),
       "İmza oluşturuldu ancak bütünlük doğrulaması başarısız oldu: UYARI: x"},
      {UDFSigningError::invalidPKCS12("OSStatus 12"), "Sertifika dosyası (.p12/.pfx) açılamadı: OSStatus 12"},
  };
  for (const auto &[error, text] : cases) {
    EXPECT_EQ(error.describe(), text);
  }
}

TEST(Secret_wipe, bytesAreOverwritten) {
  UDFSecret secret = UDFSecret::fromString(QStringLiteral("1234-şifre"));
  EXPECT_EQ(QByteArray(secret.c_str()), QStringLiteral("1234-şifre").toUtf8());
  // Size and pointer are taken before the wipe, because afterwards the secret reports itself empty
  // and the length to inspect would be lost.
  const qsizetype size = secret.size();
  const char *bytes = secret.c_str();
  secret.wipe();
  // wipe() keeps the storage, so the old bytes can be looked at: all zero.
  EXPECT_EQ(QByteArray(bytes, size), QByteArray(size, '\0'));
  EXPECT_TRUE(secret.isEmpty());
  EXPECT_STREQ(secret.c_str(), "");

  UDFSecret moved = UDFSecret(QByteArrayView("9876"));
  // Moving must leave the source empty, so that the secret is held by one object at a time.
  UDFSecret target = std::move(moved);
  EXPECT_STREQ(target.c_str(), "9876");
  EXPECT_TRUE(moved.isEmpty()); // NOLINT(bugprone-use-after-move): a moved-from secret is empty
}
