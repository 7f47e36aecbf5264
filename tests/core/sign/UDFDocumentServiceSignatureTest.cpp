// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFDocumentServiceSignature.h"
#include "core/sign/UDFSignatureVerifier.h"
#include "tests/core/sign/SignTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks which content a signature is verified against when a document holds stored bytes, text,
// both or neither. One signature over the original text is made with OpenSSL, and a table of
// documents built around it runs through verifySignature. Each report is compared with the
// expected status and hash, and with what UDFSignatureVerifier returns for the content chosen by
// the same precedence.
const QString kSignedText = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n\n<template format_id=\"1.8\" >"
                                           "<content><![CDATA[Değiştirilmemiş metin\n]]></content></template>\n");

}

TEST(DocumentService_verifySignature, checksTheStoredBytes) {
  TestPKI pki;
  pki.makeRoot("root", "/CN=Belge Kök");
  pki.makeCertificate("signer", "root", "/CN=Belge İmzacı");
  const QByteArray signedBytes = kSignedText.toUtf8();
  const QByteArray signature = pki.signWithOpenSSL(signedBytes, {"signer"});
  // Works on a copy, since QString::replace changes the string it is called on.
  const QString editedText = QString(kSignedText).replace("Değiştirilmemiş", "Değiştirilmiş");

  struct Case {
    const char *what;
    // For text, bytes and signature, std::nullopt means the document lacks that part, which
    // differs from having it empty.
    std::optional<QString> text;
    std::optional<QByteArray> bytes;
    std::optional<QByteArray> signature;
    bool editModel;
    UDFSignatureStatus status;
    QByteArray hashedContent;
  };
  // The test never registers its root as an anchor, so this is the best status a correct signature
  // is expected to reach here.
  const UDFSignatureStatus valid = UDFSignatureStatus::cryptographicallyValidUntrustedRoot;
  const UDFSignatureStatus tampered = UDFSignatureStatus::invalidOrTampered;
  const QList<Case> cases{
      {"stored bytes", kSignedText, signedBytes, signature, false, valid, signedBytes},
      {"model edited, bytes not refreshed", kSignedText, signedBytes, signature, true, valid, signedBytes},
      // The text was refreshed after an edit but the bytes were not: the bytes decide.
      {"text edited, bytes kept", editedText, signedBytes, signature, false, valid, signedBytes},
      {"only the text, as signed", kSignedText, std::nullopt, signature, false, valid, signedBytes},
      {"only the text, edited", editedText, std::nullopt, signature, false, tampered, editedText.toUtf8()},
      {"no content at all", std::nullopt, std::nullopt, signature, false, tampered, QByteArray()},
      {"no signature", kSignedText, signedBytes, std::nullopt, false, UDFSignatureStatus::unsigned_, signedBytes},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    UDFDocument document;
    document.rawContentXML = c.text;
    document.rawContentXMLData = c.bytes;
    if (c.signature) {
      document.carriedEntries.push_back({QStringLiteral("sign.sgn"), *c.signature});
    }
    if (c.editModel) {
      // Both changes touch the model but not the raw content, so the signature must still match.
      document.formatID = QStringLiteral("9.9");
      document.carriedEntries.push_back({QStringLiteral("documentproperties.xml"), QByteArray("x=y\n")});
    }
    const UDFSignatureReport report = UDFDocumentService::verifySignature(document);
    EXPECT_EQ(report.status, c.status);
    // With no content at all, the expected hash is that of zero bytes, not an empty string.
    EXPECT_EQ(report.contentXMLSHA256, UDFSignatureVerifier::sha256HexString(c.hashedContent));
    // Spells out the precedence: stored bytes first, then the text as UTF-8, then nothing. In the
    // row "text edited, bytes kept" the edited text is therefore ignored and the status stays
    // valid.
    EXPECT_EQ(report, UDFSignatureVerifier::verify(c.bytes ? c.bytes : (c.text ? std::optional(c.text->toUtf8()) : std::nullopt),
                                                   c.signature));
  }
}
