// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguage.h"
#include "kit/credits/VelkCreditAccountProfile.h"
#include "kit/credits/VelkCreditsEndpoints.h"
#include "kit/credits/VelkCreditsError.h"
#include "kit/credits/VelkDeviceSignInStart.h"
#include "kit/credits/VelkGatewayAIModelsResponse.h"

#include <QJsonDocument>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Text that does not parse becomes an empty object without any complaint. A typing slip in a
// test's JSON is then decoded as "{}", which can make a fails() check pass for the wrong reason.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// Returns a default T after a failed decode, so the test reports the JSON and goes on instead of
// throwing from std::get.
template <typename T> T decoded(const char *json) {
  VelkCreditsDecoded<T> result = T::fromJson(object(json));
  EXPECT_TRUE(std::holds_alternative<T>(result)) << json;
  return std::holds_alternative<T>(result) ? std::get<T>(result) : T{};
}

template <typename T> bool fails(const char *json) {
  return std::holds_alternative<VelkCreditsDecodeError>(T::fromJson(object(json)));
}

} // namespace

TEST(CreditsProfile, emptyObjectTakesEveryDefault) {
  const auto profile = decoded<VelkCreditAccountProfile>("{}");
  EXPECT_FALSE(profile.userId || profile.email || profile.name);
  EXPECT_EQ(profile.balanceMicros, 0);
  EXPECT_EQ(profile.heldMicros, 0);
  EXPECT_EQ(profile.availableMicros, 0);
  EXPECT_EQ(profile.creditUnitMicros, 1000);
  EXPECT_FALSE(profile.lowBalance);
  EXPECT_EQ(profile.portalUrl, VelkCreditsEndpoints::defaultPortalURL());
  EXPECT_FALSE(profile.lowBalanceThresholdCredits || profile.appBudgets || profile.currentAppBudget || profile.budgetWarnings);
}

TEST(CreditsProfile, balanceAndUnitRules) {
  // With no balance sent, it is the sum of held and available: 250 + 750 = 1000. A balance that is
  // sent wins even when it disagrees with that sum, as the 900 below does.
  EXPECT_EQ(decoded<VelkCreditAccountProfile>(R"({"held_micros":250,"available_micros":750})").balanceMicros, 1000);
  EXPECT_EQ(decoded<VelkCreditAccountProfile>(R"({"held_micros":250,"available_micros":750,"balance_micros":900})").balanceMicros,
            900);
  // A unit below 1 is raised to 1; the default of 1000 applies only when the key is absent.
  EXPECT_EQ(decoded<VelkCreditAccountProfile>(R"({"credit_unit_micros":0})").creditUnitMicros, 1);
  EXPECT_EQ(decoded<VelkCreditAccountProfile>(R"({"credit_unit_micros":-5})").creditUnitMicros, 1);
  // A null counts as an absent key. Decoding fills in the portal address but a plain constructed
  // profile has none, so it is set here to make the two comparable.
  VelkCreditAccountProfile defaults;
  defaults.portalUrl = VelkCreditsEndpoints::defaultPortalURL();
  EXPECT_EQ(decoded<VelkCreditAccountProfile>(R"({"email":null,"low_balance":null})"), defaults);
  // Sums beyond the 64-bit range saturate instead of wrapping.
  EXPECT_EQ(decoded<VelkCreditAccountProfile>(R"({"held_micros":9223372036854775807,"available_micros":9223372036854775807})")
                .balanceMicros,
            std::numeric_limits<qint64>::max());
  // This is 2^53 + 1, the first whole number a double cannot hold. Read through a double it would
  // come back as 9007199254740992.
  EXPECT_EQ(decoded<VelkCreditAccountProfile>(R"({"available_micros":9007199254740993})").availableMicros, 9007199254740993LL);
}

