// SPDX-License-Identifier: LicenseRef-Proprietary
// Signing identities on a real PKCS#11 token: SoftHSM2 with its own configuration.
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFPKCS11Tokens.h"
#include "core/sign/UDFSignatureVerifier.h"
#include "tests/core/sign/TokenTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kPin = QStringLiteral("1234");
const QByteArray kTokenContent = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\"/>\n";

// zeynep, Ahmet and ali carry a key and a certificate; "orphan" only a certificate (offered:
// before login its key could be hidden; resolving it fails); "keyless" only a key; the root
// only its certificate (an authority's, never offered).
class PKCS11Tokens_softhsm : public testing::Test {
protected:
  static void SetUpTestSuite() {
    pki = std::make_unique<TestPKI>();
    pki->makeRoot("root", "/CN=Token Kök");
    pki->makeCertificate("zeynep", "root", "/CN=zeynep/O=Yazılım", false, "3001");
    pki->makeCertificate("ahmet", "root", "/CN=Ahmet", false, "3002", "ec");
    pki->makeCertificate("ali", "root", "/CN=ali", false, "3003");
    pki->makeCertificate("orphan", "root", "/CN=Orphan", false, "3004");
    pki->makeCertificate("keyless", "root", "/CN=Keyless", false, "3005");
  }
  static void TearDownTestSuite() { pki.reset(); }

  void fill(TestToken &token) {
    token.import("zeynep", "01");
    token.import("ahmet", "02");
    token.import("ali", "03");
    token.import("orphan", "04", false, true);
    token.import("keyless", "05", true, false);
    token.import("root", "06", false, true);
  }

  QString fingerprint(const QString &name) {
    return UDFSignatureVerifier::sha256HexString(pki->certificateDER(name));
  }

  static std::unique_ptr<TestPKI> pki;
};

std::unique_ptr<TestPKI> PKCS11Tokens_softhsm::pki;

QStringList names(const QList<UDFSigningIdentitySummary> &identities) {
  QStringList list;
  for (const UDFSigningIdentitySummary &identity : identities) {
    list.append(identity.commonName);
  }
  return list;
}

}

TEST_F(PKCS11Tokens_softhsm, listsIdentitiesByNameWithoutCase) {
  for (const bool removable : {false, true}) {
    SCOPED_TRACE(removable ? "removable slots" : "fixed slots");
    TestToken token(*pki, removable ? "kart" : "yazilim", kPin, removable);
    fill(token);
    const QList<UDFSigningIdentitySummary> identities =
        UDFPKCS11Tokens::listIdentities(TestToken::module());
    EXPECT_EQ(names(identities), (QStringList{"Ahmet", "ali", "Orphan", "zeynep"}));
    for (const UDFSigningIdentitySummary &identity : identities) {
      EXPECT_EQ(identity.isSmartCardToken, removable);
      EXPECT_EQ(identity.id, identity.sha256Fingerprint);
      EXPECT_EQ(identity.issuer, QStringLiteral("Token Kök"));
      EXPECT_TRUE(identity.validUntil.has_value());
    }
    ASSERT_FALSE(identities.isEmpty());
    EXPECT_EQ(identities.first().sha256Fingerprint, fingerprint("ahmet"));
  }
}

// A token that shows its key pair only as a private key, visible after login: its certificate
// is offered before login, and resolving logs in and finds the key by the certificate's id.
// OpenSSL checks the signature made through it.
TEST_F(PKCS11Tokens_softhsm, keyHiddenUntilLoginIsFoundAfterIt) {
  TestToken token(*pki, "gizli", kPin, true);
  token.import("zeynep", "01");
  token.import("ahmet", "02");
  token.removePublicKey("01");
  token.removePublicKey("02");
  const QList<UDFSigningIdentitySummary> identities = UDFPKCS11Tokens::listIdentities(TestToken::module());
  EXPECT_EQ(names(identities), (QStringList{"Ahmet", "zeynep"}));
  for (const QString &name : {QStringLiteral("zeynep"), QStringLiteral("ahmet")}) {
    SCOPED_TRACE(name.toStdString());
    int calls = 0;
    const auto pin = [&calls](const QString &) -> std::optional<UDFSecret> {
      ++calls;
      return UDFSecret::fromString(kPin);
    };
    const std::optional<UDFSigningIdentity> identity =
        UDFPKCS11Tokens::resolveIdentity(fingerprint(name), pin, TestToken::module());
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(calls, 1);
    const auto signature = UDFDocumentSigner::createDetachedCMSSignature(kTokenContent, *identity, {});
    ASSERT_TRUE(signature.ok()) << signature.error().describe().toStdString();
    EXPECT_TRUE(pki->verifyWithOpenSSL(kTokenContent, *signature, "root"));
  }
}

