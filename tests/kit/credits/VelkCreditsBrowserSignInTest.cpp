// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StoreSupport.h"

#include "kit/credits/VelkCreditsCancellation.h"
#include "kit/credits/VelkLoopbackPages.h"
#include "kit/credits/VelkPKCECrypto.h"

#include <QSettings>
#include <QTcpSocket>
#include <QUrlQuery>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;
using Code = VelkCreditsError::Code;

// Drives a real loopback sign-in from both ends. start() launches the sign-in, whose opener
// callback stores the portal address in `page`; item() and port() read that address, and browse()
// then plays the browser against the listener. `page` must therefore be set before any of these
// helpers is used, and runTask() collects the result once a callback has been sent.
class BrowserSignIn : public CreditsStoreTest {
protected:
  void SetUp() override {
    CreditsStoreTest::SetUp();
    // isPage() and several texts below expect English. The setting outlives a single test, so
    // TearDown removes it again.
    QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("en"));
    manager->setTimeouts({2s, 2s, 2s, 300ms});
    gateway.answer("/v1/connect/token", FakeGateway::json(200, R"({"access_token":"browser-token"})"));
  }
  void TearDown() override {
    QSettings().remove(VelkLanguage::defaultsKey());
    CreditsStoreTest::TearDown();
  }

  QCoro::Task<VelkCreditsResult<QString>> start(double timeoutSeconds = 30,
                                                const QString &portal = QStringLiteral("https://portal.example/")) {
    // A QCoro task runs at once up to its first suspension, which is why tests can read `page` as
    // soon as start() returns. The task keeps the address of `cancellation` and a lambda holding
    // `this`, so it must not outlive the fixture.
    return manager->startOneClickSignIn(
        portal, timeoutSeconds, true, false, [this](const QUrl &url) { page = url; }, &cancellation);
  }
  QString item(const char *name) const { return QUrlQuery(page).queryItemValue(QLatin1String(name), QUrl::FullyDecoded); }
  // The redirect address is itself a percent-encoded query value, so it is decoded first and then
  // parsed as a URL. If it is missing, QUrl::port() gives -1, which turns into 65535 here.
  quint16 port() const { return QUrl(item("redirect_uri")).port(); }

  // Sends `bytes` as a browser would and returns what came back once the listener closed.
  QByteArray browse(const QByteArray &bytes) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port());
    EXPECT_TRUE(spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 2s));
    socket.write(bytes);
    QByteArray answer;
    // The answer ends when the listener closes, not at a length, so bytes are gathered on each
    // turn and once more after the loop for data that came with the close. The wait's result is
    // ignored: a connection still open after 2 s returns whatever has arrived.
    spinUntil(
        [&] {
          answer += socket.readAll();
          return socket.state() == QAbstractSocket::UnconnectedState;
        },
        2s);
    return answer + socket.readAll();
  }
  // The query goes out as written, so callers must percent-encode it themselves; "%20" reaches the
  // listener as an escape, not as a blank.
  QByteArray callback(const QString &query) { return browse("GET /?" + query.toUtf8() + " HTTP/1.1\r\nHost: x\r\n\r\n"); }

  VelkCreditsCancellation cancellation;
  QUrl page;
};

// Compares the whole response, headers included, with a page built without a detail text. A page
// that carries the portal's own words needs a contains() check instead.
bool isPage(const QByteArray &answer, VelkLoopbackPages::Page which) {
  return answer == VelkLoopbackPages::page(which, VelkLanguage::en);
}

} // namespace

