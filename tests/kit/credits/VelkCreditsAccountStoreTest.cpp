// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StoreSupport.h"

#include "kit/credits/VelkCreditsEndpoints.h"

#include <QSettings>

#include <functional>

namespace {

// Drives the account store through the manager and the fake gateway and checks the state a screen
// would show: signed in or not, profile, providers, health, last error and sync time. Most tests
// save a token, set the profile answer, run a refresh and then read the store. Time moves only
// when a test moves the fake clock, so sync times can be compared exactly. Some tests start a task
// without waiting for it, to look at the store in mid-operation or to let two operations overlap.
// Stored settings outlive a test, so the language set for message checks is removed again.
const QByteArray healthyProfile = R"({"available_micros":5000000})";

} // namespace

TEST_F(CreditsStoreTest, newStoreIsDisconnected) {
  EXPECT_FALSE(store->isSignedIn());
  EXPECT_FALSE(store->profile());
  EXPECT_TRUE(store->activeAIProviders().isEmpty());
  EXPECT_FALSE(store->isRefreshing() || store->isSigningIn() || store->isSavingBudget());
  EXPECT_FALSE(store->lastSyncedAt());
  EXPECT_EQ(store->healthStatus(), VelkCreditsHealthStatus::disconnected);
}

TEST_F(CreditsStoreTest, refreshWithoutTokenAndStaleness) {
  // Without a token a refresh sends nothing, yet it counts as a sync and sets the time. That is
  // why the refreshIfStale below finds the data fresh.
  runTask(store->refresh());
  EXPECT_EQ(store->lastSyncedAt(), clock->time);
  EXPECT_FALSE(store->isSignedIn());
  runTask(store->refreshIfStale(300));
  EXPECT_TRUE(gateway.requests().isEmpty());

  saveToken();
  answerProfile(healthyProfile);
  runTask(store->refreshIfStale(300));
  EXPECT_TRUE(store->isSignedIn()) << "a token while signed out refreshes within the age limit";
  const qsizetype count = gateway.requests().size();
  runTask(store->refreshIfStale(300));
  EXPECT_EQ(gateway.requests().size(), count);
  // Exactly 300 seconds is already stale: the limit itself counts as too old.
  clock->time = clock->time.addSecs(300);
  runTask(store->refreshIfStale(300));
  EXPECT_GT(gateway.requests().size(), count);
}

TEST_F(CreditsStoreTest, refreshOutcomes) {
  saveToken();
  answerProfile(healthyProfile);
  runTask(store->refresh());
  ASSERT_TRUE(store->isSignedIn());
  ASSERT_EQ(store->activeAIProviders().size(), 1);
  EXPECT_EQ(store->healthStatus(), VelkCreditsHealthStatus::healthy);

  // The model list fails: everything else stands.
  gateway.answer("/v1/ai/models", FakeGateway::json(500, "down"));
  clock->time = clock->time.addSecs(10);
  runTask(store->refresh());
  EXPECT_FALSE(store->lastError());
  EXPECT_EQ(store->activeAIProviders().size(), 1);
  EXPECT_EQ(store->lastSyncedAt(), clock->time);

  const QDateTime synced = *store->lastSyncedAt();
  gateway.answer("/v1/me", FakeGateway::json(401, ""));
  // Moving the clock on lets the check below tell a kept sync time from a new one. A refused token
  // signs the store out and drops the profile, but leaves the providers, the sync time and the
  // saved token.
  clock->time = clock->time.addSecs(10);
  runTask(store->refresh());
  EXPECT_FALSE(store->isSignedIn());
  EXPECT_FALSE(store->profile());
  EXPECT_TRUE(store->lastError());
  EXPECT_EQ(store->activeAIProviders().size(), 1);
  EXPECT_EQ(store->lastSyncedAt(), synced);
  EXPECT_TRUE(manager->savedToken()) << "the token stays";
}

