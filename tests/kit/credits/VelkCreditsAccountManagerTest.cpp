// SPDX-License-Identifier: LicenseRef-Proprietary
#include "FakeGatewaySupport.h"

#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAppIdentity.h"
#include "kit/foundation/VelkAppVersion.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Code = VelkCreditsError::Code;
using namespace std::chrono_literals;

// Runs the account manager against a fake gateway on this machine and checks both sides of the
// exchange: what each call sends and how the answer is turned into a value or an error. A test
// sets answers by exact request target, drives the call with runTask, then looks at the result,
// the recorded requests and the saved token. A fresh temporary folder backs each test, so a test
// starts signed out until signIn saves a token. The app name provider is global and has to be
// cleared at the end.
class CreditsManager : public testing::Test {
protected:
  void SetUp() override {
    network.setProxy(QNetworkProxy::NoProxy);
    VelkCreditsAppIdentity::setNameProvider([] { return QStringLiteral("VelkUDF"); });
    manager = std::make_unique<VelkCreditsAccountManager>(folder.path(), std::nullopt, gateway.address(), &network);
  }
  void TearDown() override { VelkCreditsAppIdentity::setNameProvider({}); }

  void signIn() { ASSERT_TRUE(manager->saveToken(QStringLiteral("tok"))); }
  const FakeGateway::Request &lastRequest() const { return gateway.requests().back(); }

  QTemporaryDir folder;
  FakeGateway gateway;
  QNetworkAccessManager network;
  std::unique_ptr<VelkCreditsAccountManager> manager;
};

// The null check comes before the code is read, because a failure may also be a decode or
// transport error, for which there is no credits error. A failed ASSERT leaves this helper only;
// the calling test goes on.
template <typename T> void expectError(const VelkCreditsResult<T> &result, Code code) {
  ASSERT_FALSE(result.ok());
  ASSERT_NE(result.failure().creditsError(), nullptr) << result.failure().description().toStdString();
  EXPECT_EQ(result.failure().creditsError()->code(), code);
}

template <typename T> void expectServerError(const VelkCreditsResult<T> &result, int status, const QString &message) {
  expectError(result, Code::serverError);
  // Needed because expectError may have returned early on a null credits error without stopping
  // this function.
  if (const VelkCreditsError *error = result.failure().creditsError()) {
    EXPECT_EQ(error->status(), status);
    EXPECT_EQ(error->message(), message);
  }
}

const QByteArray profileJson = R"({"email":"a@b.c","available_micros":5000})";
const QByteArray modelsJson = R"({"credit_unit_micros":1000,"providers":[],"aliases":["x"]})";

} // namespace

// Takes one signed-in session through five kinds of request and then compares all of them at once
// with a table, so the order of the calls above must match the order of the table.
TEST_F(CreditsManager, signedInRequestsCarryTokenAndAppHeader) {
  signIn();
  gateway.answer("/v1/me", FakeGateway::json(200, profileJson));
  gateway.answer("/v1/ai/models", FakeGateway::json(200, modelsJson));
  gateway.answer("/v1/app-budgets", FakeGateway::json(200, R"({"app":"VelkUDF","daily_limit_credits":5})"));
  // The fake gateway matches the raw target, so this entry also pins the encoding: "  Velk UDF/x "
  // is trimmed, the space becomes %20 and the slash %2F, which keeps the name a single path
  // segment.
  gateway.answer("/v1/app-budgets/Velk%20UDF%2Fx", FakeGateway::json(204, ""));
  gateway.answer("/v1/logout", FakeGateway::json(200, "{}"));

  auto profile = runTask(manager->fetchProfile());
  ASSERT_TRUE(profile.ok());
  EXPECT_EQ(profile.value().email, QStringLiteral("a@b.c"));
  EXPECT_TRUE(runTask(manager->fetchAvailableAIProviders()).ok());
  // The monthly cap of 0 goes out as null, checked further down. The gateway's answer here is the
  // bare record, not one wrapped in app_budget.
  auto budget = runTask(manager->saveAppBudget(QStringLiteral(" VelkUDF "), 5, 0, std::nullopt));
  ASSERT_TRUE(budget.ok());
  EXPECT_EQ(budget.value()->dailyLimitCredits, 5);
  EXPECT_TRUE(runTask(manager->deleteAppBudget(QStringLiteral("  Velk UDF/x "))).ok());
  runTask(manager->signOut());

  const QList<FakeGateway::Request> &seen = gateway.requests();
  // Has to stop the test on a mismatch, as the loop below uses the same index for both lists.
  ASSERT_EQ(seen.size(), 5);
  const QList<std::pair<QByteArray, QByteArray>> expected{{"GET", "/v1/me"},
                                                          {"GET", "/v1/ai/models"},
                                                          {"PUT", "/v1/app-budgets"},
                                                          {"DELETE", "/v1/app-budgets/Velk%20UDF%2Fx"},
                                                          {"POST", "/v1/logout"}};
  for (qsizetype i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].method, expected[i].first);
    EXPECT_EQ(seen[i].target, expected[i].second);
    EXPECT_EQ(seen[i].header("authorization"), "Bearer tok");
    EXPECT_EQ(seen[i].header("x-zarnow-app"),
              "VelkUDF/" + QByteArray(VelkAppVersion::current().shortVersion.toUtf8()) + " Linux");
  }
  const QJsonObject body = seen[2].json();
  EXPECT_EQ(seen[2].header("content-type"), "application/json");
  // App and both caps make three: a cap without a value is still sent, as null, while a threshold
  // of nullopt is left out altogether.
  EXPECT_EQ(body.size(), 3);
  EXPECT_EQ(body.value(QStringLiteral("app")).toString(), QStringLiteral("VelkUDF"));
  EXPECT_EQ(body.value(QStringLiteral("daily_limit_credits")).toDouble(), 5);
  EXPECT_TRUE(body.value(QStringLiteral("monthly_limit_credits")).isNull());
  EXPECT_FALSE(manager->savedToken()) << "sign-out removes the local token";
}