TEST(CreditsProfile, wrongTypesFailTheWholeProfile) {
  EXPECT_TRUE(fails<VelkCreditAccountProfile>(R"({"balance_micros":"1000"})"));
  // A fraction is refused, not rounded.
  EXPECT_TRUE(fails<VelkCreditAccountProfile>(R"({"available_micros":1.5})"));
  // The budget entry lacks its "app" key, and one bad nested entry is enough to fail the whole
  // profile.
  EXPECT_TRUE(fails<VelkCreditAccountProfile>(R"({"app_budgets":[{"daily_limit_credits":3}]})"));
  EXPECT_TRUE(fails<VelkCreditAccountProfile>(R"({"budget_warnings":[{"kind":"k","severity":"s"}]})"));
  EXPECT_TRUE(fails<VelkCreditAccountProfile>(R"({"current_app_budget":[]})"));
  EXPECT_TRUE(fails<VelkCreditAccountProfile>(R"({"low_balance":1})"));
  const auto error = std::get<VelkCreditsDecodeError>(
      VelkCreditAccountProfile::fromJson(object(R"({"app_budgets":[{"app":"a"},{"app":7}]})")));
  // The path counts from zero and names the exact key: entry 0 is good, and entry 1 has a number
  // where its app name belongs.
  EXPECT_EQ(error.path, QStringLiteral("app_budgets[1].app"));
}

TEST(CreditsBudget, defaultsRatiosAndLimits) {
  const auto bare = decoded<VelkAppBudgetStatus>(R"({"app":"VelkUDF"})");
  VelkAppBudgetStatus expected;
  expected.app = QStringLiteral("VelkUDF");
  EXPECT_EQ(bare, expected);
  EXPECT_FALSE(bare.hasAnyLimit());
  EXPECT_FALSE(bare.effectiveDailyRatio() || bare.effectiveMonthlyRatio());

  // Without a ratio in the answer it is worked out as spent over limit, 25 / 100 = 0.25. A ratio
  // that is sent, like the 0.9 below, is taken as it is.
  EXPECT_EQ(
      decoded<VelkAppBudgetStatus>(R"({"app":"a","daily_limit_credits":100,"spent_today_credits":25})").effectiveDailyRatio(),
      0.25);
  EXPECT_EQ(decoded<VelkAppBudgetStatus>(R"({"app":"a","daily_limit_credits":100,"spent_today_credits":25,"daily_ratio":0.9})")
                .effectiveDailyRatio(),
            0.9);
  // A limit of 0 means no limit, so there is no ratio and 5 is never divided by 0.
  const auto zeroCap = decoded<VelkAppBudgetStatus>(R"({"app":"a","daily_limit_credits":0,"spent_today_credits":5})");
  EXPECT_FALSE(zeroCap.effectiveDailyRatio());
  EXPECT_FALSE(zeroCap.hasAnyLimit());
  EXPECT_TRUE(decoded<VelkAppBudgetStatus>(R"({"app":"a","monthly_limit_credits":1})").hasAnyLimit());
  EXPECT_EQ(
      decoded<VelkAppBudgetStatus>(R"({"app":"a","monthly_limit_credits":40,"spent_month_credits":10})").effectiveMonthlyRatio(),
      0.25);
}

TEST(CreditsWarning, identityAndSeverity) {
  const auto warning = decoded<VelkBudgetWarning>(R"({"kind":"cap","severity":"CRITICAL","message":"m"})");
  EXPECT_TRUE(warning.isCritical());
  // The id joins kind, severity, app and message with bars. A missing app leaves its place empty,
  // hence the two bars in a row, and the severity keeps its spelling although isCritical() ignores
  // case.
  EXPECT_EQ(warning.id(), QStringLiteral("cap|CRITICAL||m"));
  const auto withApp = decoded<VelkBudgetWarning>(R"({"kind":"cap","severity":"info","app":"X","message":"m"})");
  EXPECT_FALSE(withApp.isCritical());
  EXPECT_EQ(withApp.id(), QStringLiteral("cap|info|X|m"));
  EXPECT_TRUE(fails<VelkBudgetWarning>(R"({"kind":"cap","severity":"info"})"));
}

