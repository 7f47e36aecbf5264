// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignatureVerifier.h"
#include "core/sign/UDFTrustStore.h"
#include "tests/core/sign/SignTestSupport.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <openssl/cms.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the status, the signer details and the exact Turkish texts that verification reports for
// unsigned, malformed, trusted, untrusted and altered signatures. Signatures are made by OpenSSL
// with the certificates of a shared TestPKI, then used as they are or damaged by decoding the CMS
// message, editing it and encoding it again. Most of the tests run a table of cases through
// UDFSignatureVerifier::verify, which takes the content and the signature as optional values. The
// trusted outcomes depend on the suite setup having added the root as an anchor before any
// signature is verified.
const QString kMismatch = QStringLiteral("İmza uyuşmazlığı: content.xml imzalandıktan sonra değiştirilmiş!");
const QString kTrustedSigner = QStringLiteral("Kriptografik imza ve sertifika zinciri doğrulandı.");
const QString kUntrustedSigner = QStringLiteral(
    "Belge bütünlüğü kriptografik olarak doğrulandı (Kök sertifika Linux sistem güven deposunda "
    "değil — Kamu SM / ESHS).");
const QString kTampered = QStringLiteral("UYARI: Elektronik imza geçersiz! Belge imzalandıktan sonra değiştirilmiş olabilir.");
const QString kNotCMS = QStringLiteral("sign.sgn dosyası geçerli bir PKCS#7 / CAdES imza yapısında değil.");
const QString kNoSigners = QStringLiteral("sign.sgn içerisinde imzacı (SignerInfo) kaydı bulunamadı.");
// SHA-256 of no bytes, which is also what a report carries when there is no content at all.
const QString kEmptyDigest = QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

// The count covers all signers of the message, not just the untrusted ones: one trusted and one
// foreign signer give untrustedDetail(2).
QString untrustedDetail(int signers) {
  return QStringLiteral("Belge bütünlüğü kriptografik olarak doğrulandı — content.xml "
                        "değiştirilmemiş (%1 imzacı). Not: Türk ESHS (Kamu SM / E-Güven vb.) kök "
                        "sertifikası Linux sistem güven deposunda yer almadığı için çevrimdışı "
                        "zincir doğrulaması yerel olarak tamamlanamaz.")
      .arg(signers);
}

QString trustedDetail(int signers) {
  return QStringLiteral("Elektronik imza ve belge bütünlüğü tam olarak doğrulandı (%1 imzacı).").arg(signers);
}

// Computes the expected hash with Qt directly, so the verifier's own hash function is not used to
// check itself.
QString hexDigest(const QByteArray &bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The space after the XML declaration, the blank line, the Turkish letters and the final newline
// are all part of the signed bytes. Trimming or re-encoding the content anywhere on the way would
// break the signature.
const QByteArray kVerifiedContent = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n\n<template format_id=\"1.8\" >"
    "<content><![CDATA[Sayın Mahkeme, ğüşıöç İĞÜŞÖÇ\n]]></content></template>\n");

// One set of certificates for the whole suite: key generation is the slow part.
//   trusted root (added as an anchor) -> ali (RSA), ece (EC), sub (intermediate) -> deniz
//   foreign root (never trusted)      -> zeynep
class SignatureVerifier_openssl : public testing::Test {
protected:
  // Issuers come before the certificates that name them, so "sub" has to exist before "deniz".
  // Only root.crt becomes an anchor: the foreign root is left out on purpose, since the untrusted
  // outcomes rest on zeynep having no path to an anchor.
  static void SetUpTestSuite() {
    pki = std::make_unique<TestPKI>();
    pki->makeRoot("root", "/CN=Velk Test Kök/O=Velk Test");
    pki->makeRoot("foreign", "/CN=Foreign Root");
    pki->makeCertificate("ali", "root", "/CN=Ayşe Yılmaz/O=Örnek Hukuk Bürosu", false, "80FF");
    pki->makeCertificate("ece", "root", "/CN=Ece EC", false, "1002", "ec");
    pki->makeCertificate("sub", "root", "/CN=Velk Ara/O=Velk Test", true, "1003");
    pki->makeCertificate("deniz", "sub", "/CN=Deniz", false, "1004");
    pki->makeCertificate("zeynep", "foreign", "/CN=Zeynep", false, "12");
    UDFTrustStore::addAnchors(pki->readFile("root.crt"));
  }
  static void TearDownTestSuite() { pki.reset(); }