TEST_F(CreditsManager, budgetBodyThresholdAndNonFiniteCaps) {
  signIn();
  gateway.answer("/v1/app-budgets", FakeGateway::json(200, R"({"app_budget":{"app":"A","exceeded":true}})"));
  // JSON has no infinity, so the daily cap must go out as null. With the threshold given, the body
  // grows to four members.
  auto answer = runTask(manager->saveAppBudget(QStringLiteral("A"), std::numeric_limits<double>::infinity(), 3, 5));
  ASSERT_TRUE(answer.ok());
  EXPECT_TRUE(answer.value()->exceeded) << "the record wrapped in app_budget is taken";
  QJsonObject body = lastRequest().json();
  EXPECT_EQ(body.size(), 4);
  EXPECT_TRUE(body.value(QStringLiteral("daily_limit_credits")).isNull());
  EXPECT_EQ(body.value(QStringLiteral("low_balance_threshold_credits")).toDouble(), 5);

  gateway.answer("/v1/app-budgets", FakeGateway::json(200, R"({"other":1})"));
  // A threshold of 0 is not the same as none: the member is sent with null, whereas nullopt omits
  // it.
  answer = runTask(manager->saveAppBudget(QStringLiteral("A"), std::nullopt, std::nullopt, 0));
  ASSERT_TRUE(answer.ok());
  EXPECT_FALSE(answer.value().has_value()) << "an answer without a record is no error";
  EXPECT_TRUE(lastRequest().json().value(QStringLiteral("low_balance_threshold_credits")).isNull());

  // Names that are blank after trimming are turned down before anything is sent. The error looks
  // like a 400 from the gateway, so the request count is what tells the two apart.
  const qsizetype sent = gateway.requests().size();
  expectServerError(runTask(manager->saveAppBudget(QStringLiteral("  "), 1, 1, std::nullopt)), 400,
                    QStringLiteral("Missing app identifier."));
  expectServerError(runTask(manager->deleteAppBudget(QStringLiteral("\n"))), 400, QStringLiteral("Missing app identifier."));
  EXPECT_EQ(gateway.requests().size(), sent);
}

// A 401 has a code of its own whichever call meets it. Other failing statuses become a server
// error that carries the status and the body as its message.
TEST_F(CreditsManager, statusMapping) {
  signIn();
  gateway.answer("/v1/me", FakeGateway::json(401, "expired"));
  expectError(runTask(manager->fetchProfile()), Code::unauthorized);
  gateway.answer("/v1/me", FakeGateway::json(402, "no credits"));
  expectServerError(runTask(manager->fetchProfile()), 402, QStringLiteral("no credits"));
  // These bytes are not valid UTF-8, so the message stays empty while the status is still
  // reported.
  gateway.answer("/v1/me", FakeGateway::json(500, "\xff\xfe"));
  expectServerError(runTask(manager->fetchProfile()), 500, QString());
  // The status is fine but the amount is text where a number is expected. That is reported as a
  // decode error, not as a credits error.
  gateway.answer("/v1/me", FakeGateway::json(200, R"({"balance_micros":"1"})"));
  auto decodeFailure = runTask(manager->fetchProfile());
  ASSERT_FALSE(decodeFailure.ok());
  EXPECT_NE(decodeFailure.failure().decodeError(), nullptr);
  gateway.answer("/v1/ai/models", FakeGateway::json(401, ""));
  expectError(runTask(manager->fetchAvailableAIProviders()), Code::unauthorized);
  gateway.answer("/v1/app-budgets/A", FakeGateway::json(401, ""));
  expectError(runTask(manager->deleteAppBudget(QStringLiteral("A"))), Code::unauthorized);
}