TEST_F(CreditsStoreTest, secondRefreshReturnsAtOnce) {
  saveToken();
  // The gateway stays silent, so the first refresh hangs until the 300 ms limit, which leaves time
  // to start a second one beside it.
  gateway.answer("/v1/me", FakeGateway::Reply{200, {}, {}, true});
  manager->setTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(300),
                        std::chrono::milliseconds(300)});
  auto first = store->refresh();
  EXPECT_TRUE(store->isRefreshing());
  bool secondDone = false;
  // A QCoro task runs at once up to its first real wait, so if the inner refresh returns straight
  // away, done is already true before the event loop turns. Store and flag are parameters and not
  // captures, because the lambda object is gone after this statement while the coroutine may live
  // on.
  auto second = [](VelkCreditsAccountStore *s, bool &done) -> QCoro::Task<void> {
    co_await s->refresh();
    done = true;
  }(store.get(), secondDone);
  EXPECT_TRUE(secondDone);
  runTask(std::move(first));
  EXPECT_FALSE(store->isRefreshing());
  EXPECT_EQ(gateway.requests().size(), 1);
}

TEST_F(CreditsStoreTest, healthRules) {
  struct Case {
    const char *profile;
    VelkCreditsHealthStatus health;
  };
  using H = VelkCreditsHealthStatus;
  // The daily warning starts at 80 percent: 8 of 10 warns, 7.9 of 10 does not, and a limit of 0
  // means no limit, so 50 spent is healthy. Severity and app names are compared without regard to
  // case: "CriTical" is critical, and "velkudf" is this app. An exceeded budget of another app
  // does not matter, while a gateway warning of severity "info" still shows as a warning.
  const QList<Case> cases{
      {R"({"available_micros":0})", H::critical},
      {R"({"available_micros":5,"current_app_budget":{"app":"a","exceeded":true}})", H::critical},
      {R"({"available_micros":5,"budget_warnings":[{"kind":"k","severity":"CriTical","message":"m"}]})", H::critical},
      {R"({"available_micros":5,"current_app_budget":{"app":"a","daily_limit_credits":10,"spent_today_credits":8}})", H::warning},
      {R"({"available_micros":5,"current_app_budget":{"app":"a","daily_limit_credits":10,"spent_today_credits":7.9}})",
       H::healthy},
      {R"({"available_micros":5,"current_app_budget":{"app":"a","daily_limit_credits":0,"spent_today_credits":50}})", H::healthy},
      {R"({"available_micros":5,"current_app_budget":{"app":"a","monthly_ratio":0.95}})", H::warning},
      {R"({"available_micros":5,"current_app_budget":{"app":"a","near_limit":true}})", H::warning},
      {R"({"available_micros":5,"low_balance":true})", H::warning},
      {R"({"available_micros":5,"budget_warnings":[{"kind":"k","severity":"info","message":"m"}]})", H::warning},
      {R"({"available_micros":5,"app_budgets":[{"app":"velkudf","exceeded":true}]})", H::critical},
      {R"({"available_micros":5,"app_budgets":[{"app":"other","exceeded":true}]})", H::healthy},
  };
  saveToken();
  for (const Case &c : cases) {
    answerProfile(c.profile);
    runTask(store->refresh());
    EXPECT_EQ(store->healthStatus(), c.health) << c.profile;
    EXPECT_EQ(store->hasWarningOrAlert(), c.health == H::warning || c.health == H::critical) << c.profile;
  }
  // The name the gateway reports wins over the one from the name provider, which would be VelkUDF.
  answerProfile(R"({"current_app_budget":{"app":"FromGateway"}})");
  runTask(store->refresh());
  EXPECT_EQ(store->currentAppName(), QStringLiteral("FromGateway"));
}

