// SPDX-License-Identifier: LicenseRef-Proprietary
#include "AICardSupport.h"
#include "AIViewsScreenshotSupport.h"

#include "kit/aiviews/VelkCreditsHeaderPillUIState.h"
#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"
#include "kit/aiviews/views/VelkAIUnifiedSettingsCard.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/aiviews/views/VelkAppBudgetEditorBlock.h"
#include "kit/aiviews/views/VelkCreditsAuthBlock.h"
#include "kit/aiviews/views/VelkCreditsHeaderPill.h"
#include "kit/aiviews/views/VelkCreditsWalletPopover.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

const QByteArray signedInProfile = R"({"available_micros":12500000,"held_micros":2000000,"credit_unit_micros":1000000,
    "email":"<b>ayse</b>@example.com","current_app_budget":{"app":"VelkUDF","daily_limit_credits":50,
    "spent_today_credits":12.5,"spent_month_credits":30,"near_limit":false,"exceeded":false},
    "budget_warnings":[{"kind":"low","severity":"warning","message":"Balance <i>low</i> soon"}]})";

// Waits for an enabled widget of type W inside `root` whose text is `text` (a rebuild may still
// be on its way), and returns it.
template <typename W> W *find(QWidget *root, const QString &text) {
  W *found = nullptr;
  spinUntil([&] {
    for (W *candidate : root->findChildren<W *>()) {
      if (candidate->isVisible() && candidate->isEnabled() && candidate->text() == text) {
        found = candidate;
        return true;
      }
    }
    return false;
  });
  return found;
}

VelkAIViewParts::DisclosureButton *disclosure(QWidget *root, const QString &title) {
  VelkAIViewParts::DisclosureButton *found = nullptr;
  spinUntil([&] {
    for (auto *candidate : root->findChildren<VelkAIViewParts::DisclosureButton *>()) {
      if (candidate->isVisible() && candidate->title() == title) {
        found = candidate;
        return true;
      }
    }
    return false;
  });
  return found;
}

// A widget a rebuild added to a shown parent is shown on a later turn of the event loop.
bool showsPending(QWidget *view) {
  for (QWidget *child : view->findChildren<QWidget *>()) {
    if (child->parentWidget()->isVisible() && child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
      return true;
    }
  }
  return false;
}

// The wrapping labels of `root` drawn shorter than their text needs at their width, each as
// "text: height < needed".
std::string clippedTexts(QWidget *root) {
  std::string clipped;
  for (QLabel *text : root->findChildren<QLabel *>()) {
    const int needed = text->heightForWidth(text->width());
    if (text->isVisible() && text->wordWrap() && text->height() < needed) {
      clipped += text->text().toStdString() + ": " + std::to_string(text->height()) + " < " + std::to_string(needed) + "\n";
    }
  }
  return clipped;
}

class CreditsViews : public AICardTest {
protected:
  // Lets a view catch up with its state: no refresh or catalogue sync under way, and neither a
  // rebuild (queued for the next turn) nor the showing of its widgets still waiting.
  void settle(QWidget *view) {
    int calmTurns = 0;
    EXPECT_TRUE(spinUntil([&] {
      const bool calm = !store->isRefreshing() && !catalog->isSyncing() && !showsPending(view);
      calmTurns = calm ? calmTurns + 1 : 0;
      return calmTurns == 3;
    }));
  }

  // Puts the view into `window` on a dark ground, at the view's own minimum width and the
  // height its layout asks for at that width, as a screenshot shows it.
  void showAtMinimumWidth(QWidget &window, QWidget *view) {
    auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(VelkAIViewMetricsForTests::margin, VelkAIViewMetricsForTests::margin,
                               VelkAIViewMetricsForTests::margin, VelkAIViewMetricsForTests::margin);
    view->setParent(&window);
    layout->addWidget(view);
    window.show();
    settle(view);
    layout->activate();
    const int width = window.minimumSizeHint().width();
    window.resize(width, std::max(window.heightForWidth(width), window.sizeHint().height()));
    settle(view);
    ground->setGeometry(window.rect());
    ground->lower();
  }

  void screenshot(QWidget *view, const QString &name) {
    QWidget window;
    showAtMinimumWidth(window, view);
    EXPECT_FALSE(UiScreenshots::save(window, name).isEmpty());
    view->setParent(nullptr);
  }
};

} // namespace

