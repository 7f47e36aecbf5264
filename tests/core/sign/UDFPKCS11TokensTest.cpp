// SPDX-License-Identifier: LicenseRef-Proprietary
// Signing identities on a real PKCS#11 token: SoftHSM2 with its own configuration.
#include "core/sign/UDFPKCS11Tokens.h"
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFSignatureVerifier.h"
#include "tests/core/sign/TokenTestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <dlfcn.h>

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

  QString fingerprint(const QString &name) { return UDFSignatureVerifier::sha256HexString(pki->certificateDER(name)); }

  static std::unique_ptr<TestPKI> pki;
};

std::unique_ptr<TestPKI> PKCS11Tokens_softhsm::pki;

// The spy never frees the function lists it hands out. Once the module is unloaded, the leak
// checker can no longer name the library those blocks came from, so no suppression matches them;
// a reference held for the life of the test process keeps it mapped and nameable.
void keepSpyLoadedForTheLeakChecker() {
  static void *const handle = dlopen(TestToken::spyModule().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  (void)handle;
}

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
    const QList<UDFSigningIdentitySummary> identities = UDFPKCS11Tokens::listIdentities(TestToken::module());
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
    const auto identity = UDFPKCS11Tokens::resolveIdentity(fingerprint(name), pin, TestToken::module());
    ASSERT_TRUE(identity.ok()) << identity.error().describe().toStdString();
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
  const QList<UDFSigningIdentitySummary> identities = UDFPKCS11Tokens::listIdentities(TestToken::module());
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
    const auto identity = UDFPKCS11Tokens::resolveIdentity(fingerprint(name).toUpper(), pin, TestToken::module());
    ASSERT_TRUE(identity.ok()) << identity.error().describe().toStdString();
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
  const auto rightPin = [&calls](const QString &) -> std::optional<UDFSecret> {
    ++calls;
    return UDFSecret::fromString(kPin);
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
    UDFSigningError error;
  };
  const QList<Case> cases{
      {"wrong PIN", fingerprint("ali"), wrongPin, TestToken::module(), 1,
       UDFSigningError::pinNotAccepted(UDFSigningError::PinTries::fewLeft)},
      {"PIN cancelled", fingerprint("ali"), cancelled, TestToken::module(), 1, UDFSigningError::pinNotGiven()},
      {"certificate without key", fingerprint("orphan"), rightPin, TestToken::module(), 1,
       UDFSigningError::missingIdentityInPKCS12()},
      {"unknown fingerprint", QString(64, u'0'), wrongPin, TestToken::module(), 0, UDFSigningError::missingIdentityInPKCS12()},
      {"no such module", fingerprint("ali"), wrongPin, "/nonexistent/libpkcs11.so", 0,
       UDFSigningError::missingIdentityInPKCS12()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    calls = 0;
    const auto resolved = UDFPKCS11Tokens::resolveIdentity(c.fingerprint, c.pin, c.module);
    ASSERT_FALSE(resolved.ok());
    EXPECT_EQ(resolved.error(), c.error) << resolved.error().describe().toStdString();
    EXPECT_EQ(calls, c.calls);
  }
  EXPECT_TRUE(UDFPKCS11Tokens::listIdentities("/nonexistent/libpkcs11.so").isEmpty());
}

// A refused PIN is said to be refused (SoftHSM2 tells that few tries are left), and the token
// sees exactly one login per attempt: OpenSC's PKCS#11 spy between us and the token counts
// them. The right PIN afterwards signs.
TEST_F(PKCS11Tokens_softhsm, aWrongPINIsReportedAndTriedOnlyOnce) {
  keepSpyLoadedForTheLeakChecker();
  TestToken token(*pki, "sayac", kPin, true);
  token.import("zeynep", "01");
  const QString spyLog = pki->path("spy.log");
  const QByteArray previousSpy = qgetenv("PKCS11SPY");
  qputenv("PKCS11SPY", TestToken::module().toUtf8());
  qputenv("PKCS11SPY_OUTPUT", spyLog.toUtf8());
  const auto loginsSeen = [&spyLog] {
    QFile log(spyLog);
    return log.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(log.readAll()).count(QRegularExpression(QStringLiteral("(?m)^\\d+: C_Login$")))
               : -1;
  };
  const auto pinOf = [](const QString &typed) {
    return [typed](const QString &) -> std::optional<UDFSecret> { return UDFSecret::fromString(typed); };
  };

  const auto refused = UDFPKCS11Tokens::resolveIdentity(fingerprint("zeynep"), pinOf("0000"), TestToken::spyModule());
  ASSERT_FALSE(refused.ok());
  const QString message = refused.error().describe();
  EXPECT_TRUE(message.contains(QStringLiteral("PIN"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("kabul edilmedi"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("Kalan deneme hakkı az"))) << message.toStdString();
  EXPECT_FALSE(message.contains(QStringLiteral("Sertifika dosyasında")));
  EXPECT_EQ(loginsSeen(), 1);

  const auto accepted = UDFPKCS11Tokens::resolveIdentity(fingerprint("zeynep"), pinOf(kPin), TestToken::spyModule());
  ASSERT_TRUE(accepted.ok()) << accepted.error().describe().toStdString();
  EXPECT_EQ(loginsSeen(), 2);
  const auto signature = UDFDocumentSigner::createDetachedCMSSignature(kTokenContent, *accepted, {});
  ASSERT_TRUE(signature.ok()) << signature.error().describe().toStdString();
  EXPECT_TRUE(pki->verifyWithOpenSSL(kTokenContent, *signature, "root"));
  qunsetenv("PKCS11SPY_OUTPUT");
  if (previousSpy.isEmpty()) {
    qunsetenv("PKCS11SPY");
  } else {
    qputenv("PKCS11SPY", previousSpy);
  }
}

// What a refused login comes to, from the return value and the flags the token shows after it.
TEST(PKCS11Tokens_login, refusalsAreToldApart) {
  using Tries = UDFSigningError::PinTries;
  using State = UDFPKCS11Tokens::PinState;
  const struct {
    const char *what;
    unsigned long returnValue;
    State after;
    UDFSigningError error;
  } cases[] = {
      {"wrong PIN, nothing told", 0xA0, {}, UDFSigningError::pinNotAccepted(Tries::notTold)},
      {"wrong PIN, few tries left", 0xA0, {true, false, false}, UDFSigningError::pinNotAccepted(Tries::fewLeft)},
      {"wrong PIN, one try left", 0xA0, {true, true, false}, UDFSigningError::pinNotAccepted(Tries::lastTry)},
      {"wrong PIN that locked the card", 0xA0, {false, false, true}, UDFSigningError::pinLocked()},
      {"PIN of a wrong length", 0xA2, {}, UDFSigningError::pinNotAccepted(Tries::notTold)},
      {"locked", 0xA4, {}, UDFSigningError::pinLocked()},
      {"card removed", 0xE0, {}, UDFSigningError::tokenLoginFailed(0xE0)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UDFPKCS11Tokens::loginFailure(c.returnValue, c.after), c.error);
  }
  EXPECT_EQ(UDFSigningError::tokenLoginFailed(0xE0).describe(),
            QStringLiteral("Akıllı karta giriş yapılamadı (PKCS#11 hata kodu 0xe0)."));
  EXPECT_TRUE(UDFSigningError::pinNotAccepted(Tries::lastTry).describe().contains(QStringLiteral("Son deneme")));
  EXPECT_TRUE(UDFSigningError::pinLocked().describe().contains(QStringLiteral("kilitli")));
}

// A token that shows its keys only after login, holding a certification authority's own
// certificate and key: the certificate is not offered, and the survey says why.
TEST_F(PKCS11Tokens_softhsm, anAuthorityCertificateWithAHiddenKeyIsNamedAsWithheld) {
  TestToken token(*pki, "yetkili", kPin, true);
  token.import("root", "07");
  token.removePublicKey("07");
  const UDFPKCS11Tokens::Survey found = UDFPKCS11Tokens::survey({TestToken::module()});
  EXPECT_TRUE(found.identities.isEmpty());
  EXPECT_EQ(found.withheld, (QList<UDFWithheldCertificates>{{QStringLiteral("yetkili"), 1}}));
  // With its public key beside it, the same certificate is offered.
  TestToken open(*pki, "acik", kPin, true);
  open.import("root", "07");
  const UDFPKCS11Tokens::Survey offered = UDFPKCS11Tokens::survey({TestToken::module()});
  EXPECT_EQ(names(offered.identities), QStringList{"Token Kök"});
  EXPECT_TRUE(offered.withheld.isEmpty());
}