TEST_F(CreditsStoreTest, liveBalance) {
  // NaN counts as no amount, so a call without any usable number must not create a profile or sign
  // the store in.
  store->applyLiveBillingBalance(std::nullopt, std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(store->profile());
  EXPECT_FALSE(store->isSignedIn());

  struct Case {
    std::optional<double> usd;
    std::optional<double> credits;
    qint64 micros;
    bool low;
  };
  // One dollar is 1,000,000 micros and one credit 1,000, so 1500 credits give 1,500,000. Dollars
  // win when both are given: 3.0 and 1 credit give 3,000,000. A negative amount ends at 0. The
  // balance is low below two dollars, and exactly 2.0 is not low.
  const QList<Case> cases{{1.5, std::nullopt, 1'500'000, true},
                          {2.0, std::nullopt, 2'000'000, false},
                          {std::nullopt, 1500, 1'500'000, true},
                          {3.0, 1, 3'000'000, false},
                          {-1, std::nullopt, 0, true}};
  for (const Case &c : cases) {
    // A new store for each case, because one that already has a profile would update it instead of
    // building one with the default portal address.
    VelkCreditsAccountStore fresh(manager, clock);
    fresh.applyLiveBillingBalance(c.usd, c.credits);
    ASSERT_TRUE(fresh.profile());
    EXPECT_EQ(fresh.profile()->availableMicros, c.micros);
    EXPECT_EQ(fresh.profile()->balanceMicros, c.micros);
    EXPECT_EQ(fresh.profile()->lowBalance, c.low);
    EXPECT_EQ(fresh.profile()->portalUrl, VelkCreditsEndpoints::defaultPortalURL());
    EXPECT_TRUE(fresh.isSignedIn());
    EXPECT_EQ(fresh.lastSyncedAt(), clock->time);
  }
  store->applyLiveBillingBalance(1.0, std::nullopt);
  // 2500 credits at 1,000 micros each replace the earlier dollar; nothing is added up.
  store->applyLiveBillingBalance(std::nullopt, 2500);
  EXPECT_EQ(store->profile()->availableMicros, 2'500'000) << "an existing profile is updated in its own unit";
}

TEST_F(CreditsStoreTest, budgetOperations) {
  saveToken();
  answerProfile(healthyProfile);
  gateway.answer("/v1/app-budgets", FakeGateway::json(200, "{}"));
  // A blank name falls back to the current app, so the request below names VelkUDF.
  EXPECT_TRUE(runTask(store->saveAppBudget(QStringLiteral("   "), 10, std::nullopt, std::nullopt)));
  // The refresh after the save adds requests of its own, so the PUT is searched for and not taken
  // from the end. The iterator is good only until the gateway records another request.
  const auto put = std::find_if(gateway.requests().begin(), gateway.requests().end(),
                                [](const FakeGateway::Request &r) { return r.method == "PUT"; });
  ASSERT_NE(put, gateway.requests().end());
  EXPECT_EQ(put->json().value(QStringLiteral("app")).toString(), QStringLiteral("VelkUDF"));
  EXPECT_TRUE(store->isSignedIn()) << "a saved budget refreshes";
  EXPECT_FALSE(store->isSavingBudget());

  gateway.answer("/v1/app-budgets/VelkUDF", FakeGateway::json(500, "nope"));
  // Without a name the current app is meant here too, which is why the failing answer is set for
  // the VelkUDF path.
  EXPECT_FALSE(runTask(store->deleteAppBudget(std::nullopt)));
  EXPECT_EQ(store->lastError(), QStringLiteral("HTTP 500: nope"));

  // A second change while one runs answers false and sends nothing.
  const qsizetype before = gateway.requests().size();
  // The task starts running here, so the saving flag is already up on the next line though the
  // event loop has not turned. The second call meets that flag.
  auto first = store->saveAppBudget(QStringLiteral("A"), 1, 1, std::nullopt);
  EXPECT_TRUE(store->isSavingBudget());
  EXPECT_FALSE(runTask(store->saveAppBudget(QStringLiteral("B"), 1, 1, std::nullopt)));
  runTask(std::move(first));
  // Counts from the requests seen before. The refresh after the first save also sends requests, so
  // only PUTs are counted.
  EXPECT_EQ(std::count_if(gateway.requests().begin() + before, gateway.requests().end(),
                          [](const FakeGateway::Request &r) { return r.method == "PUT"; }),
            1);
}

TEST_F(CreditsStoreTest, pastedTokens) {
  // The message is compared word for word, so the language has to be fixed.
  QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("en"));
  EXPECT_FALSE(runTask(store->saveManualToken(QStringLiteral(" \n\t "))));
  EXPECT_EQ(store->lastError(), QStringLiteral("Please paste a valid Quorvane token."));
  EXPECT_FALSE(manager->savedToken());

  gateway.answer("/v1/me", FakeGateway::json(401, ""));
  // The token is tried against the gateway, and the refusal makes the call answer false. The good
  // token after it shows that a failed paste does not block the next one.
  EXPECT_FALSE(runTask(store->saveManualToken(QStringLiteral(" bad "))));
  answerProfile(healthyProfile);
  EXPECT_TRUE(runTask(store->saveManualToken(QStringLiteral(" good\n"))));
  EXPECT_EQ(gateway.requests().back().header("authorization"), "Bearer good");
  QSettings().remove(VelkLanguage::defaultsKey());
}