TEST_F(CreditsViews, deviceSignInFromThePillToItsBalance) {
  answerProfile(signedInProfile);
  gateway.answer("/v1/device/code", FakeGateway::json(200, R"({"device_code":"D","user_code":"ABCD-EFGH",
      "verification_uri":"https://account.example/device","verification_uri_complete":"https://account.example/device?c=1",
      "expires_in":600,"interval":5})"));
  gateway.answer("/v1/device/token", FakeGateway::json(200, R"({"access_token":"granted"})"));
  VelkCreditsHeaderPillUIState pillState(store.get(), VelkLanguage::en);
  VelkCreditsHeaderPill pill(&pillState, VelkGlassTokens::accentCyan());
  pill.show();
  EXPECT_EQ(pillState.pillLabel(), QStringLiteral("Credits"));
  EXPECT_TRUE(pill.toolTip().startsWith(QStringLiteral("Connect your ")));

  QTest::mouseClick(&pill, Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return pill.popover() != nullptr && pill.popover()->isVisible(); }));
  VelkCreditsWalletPopover *wallet = pill.popover();
  auto *others = disclosure(wallet, QStringLiteral("Other sign-in options (Device Code, Connection Code)"));
  ASSERT_NE(others, nullptr);
  QTest::mouseClick(others, Qt::LeftButton);
  auto *device = find<VelkGlassButton>(wallet, QStringLiteral("Device Code"));
  ASSERT_NE(device, nullptr);
  QTest::mouseClick(device, Qt::LeftButton);

  ASSERT_TRUE(spinUntil([&] { return store->isSignedIn() && !store->isSigningIn(); }));
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://account.example/device?c=1"))});
  EXPECT_EQ(pillState.pillLabel(), QStringLiteral("12.5 cr"));
  EXPECT_TRUE(pill.toolTip().startsWith(QStringLiteral("12.5 cr · <b>ayse</b>@example.com — Balance <i>low</i> soon")));
  auto *balance = pill.popover()->findChild<QLabel *>(QStringLiteral("balance"));
  ASSERT_TRUE(spinUntil([&] {
    balance = pill.popover() ? pill.popover()->findChild<QLabel *>(QStringLiteral("balance")) : nullptr;
    return balance != nullptr;
  }));
  EXPECT_EQ(balance->text(), QStringLiteral("12.5 cr"));
  auto *email = pill.popover()->findChild<QLabel *>(QStringLiteral("email"));
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->textFormat(), Qt::PlainText) << "outside text is never read as markup";
  EXPECT_EQ(email->text(), QStringLiteral("<b>ayse</b>@example.com"));
  QTest::mouseClick(&pill, Qt::LeftButton);
  EXPECT_TRUE(spinUntil([&] { return pill.popover() == nullptr; }));
  EXPECT_FALSE(pillState.isPopoverPresented());
}

TEST_F(CreditsViews, aTurkishCapTypedIntoTheEditorIsSentAsANumber) {
  saveToken();
  answerProfile(signedInProfile);
  gateway.answer("/v1/app-budgets", FakeGateway::json(200, "{}"));
  runTask(store->refresh());
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
  VelkCreditsWalletPopoverUIState walletState(store.get(), VelkLanguage::tr);
  VelkCreditsWalletPopover wallet(&walletState, VelkGlassTokens::accentCyan());
  wallet.show();
  auto *header = disclosure(&wallet, QStringLiteral("Uygulama Harcama Limitleri"));
  ASSERT_NE(header, nullptr);
  QTest::mouseClick(header, Qt::LeftButton);
  auto *editor = wallet.findChild<VelkAppBudgetEditorBlock *>();
  ASSERT_TRUE(spinUntil([&] { return editor->dailyField()->isVisible(); }));
  EXPECT_EQ(editor->dailyField()->text(), QStringLiteral("50"));
  editor->dailyField()->selectAll();
  QTest::keyClicks(editor->dailyField(), QStringLiteral("12,5"));
  QTest::keyClick(editor->dailyField(), Qt::Key_Return);
  QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] {
    return std::any_of(gateway.requests().begin(), gateway.requests().end(),
                       [](const FakeGateway::Request &r) { return r.method == "PUT"; });
  }));
  std::setlocale(LC_ALL, previous.c_str());
  for (const FakeGateway::Request &request : gateway.requests()) {
    if (request.method == "PUT") {
      EXPECT_EQ(request.json().value(QStringLiteral("daily_limit_credits")).toDouble(), 12.5);
    }
  }
  EXPECT_EQ(std::count_if(gateway.requests().begin(), gateway.requests().end(),
                          [](const FakeGateway::Request &r) { return r.method == "PUT"; }),
            1)
      << "Return in a cap field sends nothing";
}

