// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StoreSupport.h"

#include "kit/credits/VelkCreditsCancellation.h"

#include <QSettings>

namespace {

// Each arg() call fills the lowest marker still left, so a `complete` containing "%2" would itself
// be filled by the next call.
QByteArray startJson(int expiresIn, int interval, const char *complete = "https://portal.example/d?u=U") {
  return QStringLiteral(R"({"device_code":"D","user_code":"U","verification_uri":"https://portal.example/d",
      "verification_uri_complete":"%1","expires_in":%2,"interval":%3})")
      .arg(QString::fromUtf8(complete))
      .arg(expiresIn)
      .arg(interval)
      .toUtf8();
}

// Runs device sign-ins through the store, against scripted gateway answers and a test clock that
// records each requested wait in `sleptSeconds`. A test sets the start answer and the poll answers
// first, starts the sign-in, then uses finish() to let it end before looking at the store.
class DeviceSignIn : public CreditsStoreTest {
protected:
  void SetUp() override {
    CreditsStoreTest::SetUp();
    QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("en"));
  }
  void TearDown() override {
    QSettings().remove(VelkLanguage::defaultsKey());
    CreditsStoreTest::TearDown();
  }
  // Answers the polls in turn; the last answer repeats.
  void answerPolls(QList<FakeGateway::Reply> replies) {
    // The index lives in the handler, so each call to answerPolls() starts again at the first
    // reply. With two replies the polls get 0, 1, 1 and so on; an empty list would give index -1,
    // so at least one reply is needed.
    gateway.setHandler([replies, index = qsizetype(0)](const FakeGateway::Request &request) mutable {
      if (request.target != "/v1/device/token") {
        return FakeGateway::Reply{404, {}, {}, false};
      }
      return replies.at(std::min(index++, replies.size() - 1));
    });
  }
  bool finish() {
    // Signing in ends on success and failure alike, so callers still have to look at lastError()
    // or isSignedIn().
    return spinUntil([this] { return !store->isSigningIn(); });
  }
  // Counts from the start of the test, across every sign-in it ran; compare with an earlier count
  // to judge a single one.
  qsizetype polls() const {
    return std::count_if(gateway.requests().begin(), gateway.requests().end(),
                         [](const FakeGateway::Request &r) { return r.target == "/v1/device/token"; });
  }
};

// Both replies have status 400, yet they keep the polling going: the "error" value decides, not
// the status.
const FakeGateway::Reply pending = FakeGateway::json(400, R"({"error":"authorization_pending"})");
const FakeGateway::Reply slowDown = FakeGateway::json(400, R"({"error":"slow_down"})");

} // namespace

TEST_F(DeviceSignIn, approvalWithSlowDownWaits) {
  gateway.answer("/v1/device/code", FakeGateway::json(200, startJson(600, 1)));
  QList<FakeGateway::Reply> replies(7, slowDown);
  replies.append(FakeGateway::json(200, R"({"access_token":"granted"})"));
  answerPolls(replies);
  answerProfile(R"({"available_micros":5})");
  bool clearedBeforeRefresh = false;
  // Looks at the store at the moment the refresh begins: the device code must be gone while the
  // sign-in still counts as running. The flag starts as false, so the test also fails if no
  // refresh takes place.
  QObject::connect(store.get(), &VelkCreditsAccountStore::isRefreshingChanged, store.get(), [&] {
    if (store->isRefreshing()) {
      clearedBeforeRefresh = !store->pendingDeviceSignIn() && store->isSigningIn();
    }
  });

  store->startDeviceSignIn();
  EXPECT_TRUE(store->isSigningIn());
  ASSERT_TRUE(finish());
  // The interval of 1 s is raised to 3 s, and each slow_down adds 3 s up to a ceiling of 20 s:
  // after 18 comes 20, not 21. Seven slow_down replies and the grant make eight waits.
  EXPECT_EQ(clock->sleptSeconds, (QList<qint64>{3, 6, 9, 12, 15, 18, 20, 20}));
  EXPECT_EQ(polls(), 8) << "each poll follows a wait";
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://portal.example/d?u=U"))});
  EXPECT_TRUE(clearedBeforeRefresh);
  EXPECT_TRUE(store->isSignedIn());
  EXPECT_FALSE(store->lastError());
  EXPECT_FALSE(store->pendingDeviceSignIn());
  EXPECT_EQ(manager->savedToken(), QStringLiteral("granted"));
}

TEST_F(DeviceSignIn, longIntervalShrinksOnSlowDownAndShortLifetimesLastAMinute) {
  // The lifetime of 30 s counts as 60 s. The interval of 25 s is kept for the first wait, but
  // slow_down then applies the 20 s ceiling, so it shrinks instead of growing. The unusable
  // complete address makes the store open the plain verification address.
  gateway.answer("/v1/device/code", FakeGateway::json(200, startJson(30, 25, "not a url")));
  answerPolls({slowDown, pending});
  store->startDeviceSignIn();
  ASSERT_TRUE(finish());
  // 25 s, then 20 s waits, the last one cut to the 15 s left of the minute after the start.
  EXPECT_EQ(clock->sleptSeconds, (QList<qint64>{25, 20, 15}));
  EXPECT_EQ(store->lastError(), QStringLiteral("Device approval code expired."));
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://portal.example/d"))});
  EXPECT_FALSE(store->pendingDeviceSignIn());
}

