// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFDocumentSigning.h"
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/sign/UDFDocumentServiceSignature.h"
#include "core/sign/UDFPKCS11Tokens.h"
#include "core/sign/UDFSignatureVerifier.h"
#include "tests/core/sign/SignTestSupport.h"
#include "tests/core/sign/TokenTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Signs whole sample documents, with a PKCS#12 file and with an identity on a token, and examines
// the archives and reports that come out. A sample is opened, signed by signDocument, and the
// result is compared with what unzip and openssl see in it, so our own archive and signature code
// is not the only judge. Failures of the import are expected to reach the caller with their text
// unchanged. Unsigned samples are only verified, to check the content hash they report.
UDFDocument openSample(const QString &name) {
  auto document = UDFDocumentService::openData(TestPaths::readSample(name));
  EXPECT_TRUE(document.ok());
  return document.ok() ? *document : UDFDocument{};
}

// Used in two ways: "-Z1" lists the entry names in archive order, and "-p" writes an entry's bytes
// to standard output with nothing added, so the result can be compared byte for byte.
QByteArray unzip(const QStringList &arguments) {
  QProcess process;
  process.start(QStringLiteral("unzip"), arguments);
  process.waitForFinished(-1);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

}

// The signed archive holds the freshly serialised content.xml and its signature in place of the
// older one, and every other entry of the source where it stood, with its bytes.
TEST(DocumentSigning_archive, holdsTheSerialisedContentItsSignatureAndTheSourcesOtherEntries) {
  VELK_NEEDS_SAMPLES();
  TestPKI pki;
  // The self-signed certificate is both signer and anchor, which is why verification below names
  // "self" again.
  pki.makeRoot("self", "/CN=Kendinden İmzalı/O=Velk Test");
  const QByteArray p12 = pki.makePKCS12("self", "parola");

  UDFDocument source = openSample("cover-letter.udf");
  const UDFCarriedEntry properties{QStringLiteral("documentproperties.xml"), QByteArray("uyapdogrulamakodu=Kx9+Qa\n")};
  const UDFCarriedEntry info{QStringLiteral("info.xml"), QByteArray("<info><author>Av. Deneme</author></info>")};
  // The old signatures stand first and last, under two different names, with the ordinary entries
  // between them. Both must go, and the two others must keep their order.
  source.carriedEntries = {{QStringLiteral("sign.sgn"), QByteArray("old signature")},
                           properties,
                           info,
                           {QStringLiteral("eski.p7s"), QByteArray("older signature")}};
  // Serialised before signing, to have the expected bytes independently of the result. If the
  // sample's stored bytes were equal to them, the test could not tell whether signing serialises
  // afresh or reuses the stored content, hence the assertion that follows.
  const QByteArray serialised = UDFXMLSerializer::serializeToData(source);
  ASSERT_NE(source.rawContentXMLData, serialised) << "the sample's stored bytes differ from ours";

  auto signedResult = UDFDocumentSigner::signDocument(source, p12, QStringLiteral("parola"));
  ASSERT_TRUE(signedResult.ok()) << describeError(signedResult.error()).toStdString();
  const UDFSignedDocument &result = *signedResult;

  EXPECT_EQ(result.report.status, UDFSignatureStatus::cryptographicallyValidUntrustedRoot);
  ASSERT_EQ(result.report.signers.size(), 1);
  EXPECT_TRUE(result.report.signers.first().signatureMatchesContent);
  EXPECT_EQ(result.report.signers.first().commonName, QStringLiteral("Kendinden İmzalı"));
  EXPECT_TRUE(result.report.signers.first().signingTime.has_value());
  EXPECT_EQ(result.signedDocument.rawContentXMLData, serialised);
  // The source has content.xml and four carried entries; two old signatures leave and one new one
  // arrives, so 5 - 2 + 1 = 4.
  EXPECT_EQ(result.signedDocument.archiveEntries().size(), 4u);

  // Outside oracles: unzip lists and extracts the entries, openssl verifies the signature.
  pki.writeFile("signed.udf", result.archiveData);
  // The new sign.sgn comes directly after content.xml, followed by the kept entries.
  EXPECT_EQ(unzip({"-Z1", pki.path("signed.udf")}), QByteArray("content.xml\nsign.sgn\ndocumentproperties.xml\ninfo.xml\n"));
  EXPECT_EQ(unzip({"-p", pki.path("signed.udf"), "documentproperties.xml"}), properties.data);
  EXPECT_EQ(unzip({"-p", pki.path("signed.udf"), "info.xml"}), info.data);
  const QByteArray content = unzip({"-p", pki.path("signed.udf"), "content.xml"});
  const QByteArray signature = unzip({"-p", pki.path("signed.udf"), "sign.sgn"});
  EXPECT_EQ(content, serialised);
  EXPECT_EQ(signature, result.signedDocument.signatureData());
  EXPECT_TRUE(pki.verifyWithOpenSSL(content, signature, "self"));

  // Opening the bytes again and checking them gives the same report.
  auto reopened = UDFDocumentService::openData(result.archiveData);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(UDFDocumentService::verifySignature(*reopened), result.report);
}