TEST(CreditsModels, strictDecoding) {
  const char *good = R"({"credit_unit_micros":0,"aliases":["fast"],"providers":[
      {"id":"p","name":"P","description":"d","status":"ok","price_multiplier":1,"hold_usd":0.5,"models":["m1","m2"]}]})";
  const auto models = decoded<VelkGatewayAIModelsResponse>(good);
  // Unlike in the profile, a unit of 0 is kept as sent.
  EXPECT_EQ(models.creditUnitMicros, 0);
  ASSERT_EQ(models.providers.size(), 1);
  EXPECT_EQ(models.providers[0].models, (QStringList{QStringLiteral("m1"), QStringLiteral("m2")}));
  EXPECT_EQ(models.providers[0].holdUSD, 0.5);
  // Encoding and decoding again must give an equal record, so a field missing from either
  // direction would show up here.
  EXPECT_EQ(decoded<VelkGatewayAIModelsResponse>(QJsonDocument(models.toJson()).toJson().constData()), models);

  // The lists are required: here "aliases" is absent, which is an error and not an empty list. The
  // next two fail on a provider with only an id and on an alias that is a number.
  EXPECT_TRUE(fails<VelkGatewayAIModelsResponse>(R"({"credit_unit_micros":1000,"providers":[]})"));
  EXPECT_TRUE(fails<VelkGatewayAIModelsResponse>(R"({"credit_unit_micros":1000,"providers":[{"id":"p"}],"aliases":[]})"));
  EXPECT_TRUE(fails<VelkGatewayAIModelsResponse>(R"({"credit_unit_micros":1000,"providers":[],"aliases":[1]})"));
}

TEST(CreditsDeviceStart, everyKeyRequiredWithItsType) {
  const char *good = R"({"device_code":"d","user_code":"U","verification_uri":"https://p/d",
      "verification_uri_complete":"https://p/d?c=U","expires_in":600,"interval":5})";
  const auto start = decoded<VelkDeviceSignInStart>(good);
  EXPECT_EQ(start.expiresIn, 600);
  EXPECT_EQ(decoded<VelkDeviceSignInStart>(QJsonDocument(start.toJson()).toJson().constData()), start);
  EXPECT_TRUE(fails<VelkDeviceSignInStart>(R"({"device_code":"d","user_code":"U","verification_uri":"u",
      "verification_uri_complete":"u","expires_in":600})"));
  // A number written as a string is refused, not converted, and the same holds the other way round
  // for the device code below.
  EXPECT_TRUE(fails<VelkDeviceSignInStart>(R"({"device_code":"d","user_code":"U","verification_uri":"u",
      "verification_uri_complete":"u","expires_in":"600","interval":5})"));
  EXPECT_TRUE(fails<VelkDeviceSignInStart>(R"({"device_code":5,"user_code":"U","verification_uri":"u",
      "verification_uri_complete":"u","expires_in":600,"interval":5})"));
}

TEST(CreditsEncoding, absentOptionalsAreLeftOut) {
  VelkCreditAccountProfile bare;
  bare.portalUrl = QStringLiteral("p");
  // An optional without a value leaves no key behind, not even a null, while plain numbers such as
  // the balance are written even at zero.
  const QJsonObject profile = bare.toJson();
  EXPECT_FALSE(profile.contains(QStringLiteral("low_balance_threshold_credits")));
  EXPECT_FALSE(profile.contains(QStringLiteral("app_budgets")));
  EXPECT_FALSE(profile.contains(QStringLiteral("budget_warnings")));
  EXPECT_FALSE(profile.contains(QStringLiteral("email")));
  EXPECT_TRUE(profile.contains(QStringLiteral("balance_micros")));

  VelkAppBudgetStatus bareBudget;
  bareBudget.app = QStringLiteral("a");
  const QJsonObject budget = bareBudget.toJson();
  // QJsonObject returns its keys sorted, so this list is in alphabetical order and not in the
  // order of the members. It is the full set for a budget without optionals.
  EXPECT_EQ(budget.keys(), (QStringList{QStringLiteral("app"), QStringLiteral("exceeded"), QStringLiteral("near_limit"),
                                        QStringLiteral("spent_month_credits"), QStringLiteral("spent_today_credits")}));

  // Fills the nested budget, list and warning fields, so that the round trip below covers them
  // too.
  VelkCreditAccountProfile full = decoded<VelkCreditAccountProfile>(
      R"({"user_id":"u","balance_micros":5,"app_budgets":[{"app":"a","daily_ratio":0.5}],
          "current_app_budget":{"app":"a"},"budget_warnings":[{"kind":"k","severity":"s","message":"m"}]})");
  EXPECT_EQ(std::get<VelkCreditAccountProfile>(VelkCreditAccountProfile::fromJson(full.toJson())), full);
}