TEST_F(DeviceSignIn, intervalsPastTheCodesLifetimeWaitOnlyUntilItEnds) {
  // Past what a timer's int milliseconds hold: one would never fire, the other would wrap.
  for (const int interval : {2'147'484, 4'294'968}) {
    clock->sleptSeconds.clear();
    gateway.answer("/v1/device/code", FakeGateway::json(200, startJson(600, interval)));
    answerPolls({pending});
    store->startDeviceSignIn();
    ASSERT_TRUE(finish());
    EXPECT_EQ(clock->sleptSeconds, QList<qint64>{600}) << interval;
    EXPECT_EQ(store->lastError(), QStringLiteral("Device approval code expired."));
  }
}

TEST(CreditsSystemClock, aWaitPastTheTimersRangeNeitherEndsEarlyNorHangsOnCancel) {
  VelkCreditsSystemClock clock;
  VelkCreditsCancellation cancellation;
  std::optional<bool> ranOut;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a named
  // variable that outlives the task; a temporary would be gone after the first suspension.
  auto waiting = [&]() -> QCoro::Task<void> { ranOut = co_await clock.sleep(std::chrono::seconds(4'294'968), &cancellation); };
  QCoro::Task<void> task = waiting();
  // A wrapped interval would have run out after 0.7 s.
  EXPECT_FALSE(spinUntil([&] { return ranOut.has_value(); }, std::chrono::milliseconds(1500)));
  cancellation.cancel();
  EXPECT_TRUE(spinUntil([&] { return ranOut.has_value(); }));
  // An empty value means still waiting, true that the time ran out, and false that the wait was
  // cancelled.
  EXPECT_EQ(ranOut, false);
}

TEST_F(DeviceSignIn, endings) {
  struct Case {
    FakeGateway::Reply reply;
    QString error;
  };
  const QList<Case> cases{
      {FakeGateway::json(400, R"({"error":"access_denied"})"), QStringLiteral("Device connection was denied.")},
      {FakeGateway::json(400, R"({"error":"invalid_grant"})"), QStringLiteral("Device approval code expired.")},
      {FakeGateway::json(400, R"({"error":"odd"})"), QStringLiteral(R"(HTTP 400: {"error":"odd"})")},
  };
  gateway.answer("/v1/device/code", FakeGateway::json(200, startJson(600, 5)));
  for (const Case &c : cases) {
    // The pending reply comes first, so each ending is met by a sign-in that is already polling.
    answerPolls({pending, c.reply});
    store->startDeviceSignIn();
    ASSERT_TRUE(finish());
    EXPECT_EQ(store->lastError(), c.error);
    EXPECT_FALSE(store->pendingDeviceSignIn());
  }
  // A start answer without "interval" ends at once with the reader's text.
  gateway.answer("/v1/device/code", FakeGateway::json(200, R"({"device_code":"D","user_code":"U",
      "verification_uri":"https://p","verification_uri_complete":"https://p","expires_in":5})"));
  // The three cases above have already made polls, so only an unchanged count shows that this
  // sign-in made none.
  const qsizetype before = polls();
  store->startDeviceSignIn();
  ASSERT_TRUE(finish());
  EXPECT_TRUE(store->lastError()->contains(QStringLiteral("interval")));
  EXPECT_EQ(polls(), before);
}

TEST_F(DeviceSignIn, cancellingWhileWaitingLeavesNoError) {
  gateway.answer("/v1/device/code", FakeGateway::json(200, startJson(600, 5)));
  clock->hold = true;
  store->startDeviceSignIn();
  // Waits for a recorded sleep as well as the pending code, so that the cancel lands inside a
  // wait. The checks after it do not spin: the store must be cleared by the time the call returns.
  ASSERT_TRUE(spinUntil([this] { return store->pendingDeviceSignIn().has_value() && !clock->sleptSeconds.isEmpty(); }));
  store->cancelPendingSignIn();
  EXPECT_FALSE(store->isSigningIn());
  EXPECT_FALSE(store->pendingDeviceSignIn());
  EXPECT_FALSE(store->lastError());
  EXPECT_EQ(polls(), 0);
}

TEST_F(DeviceSignIn, aReplacedSignInLeavesTheNewOneAlone) {
  gateway.answer("/v1/device/code", FakeGateway::json(200, startJson(600, 5)));
  clock->hold = true;
  store->startDeviceSignIn();
  ASSERT_TRUE(spinUntil([this] { return !clock->sleptSeconds.isEmpty(); }));
  store->startDeviceSignIn(); // cancels the first, whose wait ends now
  // A second recorded wait shows that the new sign-in has got as far as its own polling loop.
  ASSERT_TRUE(spinUntil([this] { return clock->sleptSeconds.size() == 2; }));
  EXPECT_TRUE(store->isSigningIn()) << "the first sign-in's end did not clear the second";
  EXPECT_TRUE(store->pendingDeviceSignIn());
  EXPECT_FALSE(store->lastError());
  // The clock holds its waits, so the second sign-in would otherwise still be running at teardown.
  store->cancelPendingSignIn();
}