TEST_F(CreditsManager, tokenOverrideAndMissingToken) {
  // Nothing has been saved in this test, so each of these calls has to fail before it reaches the
  // network.
  expectError(runTask(manager->fetchProfile()), Code::notSignedIn);
  expectError(runTask(manager->fetchAvailableAIProviders()), Code::notSignedIn);
  expectError(runTask(manager->saveAppBudget(QStringLiteral("A"), 1, 1, std::nullopt)), Code::notSignedIn);
  EXPECT_TRUE(gateway.requests().isEmpty());
  runTask(manager->signOut());
  EXPECT_TRUE(gateway.requests().isEmpty()) << "no token, no logout request";

  gateway.answer("/v1/me", FakeGateway::json(200, "{}"));
  // A token passed by the caller takes the place of the saved one, so the request goes out
  // although nobody has signed in.
  ASSERT_TRUE(runTask(manager->fetchProfile(QString())).ok());
  EXPECT_EQ(lastRequest().header("authorization"), "Bearer");
}

TEST_F(CreditsManager, deviceRequests) {
  gateway.answer("/v1/device/code", FakeGateway::json(200, R"({"device_code":"D","user_code":"U",
      "verification_uri":"https://p/d","verification_uri_complete":"https://p/d?u=U","expires_in":600,"interval":5})"));
  // Signing in comes before there is a token, so this request carries neither the authorization
  // nor the app header. The client name is the given name with " Linux" added.
  auto start = runTask(manager->startDeviceSignIn(QStringLiteral("VelkUDF")));
  ASSERT_TRUE(start.ok());
  EXPECT_EQ(start.value().deviceCode, QStringLiteral("D"));
  EXPECT_EQ(lastRequest().json(), (QJsonObject{{QStringLiteral("client"), QStringLiteral("VelkUDF Linux")}}));
  EXPECT_FALSE(lastRequest().hasHeader("authorization"));
  EXPECT_FALSE(lastRequest().hasHeader("x-zarnow-app"));

  struct Case {
    int status;
    QByteArray body;
    std::optional<VelkDevicePollResult::Kind> kind;
  };
  using Kind = VelkDevicePollResult::Kind;
  // The error word in the body decides, not the status: authorization_pending means pending under
  // 400 and under 200 alike. Two words, expired_token and invalid_grant, both end as expired, and
  // an unknown word is a server error with the whole body as its message.
  const QList<Case> cases{{400, R"({"error":"authorization_pending"})", Kind::pending},
                          {400, R"({"error":"slow_down"})", Kind::slowDown},
                          {403, R"({"error":"access_denied"})", Kind::denied},
                          {400, R"({"error":"expired_token"})", Kind::expired},
                          {400, R"({"error":"invalid_grant"})", Kind::expired},
                          {200, R"({"error":"authorization_pending"})", Kind::pending},
                          {400, R"({"error":"strange"})", std::nullopt}};
  // Each answer replaces the one before for the same target, so one path can serve all the cases
  // in turn.
  for (const Case &c : cases) {
    gateway.answer("/v1/device/token", FakeGateway::json(c.status, c.body));
    auto poll = runTask(manager->pollDeviceSignIn(QStringLiteral("D")));
    if (c.kind) {
      ASSERT_TRUE(poll.ok()) << c.body.constData();
      EXPECT_EQ(poll.value().kind, *c.kind) << c.body.constData();
    } else {
      expectServerError(poll, c.status, QString::fromUtf8(c.body));
    }
  }
  EXPECT_EQ(lastRequest().json(), (QJsonObject{{QStringLiteral("device_code"), QStringLiteral("D")}}));

  gateway.answer("/v1/device/token", FakeGateway::json(200, R"({"access_token":"secret-part","token_type":""})"));
  auto approved = runTask(manager->pollDeviceSignIn(QStringLiteral("D")));
  ASSERT_TRUE(approved.ok());
  EXPECT_EQ(approved.value(), VelkDevicePollResult::approved(QStringLiteral("secret-part")));
  // The poll itself saves the token; the caller has no second step to take.
  EXPECT_EQ(manager->savedToken(), QStringLiteral("secret-part"));
}