TEST(DocumentSigning_archive, failuresPassThrough) {
  VELK_NEEDS_SAMPLES();
  TestPKI pki;
  pki.makeRoot("self", "/CN=Hata");
  const QByteArray p12 = pki.makePKCS12("self", "doğru");
  const UDFDocument source = openSample("fee-letter.udf");
  struct Case {
    const char *what;
    QByteArray data;
    QString password;
    QString text;
  };
  // One row fails on the pass phrase and one on the file format; both texts match what the PKCS#12
  // import itself reports.
  const QList<Case> cases{
      {"wrong pass phrase", p12, "yanlış", "Sertifika dosyası (.p12/.pfx) açılamadı: Sertifika parolası hatalı."},
      {"not PKCS#12", "PK\x03\x04", "doğru", "Sertifika dosyası (.p12/.pfx) açılamadı: Geçersiz PKCS#12 (.p12/.pfx) biçimi."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto result = UDFDocumentSigner::signDocument(source, c.data, c.password);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(describeError(result.error()), c.text);
  }
}

TEST(DocumentSigning_token, signsWithATokenIdentity) {
  VELK_NEEDS_SAMPLES();
  TestPKI pki;
  pki.makeRoot("root", "/CN=Kart Kök");
  pki.makeCertificate("card", "root", "/CN=Kart Sahibi", false, "4001", "ec");
  // Declared before the identity, so it is destroyed after it and SOFTHSM2_CONF still names this
  // token while the signature is made.
  TestToken token(pki, "akilli-kart", "4321", true);
  token.import("card", "0c");
  // The SHA-256 of the certificate's DER bytes is the key by which the identity is looked up on
  // the token.
  const QString fingerprint = UDFSignatureVerifier::sha256HexString(pki.certificateDER("card"));
  const auto identity = UDFPKCS11Tokens::resolveIdentity(
      fingerprint, [](const QString &) { return std::optional(UDFSecret(QByteArrayView("4321"))); }, TestToken::module());
  ASSERT_TRUE(identity.ok()) << identity.error().describe().toStdString();

  // No extra certificates are passed: the root issued the card's certificate directly, so the
  // anchor alone completes the chain for openssl.
  auto result = UDFDocumentSigner::signDocument(openSample("fee-letter.udf"), *identity, {});
  ASSERT_TRUE(result.ok()) << describeError(result.error()).toStdString();
  EXPECT_EQ(result->report.status, UDFSignatureStatus::cryptographicallyValidUntrustedRoot);
  // Ties the signature to the certificate that was asked for, not just to some certificate under
  // the same root.
  EXPECT_EQ(result->report.signers.first().certificateSHA256, fingerprint);
  EXPECT_TRUE(pki.verifyWithOpenSSL(*result->signedDocument.rawContentXMLData, *result->signedDocument.signatureData(), "root"));
}

TEST(DocumentSigning_samples, realUnsignedFilesReportTheirContentHash) {
  VELK_NEEDS_SAMPLES();
  for (const QString &name :
       {QStringLiteral("cover-letter.udf"), QStringLiteral("fee-letter.udf"), QStringLiteral("authority-table-image.udf")}) {
    SCOPED_TRACE(name.toStdString());
    const UDFSignatureReport report = UDFDocumentService::verifySignature(openSample(name));
    EXPECT_EQ(report.status, UDFSignatureStatus::unsigned_);
    // An unsigned document still reports a hash, and it must be that of content.xml as stored in
    // the file. Hashing a fresh serialisation instead would fail wherever its bytes differ from
    // the stored ones.
    EXPECT_EQ(report.contentXMLSHA256,
              UDFSignatureVerifier::sha256HexString(unzip({"-p", TestPaths::sample(name), "content.xml"})));
  }
}