TEST(CreditsProfile, updatingBalance) {
  VelkCreditAccountProfile profile;
  profile.heldMicros = 200;
  profile.portalUrl = QStringLiteral("p");

  // Dollars come first and win over credits: 1.5 × 1,000,000 = 1,500,000 micros, and the 9 credits
  // are ignored. The balance then adds the 200 held. The result is a new record, so each call here
  // starts from the same unchanged `profile`.
  auto updated = profile.updatingBalance(1.5, 9);
  EXPECT_EQ(updated.availableMicros, 1'500'000);
  EXPECT_EQ(updated.balanceMicros, 1'500'200);
  EXPECT_TRUE(updated.lowBalance);
  updated = profile.updatingBalance(2.5, std::nullopt);
  EXPECT_EQ(updated.availableMicros, 2'500'000);
  EXPECT_FALSE(updated.lowBalance);
  // Credits are multiplied by the profile's unit: 2.5 × 1000 = 2500 micros.
  EXPECT_EQ(profile.updatingBalance(std::nullopt, 2.5).availableMicros, 2500);
  // A negative figure is stored as 0 and marks the balance as low.
  updated = profile.updatingBalance(-3, std::nullopt);
  EXPECT_EQ(updated.availableMicros, 0);
  EXPECT_TRUE(updated.lowBalance);
  EXPECT_EQ(profile.updatingBalance(std::nullopt, std::nullopt), profile);
  // NaN and infinity count as no figure at all, so nothing changes, just as with two empty
  // arguments.
  EXPECT_EQ(profile.updatingBalance(std::nan(""), std::numeric_limits<double>::infinity()), profile);
  // An infinite dollar figure yields to a finite credits figure.
  EXPECT_EQ(profile.updatingBalance(std::numeric_limits<double>::infinity(), 3).availableMicros, 3000);
  // 1e30 dollars are far beyond 64 bits. The value has to be limited before the conversion, since
  // casting a double that is out of range is undefined in C++.
  EXPECT_EQ(profile.updatingBalance(1e30, std::nullopt).availableMicros, std::numeric_limits<qint64>::max());
  profile.lowBalanceThresholdCredits = 10;
  // With a threshold of 10 credits, 11 is still above it.
  EXPECT_FALSE(profile.updatingBalance(std::nullopt, 11).lowBalance);
  profile.creditUnitMicros = 0;
  // A unit of 0 set directly on the record bypasses the decoder's lower bound, so
  // updatingBalance() has to apply that bound as well.
  EXPECT_EQ(profile.updatingBalance(std::nullopt, 7).creditUnitMicros, 1);
}

TEST(CreditsError, descriptionsFollowTheLanguage) {
  QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("tr"));
  EXPECT_EQ(VelkCreditsError::of(VelkCreditsError::Code::notSignedIn).errorDescription(),
            QStringLiteral("Quorvane Kredisi kullanmak için önce account.quorvane.com hesabınızı bağlayın."));
  EXPECT_EQ(VelkCreditsError::serverError(402, QStringLiteral("x")).errorDescription(), QStringLiteral("HTTP 402: x"));
  QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("en"));
  // The server's own text is passed through untranslated, so the result is the same in both
  // languages.
  EXPECT_EQ(VelkCreditsError::serverError(402, QStringLiteral("x")).errorDescription(), QStringLiteral("HTTP 402: x"));
  // The amount does not appear in the text; both forms read alike.
  EXPECT_EQ(VelkCreditsError::insufficientCredits(5).errorDescription(),
            VelkCreditsError::insufficientCredits().errorDescription());
  EXPECT_EQ(VelkCreditsError::of(VelkCreditsError::Code::unauthorized).errorDescription(),
            QStringLiteral("Your Quorvane session expired. Please reconnect your account.quorvane.com account."));
  EXPECT_EQ(VelkCreditsError::signInFailed(QStringLiteral("t")).errorDescription(), QStringLiteral("t"));
  // No fixture cleans up here, so the test removes the language itself; otherwise it would carry
  // over into later tests.
  QSettings().remove(VelkLanguage::defaultsKey());
}
