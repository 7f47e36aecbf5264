// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StoreSupport.h"

#include "kit/aiviews/VelkCreditsHeaderPillUIState.h"
#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"

#include <gtest/gtest.h>

// Checks the header pill and the wallet popover, two views of the same credits store. A test
// scripts a profile on the fake gateway, lets the view load it by appearing or by a refresh, and
// compares the resulting texts and tones. Both start without a token, so the state that invites
// the user to connect is checked before one is saved. Addresses the wallet opens end up in the
// fixture's list.
TEST_F(CreditsStoreTest, pillFollowsTheWalletsHealth) {
  VelkCreditsHeaderPillUIState pill(store.get(), VelkLanguage::tr);
  EXPECT_EQ(pill.pillLabel(), QStringLiteral("Kredi"));
  EXPECT_EQ(pill.healthTone(), VelkViewTone::textMuted);
  EXPECT_FALSE(pill.showsAttention());
  EXPECT_TRUE(pill.outlineIsSubtle());
  EXPECT_EQ(pill.tooltipText(), QStringLiteral("account.quorvane.com ortak kredi cüzdanınızı bağlayın"));

  struct Case {
    QByteArray profile;
    QString label;
    VelkViewTone dot;
    bool attention;
    double outline;
  };
  // Amounts are divided by the credit unit: 1234500000 / 1000000 = 1234.5, shown without decimals
  // and with the Turkish thousands point. The low balance flag turns 5 credits into a warning,
  // while a balance of 0 is danger without any flag.
  const QList<Case> cases{
      {R"({"available_micros":1234500000,"credit_unit_micros":1000000,"email":"a@b.example"})", QStringLiteral("1.234 kr"),
       VelkViewTone::success, false, 1.0},
      {R"({"available_micros":5000000,"credit_unit_micros":1000000,"low_balance":true})", QStringLiteral("5 kr"),
       VelkViewTone::warning, true, 0.55},
      {R"({"available_micros":0,"credit_unit_micros":1000000})", QStringLiteral("0 kr"), VelkViewTone::danger, true, 0.65},
  };
  saveToken();
  for (const Case &c : cases) {
    answerProfile(c.profile);
    // Ten minutes pass before each case so that appearing loads the new profile instead of keeping
    // the last one.
    clock->time = clock->time.addSecs(600);
    runTask(pill.appeared());
    EXPECT_EQ(pill.pillLabel(), c.label);
    EXPECT_EQ(pill.healthTone(), c.dot) << c.profile.constData();
    EXPECT_EQ(pill.showsAttention(), c.attention);
    EXPECT_EQ(pill.outlineOpacity(), c.outline);
  }
  // Still the state of the last case, a balance of 0.
  EXPECT_EQ(pill.attentionTone(), VelkViewTone::danger);
  // The warning's message is joined to the balance in the tooltip, with its markup left as plain
  // characters.
  answerProfile(R"({"available_micros":3000000,"credit_unit_micros":1000000,
      "budget_warnings":[{"kind":"k","severity":"info","message":"<i>near</i>"}]})");
  runTask(store->refresh());
  EXPECT_EQ(pill.tooltipText(), QStringLiteral("3 kr · account.quorvane.com — <i>near</i>"));
  pill.togglePopover();
  pill.togglePopover();
  EXPECT_FALSE(pill.isPopoverPresented());
}

TEST_F(CreditsStoreTest, walletShowsBalanceHeldAndOnlyRealErrors) {
  VelkCreditsWalletPopoverUIState wallet(store.get(), VelkLanguage::en);
  EXPECT_FALSE(wallet.showsAccount());
  EXPECT_TRUE(wallet.introText().startsWith(QStringLiteral("Connect your account.quorvane.com account once")));
  saveToken();
  // With a unit of 1000000, 12500000 is 12.5 credits and the 3000000 held are 3.
  answerProfile(R"({"available_micros":12500000,"held_micros":3000000,"credit_unit_micros":1000000,"email":"",
      "portal_url":"https://portal.example"})");
  runTask(wallet.appeared());
  ASSERT_TRUE(wallet.showsAccount());
  EXPECT_EQ(wallet.creditsText(), QStringLiteral("12.5 cr"));
  EXPECT_EQ(wallet.dollarText(), QStringLiteral("≈ $12.50"));
  EXPECT_FALSE(wallet.email()) << "an empty address shows nothing";
  EXPECT_EQ(wallet.heldText(), QStringLiteral("· Held: 3"));
  EXPECT_FALSE(wallet.errorText());
  wallet.openTopUpPage();
  const VelkCreditsWalletPopoverUIState turkish(store.get(), VelkLanguage::tr);
  const_cast<VelkCreditsWalletPopoverUIState &>(turkish).openBudgetsPage();
  // Pages hang off the profile's portal address. The English path carries a language part, the
  // Turkish one has none and uses its own page name.
  EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://portal.example/en/credits")),
                                 QUrl(QStringLiteral("https://portal.example/kullanim"))}));
  // No error was shown after the good answer; a failed refresh brings up the status together with
  // the body.
  gateway.answer("/v1/me", FakeGateway::json(500, "down"));
  runTask(wallet.refresh());
  EXPECT_EQ(wallet.errorText(), QStringLiteral("HTTP 500: down"));
}