TEST(CreditsPKCE, rfc7636Vector) {
  const unsigned char octets[] = {116, 24,  223, 180, 151, 153, 224, 37,  79, 250, 96, 125, 216, 173, 187, 186,
                                  22,  212, 37,  77,  105, 214, 191, 240, 91, 88,  5,  88,  83,  132, 141, 121};
  // 32 octets are 256 bits, and at 6 bits a character that makes 43 characters once the padding is
  // left off.
  const QString verifier = VelkPKCECrypto::base64URL(QByteArrayView(octets, sizeof octets));
  EXPECT_EQ(verifier, QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"));
  // The hash is taken over the verifier's text, not over the 32 octets behind it.
  EXPECT_EQ(VelkPKCECrypto::sha256Base64URL(verifier), QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
  // A random source that reports failure must give no value at all, rather than a string made from
  // bytes it never filled.
  EXPECT_FALSE(VelkPKCECrypto::randomBase64URL(16, [](std::span<unsigned char>) { return false; }));
}

TEST(CreditsPages, escapingAndLength) {
  const QByteArray success = VelkLoopbackPages::page(VelkLoopbackPages::Page::success, VelkLanguage::en);
  const qsizetype split = success.indexOf("\r\n\r\n");
  // The body starts after the four bytes of the blank line. Content-Length counts bytes, and the
  // check mark in the title alone takes three, so a count of characters would come out too small.
  const QByteArray body = success.mid(split + 4);
  EXPECT_TRUE(success.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"));
  EXPECT_TRUE(success.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
  EXPECT_TRUE(body.contains("<title>\xE2\x9C\x93 Quorvane Account Connected</title>"));
  const QByteArray declined = VelkLoopbackPages::page(VelkLoopbackPages::Page::connectionDeclined, VelkLanguage::tr,
                                                      QStringLiteral("a&<b>\"'"));
  EXPECT_TRUE(declined.startsWith("HTTP/1.1 400 Bad Request\r\n"));
  EXPECT_TRUE(declined.contains("Bağlantı reddedildi"));
  // The portal's words as text: the four markup characters escaped, the apostrophe as it is.
  EXPECT_TRUE(declined.contains(">a&amp;&lt;b&gt;&quot;'</p>")) << declined.toStdString();
}

TEST_F(BrowserSignIn, connectsThroughTheLoopbackCallback) {
  auto task = start();
  ASSERT_TRUE(page.isValid());
  // The portal address ends in a slash, and the path must be joined to it without doubling that
  // slash.
  EXPECT_EQ(page.toString(QUrl::RemoveQuery), QStringLiteral("https://portal.example/baglan"));
  EXPECT_EQ(opened, QList<QUrl>{page});
  EXPECT_EQ(item("code_challenge_method"), QStringLiteral("S256"));
  // 22 characters is the unpadded length of 16 bytes (128 / 6, rounded up); the 43 of the
  // challenge belong to a 32-byte SHA-256 digest.
  EXPECT_EQ(item("state").size(), 22);
  EXPECT_EQ(item("code_challenge").size(), 43);
  EXPECT_EQ(item("client"), VelkCreditsAccountManager::currentAppHeader());
  EXPECT_EQ(item("redirect_uri"), QStringLiteral("http://127.0.0.1:") + QString::number(port()));

  // Stray requests are answered and the wait goes on.
  EXPECT_EQ(browse("GET /favicon.ico HTTP/1.1\r\n\r\n"), VelkLoopbackPages::noContent());
  EXPECT_EQ(browse("GET /robots.txt?x HTTP/1.1\r\n\r\n"), VelkLoopbackPages::noContent());
  // The state is judged before anything else: absent, blank or wrong, it gives the same page, even
  // when the query reports an error. Only a request with the right state gets as far as the check
  // for a code, and without one the wait still goes on.
  EXPECT_TRUE(isPage(callback(QStringLiteral("code=c")), VelkLoopbackPages::Page::verificationFailed));
  EXPECT_TRUE(isPage(callback(QStringLiteral("code=c&state=%20")), VelkLoopbackPages::Page::verificationFailed));
  EXPECT_TRUE(isPage(callback(QStringLiteral("code=c&state=wrong")), VelkLoopbackPages::Page::verificationFailed));
  EXPECT_TRUE(isPage(callback(QStringLiteral("error=access_denied")), VelkLoopbackPages::Page::verificationFailed));
  EXPECT_TRUE(isPage(callback(QStringLiteral("state=") + item("state")), VelkLoopbackPages::Page::missingCode));
  EXPECT_EQ(browse("GET\r\n\r\n"), QByteArray()) << "no target: dropped without an answer";
  // A head of more than 8 KiB without a line end is cut; its target still counts.
  EXPECT_EQ(browse("GET /favicon.ico " + QByteArray(9000, 'x')), VelkLoopbackPages::noContent());
  // A connection that sends nothing is dropped after its time-out, without an answer.
  EXPECT_EQ(browse(QByteArray()), QByteArray());

  // The real callback: the last "code" wins, the state may carry blanks.
  const QByteArray answer = callback(QStringLiteral("code=old&code=%20abc%20&state=%20") + item("state"));
  auto token = runTask(std::move(task));
  ASSERT_TRUE(token.ok()) << token.failure().description().toStdString();
  EXPECT_EQ(token.value(), QStringLiteral("browser-token"));
  EXPECT_TRUE(isPage(answer, VelkLoopbackPages::Page::success));
  EXPECT_EQ(manager->savedToken(), QStringLiteral("browser-token"));
  const QJsonObject redeem = gateway.requests().back().json();
  EXPECT_EQ(redeem.value(QStringLiteral("code")).toString(), QStringLiteral("abc"));
  // Hashing the verifier sent to the gateway must give the challenge sent to the portal, which
  // shows that both belong to one pair.
  EXPECT_EQ(VelkPKCECrypto::sha256Base64URL(redeem.value(QStringLiteral("code_verifier")).toString()), item("code_challenge"));
}

TEST_F(BrowserSignIn, portalErrorsWithTheRightState) {
  auto task = start();
  // With the right state an error is final. As no description comes with it, the error code itself
  // becomes the failure text.
  const QByteArray answer = callback(QStringLiteral("error=access_denied&state=") + item("state"));
  auto result = runTask(std::move(task));
  EXPECT_TRUE(answer.contains("access_denied"));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.failure().description(), QStringLiteral("access_denied"));

  auto second = start();
  // An error_description that is present but empty still replaces the error code, so the failure
  // text is empty and not "x".
  const QByteArray described = callback(QStringLiteral("error=x&error_description=&state=") + item("state"));
  auto withDescription = runTask(std::move(second));
  EXPECT_EQ(withDescription.failure().description(), QString());
  EXPECT_TRUE(described.contains("Connection declined"));
}

TEST_F(BrowserSignIn, refusedCodesAndUnsavableTokensNeverShowConnected) {
  gateway.answer("/v1/connect/token", FakeGateway::json(400, "expired code"));
  auto task = start();
  const QByteArray refused = callback(QStringLiteral("code=c&state=") + item("state"));
  auto result = runTask(std::move(task));
  EXPECT_TRUE(isPage(refused, VelkLoopbackPages::Page::redeemFailure));
  EXPECT_EQ(result.failure().description(), QStringLiteral("HTTP 400: expired code"));

  gateway.answer("/v1/connect/token", FakeGateway::json(200, R"({"access_token":"t"})"));
  // The gateway grants this token but it cannot be stored, which must count as a failed sign-in.
  // The browser's page therefore has to wait for the save as well as for the redeeming.
  lockFolder(folder.path());
  auto unsaved = start();
  const QByteArray answer = callback(QStringLiteral("code=c&state=") + item("state"));
  EXPECT_FALSE(runTask(std::move(unsaved)).ok());
  EXPECT_TRUE(isPage(answer, VelkLoopbackPages::Page::redeemFailure));
  EXPECT_FALSE(manager->savedToken());
  // The checks above are EXPECT and not ASSERT, so the folder is unlocked before teardown even
  // when one of them fails.
  unlockFolder(folder.path());
}

TEST_F(BrowserSignIn, cancellationTimeoutAndSetUpFailures) {
  auto task = start();
  const quint16 listening = port();
  cancellation.cancel();
  auto cancelled = runTask(std::move(task));
  ASSERT_FALSE(cancelled.ok());
  EXPECT_TRUE(cancelled.failure().is(Code::signInCancelled));
  // Listening on the same port works only if the cancelled sign-in has closed its own listener.
  QTcpServer reuse;
  EXPECT_TRUE(reuse.listen(QHostAddress::LocalHost, listening)) << "the port is free again";

  manager->setRandomSource([](std::span<unsigned char>) { return false; });
  auto noRandom = runTask(start());
  ASSERT_FALSE(noRandom.ok());
  EXPECT_TRUE(noRandom.failure().is(Code::signInFailed));
  manager->setRandomSource({});

  // The fixture's cancellation was already used up above, so this attempt needs its own to show
  // that the plain http portal is what ends it.
  VelkCreditsCancellation fresh;
  auto plain = runTask(manager->startOneClickSignIn(QStringLiteral("http://portal.example"), 30, false, false, {}, &fresh));
  EXPECT_TRUE(plain.failure().is(Code::invalidGatewayURL));
}

TEST_F(BrowserSignIn, storeReplacesARunningSignInQuietly) {
  store->setBrowserSignInTimeoutSeconds(30);
  store->startOneClickSignIn();
  ASSERT_TRUE(store->pendingConnectURL());
  // Copied, because the store's pending address changes when the second sign-in takes over.
  const QUrl first = *store->pendingConnectURL();
  store->startOneClickSignIn();
  ASSERT_TRUE(spinUntil([&] { return store->pendingConnectURL() && *store->pendingConnectURL() != first; }));
  // The condition never holds, so this simply runs for 50 ms and gives the replaced sign-in time
  // to end. Without it a late error could appear after the checks below had passed.
  spinUntil([] { return false; }, 50ms);
  EXPECT_TRUE(store->isSigningIn());
  EXPECT_FALSE(store->lastError());
  // The store opened this page, not start(), so `page` is set by hand; port and state must be
  // those of the second sign-in.
  page = *store->pendingConnectURL();
  answerProfile(R"({"available_micros":5})");
  const QByteArray answer = callback(QStringLiteral("code=c&state=") + item("state"));
  ASSERT_TRUE(spinUntil([&] { return !store->isSigningIn(); }));
  EXPECT_TRUE(isPage(answer, VelkLoopbackPages::Page::success));
  EXPECT_TRUE(store->isSignedIn());
  EXPECT_FALSE(store->pendingConnectURL());
  EXPECT_FALSE(store->lastError());
}