TEST_F(CreditsViews, theCardsKeyAndModelControlsDriveItsState) {
  bool keyringWorks = false;
  card->setKeyHandlers([&](const QString &) { return keyringWorks; }, [] { return true; });
  card->setConfig({VelkAIProvider::openAI, VelkAIProvider(VelkAIProvider::openAI).defaultEndpoint(), QStringLiteral("gpt-4o-mini")});
  VelkAIUnifiedSettingsCard view(card.get(), VelkGlassTokens::accentViolet());
  view.resize(view.minimumSizeHint().width(), 900);
  view.show();
  QTest::mouseClick(disclosure(&view, card->ownKeyTitle()), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return view.keyField()->isVisible(); }));
  QTest::keyClicks(view.keyField(), QStringLiteral("sk-test"));
  QTest::mouseClick(find<VelkGlassButton>(&view, QStringLiteral("Save Key")), Qt::LeftButton);
  QLabel *feedback = nullptr;
  ASSERT_TRUE(spinUntil([&] { return (feedback = view.findChild<QLabel *>(QStringLiteral("keyFeedback"))) != nullptr; }));
  EXPECT_EQ(feedback->text(), QStringLiteral("The API key could not be saved to the system keyring."));

  QTest::mouseClick(disclosure(&view, card->allModelsTitle()), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return view.searchField()->isVisible(); }));
  QTest::keyClicks(view.searchField(), QStringLiteral("gemini"));
  EXPECT_EQ(card->searchQuery(), QStringLiteral("gemini")) << "each rebuild while typing kept the field and its text";
  QWidget *row = nullptr;
  ASSERT_TRUE(spinUntil([&] {
    for (QWidget *candidate : view.findChildren<QWidget *>(QStringLiteral("modelRow"))) {
      if (candidate->isVisible() && candidate->property("rowId").toString() == QStringLiteral("google/gemini-2.5-flash")) {
        row = candidate;
        return true;
      }
    }
    return false;
  }));
  QTest::mouseClick(row, Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return card->config().model == QStringLiteral("gemini-2.5-flash"); }));
  EXPECT_EQ(edits.last().endpointURL, QStringLiteral("https://generativelanguage.googleapis.com/v1beta/openai/chat/completions"));
}

TEST_F(CreditsViews, budgetWarningsThatArriveOnScreenGetTheHeightOfTheirText) {
  saveToken();
  answerProfile(R"({"available_micros":12500000,"credit_unit_micros":1000000})");
  runTask(store->refresh());
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    VelkAIUnifiedSettingsUIState cardState(store.get(), catalog.get(), language);
    VelkCreditsWalletPopoverUIState walletState(store.get(), language);
    for (QWidget *view : std::initializer_list<QWidget *>{new VelkAIUnifiedSettingsCard(&cardState, VelkGlassTokens::accentViolet()),
                                                         new VelkCreditsWalletPopover(&walletState, VelkGlassTokens::accentCyan())}) {
      QWidget window;
      showAtMinimumWidth(window, view);
      answerProfile(R"({"available_micros":12500000,"credit_unit_micros":1000000,"current_app_budget":{"app":"VelkUDF",
          "daily_limit_credits":50,"spent_today_credits":45,"near_limit":true,"exceeded":false},"budget_warnings":[
          {"kind":"low","severity":"warning","message":"Balance low soon"},
          {"kind":"cap","severity":"CRITICAL","message":"VelkUDF has used nearly all of today's cap; requests stop when it is reached, until midnight in your account's time zone."}]})");
      runTask(store->refresh());
      settle(view);
      EXPECT_EQ(clippedTexts(view), "") << view->metaObject()->className() << " " << language.rawValue().toStdString();
      answerProfile(R"({"available_micros":12500000,"credit_unit_micros":1000000})");
      runTask(store->refresh());
    }
  }
}

TEST_F(CreditsViews, screenshotsInBothLanguages) {
  for (const auto &[language, code] : {std::pair{VelkLanguage(VelkLanguage::en), "en"}, std::pair{VelkLanguage(VelkLanguage::tr), "tr"}}) {
    const QString suffix = QLatin1Char('-') + QLatin1String(code);
    store->cancelPendingSignIn();
    runTask(store->signOut());
    {
      VelkCreditsWalletPopoverUIState state(store.get(), language);
      auto *view = new VelkCreditsWalletPopover(&state, VelkGlassTokens::accentCyan());
      screenshot(view, QStringLiteral("credits-wallet-signed-out") + suffix);
      delete view;
    }
    VelkAIUnifiedSettingsUIState cardState(store.get(), catalog.get(), language);
    cardState.toggleAllModels();
    {
      auto *view = new VelkAIUnifiedSettingsCard(&cardState, VelkGlassTokens::accentViolet());
      screenshot(view, QStringLiteral("ai-settings-card-signed-out") + suffix);
      delete view;
    }
    saveToken();
    answerProfile(signedInProfile);
    runTask(store->refresh());
    {
      VelkCreditsHeaderPillUIState state(store.get(), language);
      auto *view = new VelkCreditsHeaderPill(&state, VelkGlassTokens::accentCyan());
      screenshot(view, QStringLiteral("credits-pill") + suffix);
      delete view;
    }
    {
      VelkCreditsWalletPopoverUIState state(store.get(), language);
      auto *view = new VelkCreditsWalletPopover(&state, VelkGlassTokens::accentCyan());
      view->findChild<VelkAppBudgetEditorBlock *>()->state()->toggleExpanded();
      screenshot(view, QStringLiteral("credits-wallet-signed-in") + suffix);
      delete view;
    }
    cardState.toggleAllModels();
    cardState.toggleOwnKeySection();
    cardState.toggleAdvancedSettings();
    cardState.selectProvider(VelkAIProvider::openAI);
    cardState.setHasSavedAPIKey(true);
    {
      auto *view = new VelkAIUnifiedSettingsCard(&cardState, VelkGlassTokens::accentViolet());
      screenshot(view, QStringLiteral("ai-settings-card-signed-in") + suffix);
      delete view;
    }
  }
}