  // Static because GoogleTest builds a new fixture object for each test, while the certificates
  // have to outlive them all.
  static std::unique_ptr<TestPKI> pki;
};

std::unique_ptr<TestPKI> SignatureVerifier_openssl::pki;

// Re-encodes a DER signature after `edit` changed the decoded message.
template <typename Edit> QByteArray editSignature(const QByteArray &der, Edit edit) {
  // d2i moves the pointer it is given, so it gets a copy and not the start of the data.
  const auto *cursor = reinterpret_cast<const unsigned char *>(der.constData());
  CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &cursor, der.size());
  // A fatal ASSERT needs a function that returns void, so this one can only record the failure.
  EXPECT_NE(cms, nullptr);
  // Whatever `edit` gets from a get0 call belongs to `cms` and must not be kept after it returns.
  edit(cms);
  unsigned char *out = nullptr;
  const int length = i2d_CMS_ContentInfo(cms, &out);
  QByteArray result(reinterpret_cast<const char *>(out), length);
  OPENSSL_free(out);
  CMS_ContentInfo_free(cms);
  return result;
}

// Flips one bit of the signature value of signer `index`.
QByteArray breakSignerSignature(const QByteArray &der, int index) {
  return editSignature(der, [index](CMS_ContentInfo *cms) {
    CMS_SignerInfo *si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), index);
    ASN1_OCTET_STRING *signature = CMS_SignerInfo_get0_signature(si);
    QByteArray bytes(reinterpret_cast<const char *>(ASN1_STRING_get0_data(signature)), ASN1_STRING_length(signature));
    // The length stays the same, so the message still decodes and the result is a mismatch, not a
    // malformed signature. In a value of 256 bytes, byte 128 changes.
    bytes[bytes.size() / 2] = static_cast<char>(bytes.at(bytes.size() / 2) ^ 0x01);
    ASN1_STRING_set(signature, bytes.constData(), static_cast<int>(bytes.size()));
  });
}

// The position of the SignerInfo whose certificate has common name `name`.
int signerIndex(const QByteArray &der, const QString &name) {
  // Runs without content, since certificate names are reported even when the signature cannot be
  // matched. The index is only useful because the report lists signers in the order of the
  // SignerInfos that breakSignerSignature counts through.
  const UDFSignatureReport report = UDFSignatureVerifier::verify(std::nullopt, der);
  for (qsizetype index = 0; index < report.signers.size(); ++index) {
    if (report.signers.at(index).commonName == name) {
      return static_cast<int>(index);
    }
  }
  // Marks the test as failed but lets it go on, so an index still has to be returned.
  ADD_FAILURE() << "no signer " << name.toStdString();
  return 0;
}

}

TEST(SignatureVerifier_unsigned, noSignatureEntry) {
  struct Case {
    std::optional<QByteArray> content;
    QString hash;
  };
  const QList<Case> cases{
      {kVerifiedContent, hexDigest(kVerifiedContent)},
      {std::nullopt, kEmptyDigest},
  };
  for (const Case &c : cases) {
    // A missing signature is std::nullopt. Missing content does not change the outcome, only the
    // hash.
    const UDFSignatureReport report = UDFSignatureVerifier::verify(c.content, std::nullopt);
    EXPECT_EQ(report.status, UDFSignatureStatus::unsigned_);
    EXPECT_EQ(report.contentXMLSHA256, c.hash);
    EXPECT_EQ(report.signatureSizeBytes, 0);
    EXPECT_TRUE(report.signers.isEmpty());
    EXPECT_EQ(report.detailMessage, QStringLiteral("Bu belge elektronik imza (sign.sgn) içermiyor."));
    EXPECT_FALSE(report.isIntegrityIntact());
  }
}

// A signature entry of no bytes is there all the same: a broken signature, never an unsigned
// document, and the report says the entry is empty.
TEST(SignatureVerifier_malformed, anEmptySignatureEntryIsBroken) {
  for (const std::optional<QByteArray> &content : {std::optional<QByteArray>(kVerifiedContent), std::optional<QByteArray>()}) {
    // An empty QByteArray still makes an optional that holds a value, which is what sets this
    // apart from std::nullopt.
    const UDFSignatureReport report = UDFSignatureVerifier::verify(content, QByteArray());
    EXPECT_EQ(report.status, UDFSignatureStatus::malformed);
    EXPECT_EQ(report.contentXMLSHA256, content ? hexDigest(*content) : kEmptyDigest);
    EXPECT_EQ(report.signatureSizeBytes, 0);
    EXPECT_TRUE(report.signers.isEmpty());
    EXPECT_EQ(report.detailMessage, QStringLiteral("sign.sgn imza girdisi boş (0 bayt): imza bozuk."));
    EXPECT_FALSE(report.isIntegrityIntact());
  }
}