TEST_F(PKCS11Tokens_softhsm, sameCertificateTwiceIsListedOnce) {
  TestToken token(*pki, "ikili", kPin, false);
  token.import("ali", "0a");
  token.import("ali", "0b");
  const QList<UDFSigningIdentitySummary> identities =
      UDFPKCS11Tokens::listIdentities(TestToken::module());
  EXPECT_EQ(names(identities), QStringList{"ali"});
}

TEST_F(PKCS11Tokens_softhsm, theSystemProxyOffersTheToken) {
  // SoftHSM2 is registered with p11-kit, so the proxy shows the token that SOFTHSM2_CONF names.
  TestToken token(*pki, "vekil", kPin, false);
  token.import("zeynep", "01");
  const QList<UDFSigningIdentitySummary> identities = UDFPKCS11Tokens::listIdentities();
  EXPECT_TRUE(names(identities).contains("zeynep")) << names(identities).join(", ").toStdString();
  for (const UDFSigningIdentitySummary &identity : identities) {
    EXPECT_NE(identity.issuer, QStringLiteral("ISRG Root X1")) << "system roots are no identities";
  }
}

TEST_F(PKCS11Tokens_softhsm, resolvesAndSignsThroughTheToken) {
  TestToken token(*pki, "imza", kPin, true);
  fill(token);
  for (const QString &name : {QStringLiteral("zeynep"), QStringLiteral("ahmet")}) {
    SCOPED_TRACE(name.toStdString());
    QStringList asked;
    const auto pin = [&asked](const QString &label) -> std::optional<UDFSecret> {
      asked.append(label);
      return UDFSecret::fromString(kPin);
    };
    const std::optional<UDFSigningIdentity> identity =
        UDFPKCS11Tokens::resolveIdentity(fingerprint(name).toUpper(), pin, TestToken::module());
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(asked, QStringList{"imza"});
    EXPECT_EQ(identity->sha256Fingerprint(), fingerprint(name));
    const auto signature = UDFDocumentSigner::createDetachedCMSSignature(kTokenContent, *identity, {});
    ASSERT_TRUE(signature.ok()) << signature.error().describe().toStdString();
    EXPECT_TRUE(pki->verifyWithOpenSSL(kTokenContent, *signature, "root"));
  }
}

TEST_F(PKCS11Tokens_softhsm, resolvingFails) {
  TestToken token(*pki, "red", kPin, false);
  fill(token);
  int calls = 0;
  const auto wrongPin = [&calls](const QString &) -> std::optional<UDFSecret> {
    ++calls;
    return UDFSecret::fromString(QStringLiteral("9999"));
  };
  const auto cancelled = [&calls](const QString &) -> std::optional<UDFSecret> {
    ++calls;
    return std::nullopt;
  };
  struct Case {
    const char *what;
    QString fingerprint;
    UDFPinCallback pin;
    QString module;
    int calls;
  };
  const QList<Case> cases{
      {"wrong PIN", fingerprint("ali"), wrongPin, TestToken::module(), 1},
      {"PIN cancelled", fingerprint("ali"), cancelled, TestToken::module(), 1},
      {"certificate without key", fingerprint("orphan"), wrongPin, TestToken::module(), 1},
      {"unknown fingerprint", QString(64, u'0'), wrongPin, TestToken::module(), 0},
      {"no such module", fingerprint("ali"), wrongPin, "/nonexistent/libpkcs11.so", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    calls = 0;
    EXPECT_FALSE(UDFPKCS11Tokens::resolveIdentity(c.fingerprint, c.pin, c.module).has_value());
    EXPECT_EQ(calls, c.calls);
  }
  EXPECT_TRUE(UDFPKCS11Tokens::listIdentities("/nonexistent/libpkcs11.so").isEmpty());
}