TEST_F(CreditsStoreTest, aSignOutThatCannotRemoveTheTokenSaysSo) {
  saveToken();
  answerProfile(R"({"available_micros":5})");
  gateway.answer("/v1/logout", FakeGateway::json(200, "{}"));
  runTask(store->refresh());
  ASSERT_TRUE(store->isSignedIn());
  // Locked only after the refresh, so the token is on disk and the store signed in when the
  // removal fails. The logout answer is a success, which leaves the folder as the one cause of the
  // error.
  lockFolder(folder.path());
  QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("en"));
  runTask(store->signOut());
  QSettings().remove(VelkLanguage::defaultsKey());
  EXPECT_EQ(manager->savedToken(), QStringLiteral("tok"));
  EXPECT_TRUE(store->isSignedIn()) << "the token that stays keeps this computer signed in";
  ASSERT_TRUE(store->lastError());
  EXPECT_TRUE(store->lastError()->contains(QStringLiteral("still signed in"))) << store->lastError()->toStdString();
  // Entries of a read-only folder cannot be deleted, so the temporary folder could not be cleaned
  // up without this.
  unlockFolder(folder.path());
}

// Sign Out and another operation pressed before the gateway answered either: whichever answer
// comes first, what the user did last stands. A store that ended signed in without its token
// showed a balance that no request could renew.
TEST_F(CreditsStoreTest, operationsThatCrossASignOut) {
  using Operation = std::function<QCoro::Task<void>(VelkCreditsAccountStore &)>;
  // The wrappers give every operation the same type, Task<void>, though some store calls answer a
  // bool. They capture nothing and take the store as an argument, so a suspended task does not
  // depend on the lambda.
  const Operation signOut = [](VelkCreditsAccountStore &s) -> QCoro::Task<void> { co_await s.signOut(); };
  const Operation refresh = [](VelkCreditsAccountStore &s) -> QCoro::Task<void> { co_await s.refresh(); };
  // The gateway refuses the budget: an error that must not stay on the card of an account left.
  const Operation saveBudget = [](VelkCreditsAccountStore &s) -> QCoro::Task<void> {
    co_await s.saveAppBudget(QStringLiteral("VelkUDF"), 10, std::nullopt, std::nullopt);
  };
  const Operation pasteToken = [](VelkCreditsAccountStore &s) -> QCoro::Task<void> {
    co_await s.saveManualToken(QStringLiteral("yeni"));
  };
  struct Case {
    const char *name;
    Operation first;
    Operation second;
    std::optional<QString> token; // the token left, and so whether the store ends signed in
  };
  const QList<Case> cases{{"sign out, then refresh", signOut, refresh, std::nullopt},
                          {"refresh, then sign out", refresh, signOut, std::nullopt},
                          {"sign out, then a budget change", signOut, saveBudget, std::nullopt},
                          {"sign out, then a pasted token", signOut, pasteToken, QStringLiteral("yeni")}};
  answerProfile(healthyProfile);
  gateway.answer("/v1/logout", FakeGateway::json(200, "{}"));
  gateway.answer("/v1/app-budgets", FakeGateway::json(500, "nope"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The store is shared by all cases, and the one before may have left it signed out. Saving the
    // token and refreshing brings each case to the same start, before the gateway begins to hold
    // answers.
    saveToken();
    runTask(store->refresh());
    ASSERT_TRUE(store->isSignedIn());
    const qsizetype before = gateway.requests().size();
    gateway.hold();
    // Both operations run up to their first request as soon as they are called, so the order of
    // these two lines is the order in which the user pressed.
    QCoro::Task<void> first = c.first(*store);
    QCoro::Task<void> second = c.second(*store);
    // Waits until both requests have arrived, one for each operation, with neither answered.
    // Releasing earlier could let the first finish before the second is sent, and nothing would
    // cross.
    ASSERT_TRUE(spinUntil([&] { return gateway.requests().size() == before + 2; }));
    gateway.release();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(manager->savedToken(), c.token);
    // Token, signed-in state, profile and providers must agree: with "yeni" saved all are there,
    // after a plain sign-out none is.
    EXPECT_EQ(store->isSignedIn(), c.token.has_value());
    EXPECT_EQ(store->profile().has_value(), c.token.has_value());
    EXPECT_EQ(store->activeAIProviders().isEmpty(), !c.token.has_value());
    // An operation overtaken by the sign-out must still lower its busy flag, or the next one would
    // be turned away.
    EXPECT_FALSE(store->isRefreshing() || store->isSavingBudget());
    EXPECT_FALSE(store->lastError());
  }
}

TEST_F(CreditsStoreTest, signOutAndPortalPages) {
  saveToken();
  answerProfile(R"({"available_micros":5,"portal_url":"https://portal.example/"})");
  gateway.answer("/v1/logout", FakeGateway::json(200, "{}"));
  runTask(store->refresh());
  store->openTopUpPage(VelkLanguage::tr);
  store->openBudgetsPage(VelkLanguage::en);
  EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://portal.example/kredi")),
                                 QUrl(QStringLiteral("https://portal.example/en/usage"))}));
  // Moved on so that the sync time checked below can only come from the sign-out, not from the
  // refresh before it.
  clock->time = clock->time.addSecs(5);
  runTask(store->signOut());
  EXPECT_FALSE(store->isSignedIn() || store->profile() || store->lastError());
  EXPECT_TRUE(store->activeAIProviders().isEmpty());
  EXPECT_EQ(store->lastSyncedAt(), clock->time);
  EXPECT_FALSE(manager->savedToken());

  opened.clear();
  // With the profile gone, the portal address it carried is gone too, and the default portal is
  // used.
  store->openTopUpPage(VelkLanguage::tr);
  store->openTopUpPage(VelkLanguage::en);
  EXPECT_EQ(opened, (QList<QUrl>{QUrl(VelkCreditsEndpoints::defaultPortalURL() + QStringLiteral("/kredi")),
                                 QUrl(VelkCreditsEndpoints::defaultPortalURL() + QStringLiteral("/en/credits"))}));

  // A portal address from the gateway that is not https is never opened.
  saveToken();
  answerProfile(R"({"available_micros":5,"portal_url":"http://portal.example"})");
  runTask(store->refresh());
  opened.clear();
  // The request is dropped without falling back to the default portal, so nothing at all is
  // opened.
  store->openTopUpPage(VelkLanguage::en);
  EXPECT_TRUE(opened.isEmpty());
}