TEST(SignatureVerifier_sha256, hexOfKnownInputs) {
  // Ties kEmptyDigest, on which other tests rely, to the verifier's own function.
  EXPECT_EQ(UDFSignatureVerifier::sha256HexString(QByteArray()), kEmptyDigest);
  EXPECT_EQ(UDFSignatureVerifier::sha256HexString("abc"),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST_F(SignatureVerifier_openssl, malformedSignatures) {
  const QByteArray good = pki->signWithOpenSSL(kVerifiedContent, {"ali"});
  QByteArray damagedPEM = pemArmour(good, "CMS");
  // The line "-----BEGIN CMS-----" and its newline take 20 characters, so offset 40 falls inside
  // the Base64 body. The exclamation mark is not a Base64 character.
  damagedPEM.replace(40, 30, "!!!!");
  // A SignedData without any SignerInfo: a bare certificate bag.
  const QByteArray bag = pki->openssl({"crl2pkcs7", "-nocrl", "-certfile", "ali.crt", "-outform", "DER"});
  // A CMS message of another content type.
  pki->writeFile("plain.txt", kVerifiedContent);
  const QByteArray dataOnly = pki->openssl({"cms", "-data_create", "-in", "plain.txt", "-outform", "DER", "-binary"});
  struct Case {
    const char *what;
    QByteArray signature;
    QString detail;
  };
  // All cases are malformed, but the text tells two kinds apart: bytes that cannot be read as a
  // CMS message, and a readable message in which there is no signer.
  const QList<Case> cases{
      {"random bytes", QByteArray::fromHex("8f3c11aa0b7e5521d0c4"), kNotCMS},
      {"truncated DER", good.left(good.size() / 2), kNotCMS},
      {"PEM with a damaged body", damagedPEM, kNotCMS},
      {"armour only", "-----BEGIN CMS-----\n-----END CMS-----\n", kNotCMS},
      // Every line that is not armour belongs to the Base64 body, so text around it spoils it.
      {"text before the armour", "signed by us\n" + pemArmour(good, "CMS"), kNotCMS},
      {"certificate bag without signers", bag, kNoSigners},
      {"data content type", dataOnly, kNoSigners},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFSignatureReport report = UDFSignatureVerifier::verify(kVerifiedContent, c.signature);
    EXPECT_EQ(report.status, UDFSignatureStatus::malformed);
    EXPECT_EQ(report.detailMessage, c.detail);
    // The size is that of the entry as stored, armour included, not of the decoded message.
    EXPECT_EQ(report.signatureSizeBytes, c.signature.size());
    EXPECT_EQ(report.contentXMLSHA256, hexDigest(kVerifiedContent));
    EXPECT_TRUE(report.signers.isEmpty());
  }
}

TEST_F(SignatureVerifier_openssl, trustedSignerCarriesCertificateFields) {
  // Signing times are kept in whole seconds. A signature made at 10:00:00.9 says 10:00:00, which
  // lies before a clock reading taken just ahead of it, so the window is a second wider at each
  // end.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  const QByteArray signature = pki->signWithOpenSSL(kVerifiedContent, {"ali"});
  const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
  const UDFSignatureReport report = UDFSignatureVerifier::verify(kVerifiedContent, signature);

  EXPECT_EQ(report.status, UDFSignatureStatus::verifiedTrusted);
  EXPECT_EQ(report.detailMessage, trustedDetail(1));
  EXPECT_EQ(report.signatureSizeBytes, signature.size());
  EXPECT_EQ(report.contentXMLSHA256, hexDigest(kVerifiedContent));
  ASSERT_EQ(report.signers.size(), 1);
  const UDFSignerInfo &signer = report.signers.first();
  EXPECT_EQ(signer.commonName, QStringLiteral("Ayşe Yılmaz"));
  EXPECT_EQ(signer.organization, QStringLiteral("Örnek Hukuk Bürosu"));
  EXPECT_EQ(signer.issuer, QStringLiteral("Velk Test Kök"));
  // 0x80FF needs a leading zero octet to stay positive in DER.
  EXPECT_EQ(signer.serialNumber, QStringLiteral("00:80:FF"));
  // The fingerprint is taken over the DER form of the certificate.
  EXPECT_EQ(signer.certificateSHA256, hexDigest(pki->certificateDER("ali")));
  EXPECT_EQ(signer.trustResultDescription, kTrustedSigner);
  EXPECT_TRUE(signer.signatureMatchesContent);
  ASSERT_TRUE(signer.signingTime.has_value());
  EXPECT_LE(before, *signer.signingTime);
  EXPECT_GE(after, *signer.signingTime);
  // OpenSSL prints the end date itself, so the comparison does not depend on our own date parsing.
  const QString notAfter = pki->certificateInfo("ali", {"-enddate", "-dateopt", "iso_8601"});
  ASSERT_TRUE(signer.validUntil.has_value());
  EXPECT_EQ(QStringLiteral("notAfter=") + signer.validUntil->toString("yyyy-MM-dd HH:mm:ss") + "Z", notAfter);
  ASSERT_TRUE(signer.validFrom.has_value());
  EXPECT_EQ(signer.validFrom->daysTo(*signer.validUntil), 30);
}

TEST_F(SignatureVerifier_openssl, outcomesOfSignerSets) {
  // deniz was issued by the intermediate, so sub.crt travels in the message to let the chain reach
  // the root. A case further down leaves it out.
  const QByteArray aliAndDeniz = pki->signWithOpenSSL(kVerifiedContent, {"ali", "deniz"}, {"-certfile", "sub.crt"});
  const QByteArray aliAndZeynep = pki->signWithOpenSSL(kVerifiedContent, {"ali", "zeynep"});
  const QString ali = QStringLiteral("Ayşe Yılmaz");
  // breakSignerSignature works by position, so the position has to be looked up in this very
  // message.
  const int zeynepIndex = signerIndex(aliAndZeynep, "Zeynep");
  const int aliIndex = signerIndex(aliAndDeniz, "Ayşe Yılmaz");
  struct Case {
    const char *what;
    QByteArray signature;
    UDFSignatureStatus status;
    QString detail;
    // Signer common name -> trust text. CMS keeps SignerInfos in a DER SET, so their order
    // follows the encoding, not the order of the -signer options.
    QMap<QString, QString> signerTexts;
  };
  // The worst signer decides the status of the report: one broken signature outweighs everything,
  // and one untrusted signer outweighs the trusted ones. Each signer still keeps its own text, so
  // ali stays trusted beside a broken zeynep. Deniz without the intermediate is untrusted even
  // though the root is an anchor. With -noattr the signature covers the content directly and not a
  // set of attributes holding its digest, so both forms are tried, whole and broken.
  const QList<Case> cases{
      {"EC signer",
       pki->signWithOpenSSL(kVerifiedContent, {"ece"}),
       UDFSignatureStatus::verifiedTrusted,
       trustedDetail(1),
       {{"Ece EC", kTrustedSigner}}},
      {"chain through an intermediate in the message",
       aliAndDeniz,
       UDFSignatureStatus::verifiedTrusted,
       trustedDetail(2),
       {{ali, kTrustedSigner}, {"Deniz", kTrustedSigner}}},
      {"foreign root",
       pki->signWithOpenSSL(kVerifiedContent, {"zeynep"}),
       UDFSignatureStatus::cryptographicallyValidUntrustedRoot,
       untrustedDetail(1),
       {{"Zeynep", kUntrustedSigner}}},
      {"trusted and foreign",
       aliAndZeynep,
       UDFSignatureStatus::cryptographicallyValidUntrustedRoot,
       untrustedDetail(2),
       {{ali, kTrustedSigner}, {"Zeynep", kUntrustedSigner}}},
      {"intermediate left out of the message",
       pki->signWithOpenSSL(kVerifiedContent, {"deniz"}),
       UDFSignatureStatus::cryptographicallyValidUntrustedRoot,
       untrustedDetail(1),
       {{"Deniz", kUntrustedSigner}}},
      {"foreign signature broken",
       breakSignerSignature(aliAndZeynep, zeynepIndex),
       UDFSignatureStatus::invalidOrTampered,
       kTampered,
       {{ali, kTrustedSigner}, {"Zeynep", kMismatch}}},
      {"trusted signature broken",
       breakSignerSignature(aliAndDeniz, aliIndex),
       UDFSignatureStatus::invalidOrTampered,
       kTampered,
       {{ali, kMismatch}, {"Deniz", kTrustedSigner}}},
      {"no signed attributes",
       pki->signWithOpenSSL(kVerifiedContent, {"ali"}, {"-noattr"}),
       UDFSignatureStatus::verifiedTrusted,
       trustedDetail(1),
       {{ali, kTrustedSigner}}},
      {"no signed attributes, broken",
       breakSignerSignature(pki->signWithOpenSSL(kVerifiedContent, {"ali"}, {"-noattr"}), 0),
       UDFSignatureStatus::invalidOrTampered,
       kTampered,
       {{ali, kMismatch}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFSignatureReport report = UDFSignatureVerifier::verify(kVerifiedContent, c.signature);
    EXPECT_EQ(report.status, c.status);
    EXPECT_EQ(report.detailMessage, c.detail);
    // Together with the lookup by name below, this pairs the signers with the expected ones in any
    // order, as long as names are unique within a case.
    ASSERT_EQ(report.signers.size(), c.signerTexts.size());
    for (const UDFSignerInfo &signer : report.signers) {
      ASSERT_TRUE(c.signerTexts.contains(signer.commonName)) << signer.commonName.toStdString();
      const QString expected = c.signerTexts.value(signer.commonName);
      EXPECT_EQ(signer.trustResultDescription, expected) << signer.commonName.toStdString();
      // Only a mismatch clears the flag. An untrusted signer still matches the content.
      EXPECT_EQ(signer.signatureMatchesContent, expected != kMismatch);
    }
  }
}

TEST_F(SignatureVerifier_openssl, contentMustBeTheSignedBytes) {
  const QByteArray detached = pki->signWithOpenSSL(kVerifiedContent, {"ali"});
  // -nodetach puts the content into the message itself. The other signature is detached and needs
  // the content from outside.
  const QByteArray embedded = pki->signWithOpenSSL(kVerifiedContent, {"ali"}, {"-nodetach"});
  QByteArray oneByteChanged = kVerifiedContent;
  // Byte 60 is the d of format_id, so the length stays the same and one byte really differs.
  // Writing through operator[] detaches the copy, so kVerifiedContent is left as it was.
  oneByteChanged[60] = 'X';
  struct Case {
    const char *what;
    QByteArray signature;
    std::optional<QByteArray> content;
    UDFSignatureStatus status;
    QString signerText;
  };
  // Without content, both kinds of signature fail, but with different texts: a detached one has
  // nothing to compare with, while an embedded one does not match the absent content.xml.
  const QList<Case> cases{
      {"detached, one byte changed", detached, oneByteChanged, UDFSignatureStatus::invalidOrTampered, kMismatch},
      {"detached, line end appended", detached, kVerifiedContent + "\n", UDFSignatureStatus::invalidOrTampered, kMismatch},
      {"detached, no content", detached, std::nullopt, UDFSignatureStatus::invalidOrTampered,
       QStringLiteral("Ayrık içerik (content.xml) eşleştirilemedi.")},
      {"embedded, same content", embedded, kVerifiedContent, UDFSignatureStatus::verifiedTrusted, kTrustedSigner},
      // The embedded content verifies by itself; a different content.xml must not pass with it.
      {"embedded, other content", embedded, oneByteChanged, UDFSignatureStatus::invalidOrTampered, kMismatch},
      {"embedded, no content", embedded, std::nullopt, UDFSignatureStatus::invalidOrTampered, kMismatch},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFSignatureReport report = UDFSignatureVerifier::verify(c.content, c.signature);
    EXPECT_EQ(report.status, c.status);
    // The hash describes the content handed in, never the content embedded in the message.
    EXPECT_EQ(report.contentXMLSHA256, c.content ? hexDigest(*c.content) : kEmptyDigest);
    ASSERT_EQ(report.signers.size(), 1);
    EXPECT_EQ(report.signers.first().trustResultDescription, c.signerText);
    // The signer is named even when the signature fails, so a reader can see whose signature is
    // broken.
    EXPECT_EQ(report.signers.first().commonName, QStringLiteral("Ayşe Yılmaz"));
  }
}

TEST_F(SignatureVerifier_openssl, pemArmourGivesTheSameReport) {
  // A trusted and a foreign signer together make the comparison cover both kinds of signer text.
  const QByteArray der = pki->signWithOpenSSL(kVerifiedContent, {"ali", "zeynep"});
  const UDFSignatureReport fromDER = UDFSignatureVerifier::verify(kVerifiedContent, der);
  // The variants cover another label, Windows line ends, and blanks at the end of each line.
  QByteArray crlf = pemArmour(der, "PKCS7");
  crlf.replace("\n", "\r\n");
  QByteArray spaced = pemArmour(der, "CMS");
  spaced.replace("\n", " \t\n");
  const QList<QByteArray> armoured{pemArmour(der, "CMS"), crlf, spaced};
  for (const QByteArray &pem : armoured) {
    UDFSignatureReport report = UDFSignatureVerifier::verify(kVerifiedContent, pem);
    EXPECT_EQ(report.signatureSizeBytes, pem.size());
    // The size is the one field that has to differ, because armour makes the entry longer. It is
    // checked first and then levelled, so everything else can be compared in one go.
    report.signatureSizeBytes = fromDER.signatureSizeBytes;
    EXPECT_EQ(report, fromDER);
  }
  // Without this, the test would also pass if both forms were rejected in the same way.
  EXPECT_EQ(fromDER.status, UDFSignatureStatus::cryptographicallyValidUntrustedRoot);
}

TEST_F(SignatureVerifier_openssl, signerWithoutCertificateInTheMessage) {
  // With no certificate in the message there is no public key to check the signature with. The
  // signer is still listed, under a placeholder name, and the report says invalid, not malformed.
  const QByteArray signature = pki->signWithOpenSSL(kVerifiedContent, {"ali"}, {"-nocerts"});
  const UDFSignatureReport report = UDFSignatureVerifier::verify(kVerifiedContent, signature);
  EXPECT_EQ(report.status, UDFSignatureStatus::invalidOrTampered);
  ASSERT_EQ(report.signers.size(), 1);
  const UDFSignerInfo &signer = report.signers.first();
  EXPECT_EQ(signer.commonName, QStringLiteral("Bilinmeyen İmzacı"));
  EXPECT_EQ(signer.trustResultDescription, QStringLiteral("İmza doğrulanamadı (durum kodu: 0)."));
  EXPECT_FALSE(signer.signatureMatchesContent);
  EXPECT_FALSE(signer.certificateSHA256 || signer.serialNumber || signer.validFrom || signer.validUntil || signer.organization ||
               signer.issuer);
  // The signing time comes from the signed attributes, not from the certificate, so it is there
  // all the same.
  EXPECT_TRUE(signer.signingTime.has_value());
}

TEST_F(SignatureVerifier_openssl, unknownDigestAlgorithmIsAFailedQuery) {
  const QByteArray signature = pki->signWithOpenSSL(kVerifiedContent, {"ali"});
  // Only the name of the digest algorithm changes. The signature value and the certificate stay as
  // they were.
  const QByteArray unknownDigest = editSignature(signature, [](CMS_ContentInfo *cms) {
    CMS_SignerInfo *si = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms), 0);
    X509_ALGOR *digest = nullptr;
    // The pointer leads into the signer itself, so changing it changes the message. Null is passed
    // for the parts not wanted.
    CMS_SignerInfo_get0_algs(si, nullptr, nullptr, &digest, nullptr);
    // The 1 makes OpenSSL read the text as a numeric identifier only. X509_ALGOR_set0 takes over
    // the new object, so it is not freed here.
    X509_ALGOR_set0(digest, OBJ_txt2obj("1.2.3.4.5", 1), V_ASN1_UNDEF, nullptr);
  });
  const UDFSignatureReport report = UDFSignatureVerifier::verify(kVerifiedContent, unknownDigest);
  EXPECT_EQ(report.status, UDFSignatureStatus::invalidOrTampered);
  EXPECT_EQ(report.detailMessage, kTampered);
  ASSERT_EQ(report.signers.size(), 1);
  // The text differs from kMismatch, because the check could not be carried out at all. It still
  // counts as invalid in the status.
  EXPECT_EQ(report.signers.first().trustResultDescription,
            QStringLiteral("İmza doğrulama çağrısı hata döndürdü (OSStatus: -1)."));
  EXPECT_FALSE(report.signers.first().signatureMatchesContent);
  // The certificate can still be read, so the name is known.
  EXPECT_EQ(report.signers.first().commonName, QStringLiteral("Ayşe Yılmaz"));
}