TEST_F(CreditsManager, answersWithoutTokenNeverEchoTheBody) {
  // A success answer with an unusable access token but another secret beside it. It has to fail,
  // and the error text, which may end up on screen, must not quote the body.
  const QByteArray body = R"({"access_token":"","refresh_token":"r-secret"})";
  gateway.answer("/v1/device/token", FakeGateway::json(200, body));
  auto poll = runTask(manager->pollDeviceSignIn(QStringLiteral("D")));
  expectError(poll, Code::serverError);
  EXPECT_EQ(poll.failure().creditsError()->status(), 200);
  EXPECT_FALSE(poll.failure().description().contains(QStringLiteral("r-secret")));

  // Status 201 is read as a success too, so the missing token is what makes this call fail.
  gateway.answer("/v1/connect/token", FakeGateway::json(201, body));
  auto redeem = runTask(manager->redeemConnectCode(QStringLiteral("c"), QStringLiteral("v")));
  expectError(redeem, Code::serverError);
  EXPECT_FALSE(redeem.failure().description().contains(QStringLiteral("r-secret")));
  EXPECT_FALSE(manager->savedToken());

  // A refusal does pass its body on as the message; holding it back is for success answers, which
  // can contain tokens.
  gateway.answer("/v1/connect/token", FakeGateway::json(400, R"({"error":"invalid_grant"})"));
  expectServerError(runTask(manager->redeemConnectCode(QStringLiteral("c"), QStringLiteral("v"))), 400,
                    QStringLiteral(R"({"error":"invalid_grant"})"));
  EXPECT_EQ(lastRequest().json(),
            (QJsonObject{{QStringLiteral("code"), QStringLiteral("c")}, {QStringLiteral("code_verifier"), QStringLiteral("v")}}));
}

TEST_F(CreditsManager, timeoutsAndRefusedConnections) {
  signIn();
  // All four limits are cut to 50 ms, so the silent gateway below ends the call quickly, well
  // inside the ten seconds runTask allows.
  manager->setTimeouts({50ms, 50ms, 50ms, 50ms});
  gateway.answer("/v1/me", FakeGateway::Reply{200, {}, {}, true});
  auto late = runTask(manager->fetchProfile());
  ASSERT_FALSE(late.ok());
  EXPECT_NE(late.failure().transportError(), nullptr);

  // A gateway that refuses the connection: sign-out still removes the local token.
  QTcpServer closed;
  // Port 0 lets the system pick a free port. Closing the server again leaves an address where
  // nothing listens, so the connection is refused at once instead of timing out.
  closed.listen(QHostAddress::LocalHost, 0);
  const QString refused = QStringLiteral("http://127.0.0.1:") + QString::number(closed.serverPort());
  closed.close();
  // Uses the same folder but another gateway address, so its token sits under a key of its own
  // beside the "tok" saved above.
  VelkCreditsAccountManager offline(folder.path(), std::nullopt, refused, &network);
  ASSERT_TRUE(offline.saveToken(QStringLiteral("t2")));
  runTask(offline.signOut());
  EXPECT_FALSE(offline.savedToken());
}

TEST_F(CreditsManager, onlySecureOrLoopbackGateways) {
  // The ftp address points at this machine, which shows that loopback alone is not enough: the
  // scheme has to fit as well.
  for (const QString &address : {QStringLiteral("http://example.invalid"), QStringLiteral("ftp://127.0.0.1"),
                                 QStringLiteral("not a url"), QStringLiteral("file:///etc")}) {
    VelkCreditsAccountManager other(folder.path(), std::nullopt, address, &network);
    // The token is handed in so that the call cannot stop earlier with notSignedIn, which would
    // hide the address check.
    expectError(runTask(other.fetchProfile(QStringLiteral("t"))), Code::invalidGatewayURL);
  }
  EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(CreditsManager, credentialsDoNotFollowRedirectsToAnotherOrigin) {
  // A second server on this machine has another port and is therefore another origin. It would
  // answer the profile request properly, so a followed redirect would show up as a success and as
  // a recorded request.
  FakeGateway elsewhere;
  elsewhere.answer("/v1/me", FakeGateway::json(200, "{}"));
  gateway.answer("/v1/me", FakeGateway::Reply{302, {}, {{"Location", elsewhere.address().toUtf8() + "/v1/me"}}, false});
  signIn();
  auto result = runTask(manager->fetchProfile());
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(elsewhere.requests().isEmpty());

  gateway.answer("/v1/old", FakeGateway::Reply{});
  // A relative Location resolves against the gateway itself, so the origin stays the same and the
  // token may go along to the new path.
  gateway.answer("/v1/me", FakeGateway::Reply{307, {}, {{"Location", "/v1/profile"}}, false});
  gateway.answer("/v1/profile", FakeGateway::json(200, profileJson));
  result = runTask(manager->fetchProfile());
  ASSERT_TRUE(result.ok()) << "a redirect on the same origin is followed";
  EXPECT_EQ(lastRequest().header("authorization"), "Bearer tok");
}
