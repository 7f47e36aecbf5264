// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CreditsViewsSupport.h"

#include "kit/aiviews/VelkCreditsHeaderPillUIState.h"
#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"
#include "kit/aiviews/views/VelkAIUnifiedSettingsCard.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/aiviews/views/VelkAppBudgetEditorBlock.h"
#include "kit/aiviews/views/VelkAppBudgetSummaryBlock.h"
#include "kit/aiviews/views/VelkCreditsAuthBlock.h"
#include "kit/aiviews/views/VelkCreditsHeaderPill.h"
#include "kit/aiviews/views/VelkCreditsWalletPopover.h"
#include "kit/aiviews/views/VelkMiddleElidedLabel.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

// Drives the credits pill, the wallet and the settings card with mouse and key events, and checks
// what they show as well as what reaches the store and the fake gateway. A test first sets the
// gateway's answers, then runs a store operation or a click, then waits for the views to catch up
// before it looks at them. Widgets are mostly looked up after that wait, since a rebuild may add
// or replace them. States are declared before the views that point to them, so that the views go
// first.
TEST_F(CreditsViews, deviceSignInFromThePillToItsBalance) {
  answerProfile(signedInProfile);
  gateway.answer("/v1/device/code", FakeGateway::json(200, R"({"device_code":"D","user_code":"ABCD-EFGH",
      "verification_uri":"https://account.example/device","verification_uri_complete":"https://account.example/device?c=1",
      "expires_in":600,"interval":5})"));
  gateway.answer("/v1/device/token", FakeGateway::json(200, R"({"access_token":"granted"})"));
  VelkCreditsHeaderPillUIState pillState(store.get(), VelkLanguage::en);
  VelkCreditsHeaderPill pill(&pillState, VelkGlassTokens::accentCyan());
  pill.show();
  // No account is loaded yet, so the pill shows a word in place of an amount.
  EXPECT_EQ(pillState.pillLabel(), QStringLiteral("Credits"));
  EXPECT_TRUE(pill.toolTip().startsWith(QStringLiteral("Connect your ")));

  QTest::mouseClick(&pill, Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return pill.popover() != nullptr && pill.popover()->isVisible(); }));
  VelkCreditsWalletPopover *wallet = pill.popover();
  auto *others = disclosure(wallet, QStringLiteral("Other sign-in options (Device Code, Connection Code)"));
  ASSERT_NE(others, nullptr);
  // The device button is looked for only after this click, because `find` accepts visible buttons
  // alone.
  QTest::mouseClick(others, Qt::LeftButton);
  auto *device = find<QAbstractButton>(wallet, QStringLiteral("Device Code"));
  ASSERT_NE(device, nullptr);
  QTest::mouseClick(device, Qt::LeftButton);

  ASSERT_TRUE(spinUntil([&] { return store->isSignedIn() && !store->isSigningIn(); }));
  // Of the two addresses in the answer, the one that already carries the code is opened, and only
  // once.
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://account.example/device?c=1"))});
  // 12,500,000 micros at 1,000,000 to a credit make 12.5. The 2,000,000 held are not taken off,
  // which would give 10.5.
  EXPECT_EQ(pillState.pillLabel(), QStringLiteral("12.5 cr"));
  EXPECT_TRUE(pill.toolTip().startsWith(QStringLiteral("12.5 cr · <b>ayse</b>@example.com — Balance <i>low</i> soon")));
  auto *balance = pill.popover()->findChild<QLabel *>(QStringLiteral("balance"));
  ASSERT_TRUE(spinUntil([&] {
    // Asked of the pill afresh on each turn: the sign-in changes the wallet's contents, and the
    // balance label may not be there at first.
    balance = pill.popover() ? pill.popover()->findChild<QLabel *>(QStringLiteral("balance")) : nullptr;
    return balance != nullptr;
  }));
  EXPECT_EQ(balance->text(), QStringLiteral("12.5 cr"));
  auto *email = pill.popover()->findChild<QLabel *>(QStringLiteral("email"));
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->textFormat(), Qt::PlainText) << "outside text is never read as markup";
  EXPECT_TRUE(spinUntil([&] { return email->text() == QStringLiteral("<b>ayse</b>@example.com"); }))
      << "an address that fits is shown whole: " << email->text().toStdString();
  // A second click on the pill closes what the first one opened, and the state must agree that it
  // is closed.
  QTest::mouseClick(&pill, Qt::LeftButton);
  EXPECT_TRUE(spinUntil([&] { return pill.popover() == nullptr; }));
  EXPECT_FALSE(pillState.isPopoverPresented());
}

TEST_F(CreditsViews, aTurkishCapTypedIntoTheEditorIsSentAsANumber) {
  saveToken();
  answerProfile(signedInProfile);
  gateway.answer("/v1/app-budgets", FakeGateway::json(200, "{}"));
  runTask(store->refresh());
  // Copied into a string, because a later setlocale call may overwrite the text this pointer leads
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Turkish writes decimals with a comma. The locale has to be installed on the machine, or the
  // test stops here.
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
  // Selected first so that typing replaces the "50"; otherwise the field would hold both numbers.
  editor->dailyField()->selectAll();
  QTest::keyClicks(editor->dailyField(), QStringLiteral("12,5"));
  // Return is pressed before Save to show that it does not submit: the count at the end allows one
  // PUT, the one from the button.
  QTest::keyClick(editor->dailyField(), Qt::Key_Return);
  QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] {
    return std::any_of(gateway.requests().begin(), gateway.requests().end(),
                       [](const FakeGateway::Request &r) { return r.method == "PUT"; });
  }));
  // The locale belongs to the whole process, so it is put back as soon as the request has been
  // seen.
  std::setlocale(LC_ALL, previous.c_str());
  for (const FakeGateway::Request &request : gateway.requests()) {
    if (request.method == "PUT") {
      // The typed "12,5" has to arrive as the JSON number 12.5; a reading that stopped at the
      // comma would give 12.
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
  // The handler captures the flag by reference and answers false, so saving the key fails and the
  // card has an error to show.
  card->setKeyHandlers([&](const QString &) { return keyringWorks; }, [] { return true; });
  // Starts on an OpenAI model, so that choosing a Google one below has to change the endpoint as
  // well as the model.
  card->setConfig(
      {VelkAIProvider::openAI, VelkAIProvider(VelkAIProvider::openAI).defaultEndpoint(), QStringLiteral("gpt-4o-mini")});
  VelkAIUnifiedSettingsCard view(card.get(), VelkGlassTokens::accentViolet());
  view.resize(view.minimumSizeHint().width(), 900);
  view.show();
  QTest::mouseClick(disclosure(&view, card->ownKeyTitle()), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return view.keyField()->isVisible(); }));
  QTest::keyClicks(view.keyField(), QStringLiteral("sk-test"));
  QTest::mouseClick(find<VelkGlassButton>(&view, QStringLiteral("Save Key")), Qt::LeftButton);
  QLabel *feedback = nullptr;
  // Searched for on each turn, since the label need not exist until the failed save has been
  // shown.
  ASSERT_TRUE(spinUntil([&] { return (feedback = view.findChild<QLabel *>(QStringLiteral("keyFeedback"))) != nullptr; }));
  EXPECT_EQ(feedback->text(), QStringLiteral("The API key could not be saved to the system keyring."));

  QTest::mouseClick(disclosure(&view, card->allModelsTitle()), Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return view.searchField()->isVisible(); }));
  QTest::keyClicks(view.searchField(), QStringLiteral("gemini"));
  // The field is typed into one key at a time; had a rebuild replaced it or taken its focus
  // midway, the query would lack letters.
  EXPECT_EQ(card->searchQuery(), QStringLiteral("gemini")) << "each rebuild while typing kept the field and its text";
  QWidget *row = nullptr;
  ASSERT_TRUE(spinUntil([&] {
    for (QWidget *candidate : view.findChildren<QWidget *>(QStringLiteral("modelRow"))) {
      // Rows share one object name, so the row is told apart by its `rowId` property.
      if (candidate->isVisible() && candidate->property("rowId").toString() == QStringLiteral("google/gemini-2.5-flash")) {
        row = candidate;
        return true;
      }
    }
    return false;
  }));
  QTest::mouseClick(row, Qt::LeftButton);
  // The row's id has the provider in front, the configuration does not: "google/gemini-2.5-flash"
  // becomes "gemini-2.5-flash".
  ASSERT_TRUE(spinUntil([&] { return card->config().model == QStringLiteral("gemini-2.5-flash"); }));
  // The last reported edit carries the new provider's endpoint, so the model is not sent to the
  // old provider's address.
  EXPECT_EQ(edits.last().endpointURL, QStringLiteral("https://generativelanguage.googleapis.com/v1beta/openai/chat/completions"));
}

// Each view is laid out without warnings first, and they arrive only when it is already on screen.
// The test does not resize the window afterwards, so the room for the wrapped text has to come
// from the view's own layout.
TEST_F(CreditsViews, budgetWarningsThatArriveOnScreenGetTheHeightOfTheirText) {
  saveToken();
  answerProfile(R"({"available_micros":12500000,"credit_unit_micros":1000000})");
  runTask(store->refresh());
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    // Both states are declared outside the inner loop, so they outlive the views made from them.
    VelkAIUnifiedSettingsUIState cardState(store.get(), catalog.get(), language);
    VelkCreditsWalletPopoverUIState walletState(store.get(), language);
    for (QWidget *view :
         std::initializer_list<QWidget *>{new VelkAIUnifiedSettingsCard(&cardState, VelkGlassTokens::accentViolet()),
                                          new VelkCreditsWalletPopover(&walletState, VelkGlassTokens::accentCyan())}) {
      QWidget window;
      // From here the window is the view's parent and deletes it at the end of the turn, which is
      // why nothing deletes it by hand.
      showAtMinimumWidth(window, view);
      // 45 of 50 credits are spent and the limit is flagged as near. One warning is short and one
      // long enough to wrap, and their severities differ in letter case.
      answerProfile(R"({"available_micros":12500000,"credit_unit_micros":1000000,"current_app_budget":{"app":"VelkUDF",
          "daily_limit_credits":50,"spent_today_credits":45,"near_limit":true,"exceeded":false},"budget_warnings":[
          {"kind":"low","severity":"warning","message":"Balance low soon"},
          {"kind":"cap","severity":"CRITICAL","message":"VelkUDF has used nearly all of today's cap; requests stop when it is reached, until midnight in your account's time zone."}]})");
      runTask(store->refresh());
      settle(view);
      // An empty string means no visible wrapping label is cut off; a failure lists the clipped
      // texts with the view's class and the language.
      EXPECT_EQ(clippedTexts(view), "") << view->metaObject()->className() << " " << language.rawValue().toStdString();
      // The views share one store, so the warnings are cleared again; otherwise the next view
      // would start with them and nothing would arrive.
      answerProfile(R"({"available_micros":12500000,"credit_unit_micros":1000000})");
      runTask(store->refresh());
    }
  }
}

TEST_F(CreditsViews, walletAndPillScreenshotsInBothLanguages) {
  for (const auto &[language, code] :
       {std::pair{VelkLanguage(VelkLanguage::en), "en"}, std::pair{VelkLanguage(VelkLanguage::tr), "tr"}}) {
    const QString suffix = QLatin1Char('-') + QLatin1String(code);
    // The second language would otherwise start with the account of the first and picture a
    // signed-in wallet as signed out.
    store->cancelPendingSignIn();
    runTask(store->signOut());
    {
      VelkCreditsWalletPopoverUIState state(store.get(), language);
      auto *view = new VelkCreditsWalletPopover(&state, VelkGlassTokens::accentCyan());
      screenshot(view, QStringLiteral("credits-wallet-signed-out") + suffix);
      // `screenshot` hands the view back without a parent, so it is deleted here, while the state
      // it points to is still alive.
      delete view;
    }
    saveToken();
    // The long address takes the place of the short one in a copy of the profile, so the pictures
    // show how it is shortened.
    answerProfile(QByteArray(signedInProfile).replace("<b>ayse</b>@example.com", longEmail.toUtf8()));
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
      // Opened through its state rather than by a click, since the view is not on screen yet.
      view->budgetEditor()->state()->toggleExpanded();
      // Set only after the good refresh, so the account is already loaded when the failure adds
      // its error.
      gateway.answer("/v1/me", FakeGateway::json(500, R"({"error":"down"})"));
      runTask(store->refresh()); // the error row closes the wallet
      screenshot(view, QStringLiteral("credits-wallet-signed-in") + suffix);
      delete view;
    }
  }
}

TEST_F(CreditsViews, theWalletOpensOnThePillsScreenAtEitherEdge) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char *where;
    Qt::Alignment corner;
  };
  for (const Case &place : {Case{"left edge", Qt::AlignLeft | Qt::AlignTop}, Case{"right edge", Qt::AlignRight | Qt::AlignTop},
                            Case{"bottom right", Qt::AlignRight | Qt::AlignBottom}}) {
    VelkCreditsHeaderPillUIState state(store.get(), VelkLanguage::en);
    QWidget window;
    auto *pill = new VelkCreditsHeaderPill(&state, VelkGlassTokens::accentCyan(), &window);
    window.resize(pill->sizeHint());
    // QRect's right() is the last column inside, hence the + 1: on a screen from 0 to 1919, a
    // window 200 wide starts at 1720 and ends on 1919. bottom() works the same way below.
    const int x = place.corner & Qt::AlignLeft ? available.left() : available.right() + 1 - window.width();
    const int y = place.corner & Qt::AlignTop ? available.top() : available.bottom() + 1 - window.height();
    window.move(x, y);
    window.show();
    QTest::mouseClick(pill, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return pill->popover() != nullptr && pill->popover()->isVisible(); })) << place.where;
    // The popover's place is read only once its contents have settled, since its size may still
    // change before that.
    settle(pill->popover());
    const QRect popover = pill->popover()->window()->geometry();
    // Mapped to the screen, because the popover is a window of its own and its geometry is in
    // screen coordinates.
    const QRect anchor(pill->mapToGlobal(QPoint(0, 0)), pill->size());
    EXPECT_TRUE(available.contains(popover))
        << place.where << ": " << popover.x() << "," << popover.y() << " " << popover.width() << "x" << popover.height();
    if (place.corner & Qt::AlignTop) {
      // top() and bottom() both lie inside their rectangles, so a strict comparison means that the
      // two share no row of pixels.
      EXPECT_GT(popover.top(), anchor.bottom()) << place.where << ": under the pill";
    } else {
      EXPECT_LT(popover.bottom(), anchor.top()) << place.where << ": above the pill, with no room under it";
    }
    // Closed before the next place is tried, while the pill and its window still exist.
    QTest::mouseClick(pill, Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return pill->popover() == nullptr; }));
  }
}

TEST_F(CreditsViews, theWalletClosedEveryWayLeavesThePillAndItsStateWhole) {
  enum class Close { escape, pressOutside, pressOnThePill, deleteThePill, deleteTheWindow };
  struct Case {
    const char *how;
    Close close;
  };
  for (const Case &way : {Case{"Escape", Close::escape}, Case{"a press outside", Close::pressOutside},
                          Case{"a press on the pill", Close::pressOnThePill}, Case{"deleting the pill", Close::deleteThePill},
                          Case{"deleting its window", Close::deleteTheWindow}}) {
    VelkCreditsHeaderPillUIState state(store.get(), VelkLanguage::en);
    // Held by pointer so that one of the cases can destroy the window, with the pill in it, in the
    // middle of a round.
    auto window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(window.get());
    // Becomes null when the pill is deleted, directly or with its window. The loop below then ends
    // after one round, and the checks skip a pill that is gone.
    QPointer<VelkCreditsHeaderPill> pill = new VelkCreditsHeaderPill(&state, VelkGlassTokens::accentCyan());
    auto *elsewhere = new QWidget;
    elsewhere->setMinimumSize(160, 80);
    layout->addWidget(pill);
    layout->addWidget(elsewhere);
    window->show();
    // Twice, so that the wallet made afresh after the first close is closed the same way.
    for (int round = 0; round < 2 && pill; ++round) {
      QTest::mouseClick(pill, Qt::LeftButton);
      ASSERT_TRUE(spinUntil([&] { return pill->popover() != nullptr && pill->popover()->isVisible(); })) << way.how;
      settle(pill->popover());
      // Watches the wallet itself: the pill may let go of it a while before it is really deleted.
      const QPointer<QWidget> wallet = pill->popover();
      switch (way.close) {
      case Close::escape:
        // Sent to the popover's own window, as that is the one a user's keys would go to while it
        // is open.
        QTest::keyClick(pill->popover()->window(), Qt::Key_Escape);
        break;
      // Through the window system, which hands a press anywhere to the open popup first.
      case Close::pressOutside:
        // The widget's geometry is relative to its parent, the window, so its centre can be used
        // directly as a position in that window.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, elsewhere->geometry().center());
        break;
      case Close::pressOnThePill:
        // The hard case: this one press may both close the popup and reach the pill as a click
        // that opens it again. The last check of the round looks for that.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, pill->geometry().center());
        break;
      case Close::deleteThePill:
        delete pill;
        break;
      case Close::deleteTheWindow:
        // Takes the pill along as a child of the window, so the wallet must go without any call
        // from the test.
        window.reset();
        break;
      }
      EXPECT_TRUE(spinUntil([&] { return !pill || pill->popover() == nullptr; })) << way.how << ", round " << round;
      // The closed wallet is deleted on a later turn.
      EXPECT_TRUE(spinUntil([&] { return wallet.isNull(); })) << way.how << ", round " << round;
      // `state` lives outside the window, so it can still be read after the pill is gone, and it
      // must not go on saying that the wallet is open.
      EXPECT_FALSE(state.isPopoverPresented()) << way.how << ", round " << round;
      // Repeated after the wait for the deletion: by now the event loop has turned further, and a
      // wallet opened again by the same press would show.
      EXPECT_TRUE(!pill || pill->popover() == nullptr) << way.how << " opened the wallet again, round " << round;
    }
  }
}

// No refresh is called here. The token is saved and the answer is ready, but the store counts as
// signed in only once the account has been loaded, so showing the wallet must be what loads it.
TEST_F(CreditsViews, aWalletShownByItsHostAsksForAStaleAccount) {
  saveToken();
  answerProfile(signedInProfile);
  VelkCreditsWalletPopoverUIState state(store.get(), VelkLanguage::en);
  VelkCreditsWalletPopover wallet(&state, VelkGlassTokens::accentCyan());
  EXPECT_FALSE(store->isSignedIn());
  wallet.show();
  EXPECT_TRUE(spinUntil([&] { return store->isSignedIn() && !store->isRefreshing(); })) << "showing it asked for the account";
  EXPECT_NE(namedWidget(&wallet, QStringLiteral("balance")), nullptr);
}

namespace {

// The wallet's column from top to bottom, by what each shown part is.
std::vector<std::string> walletParts(VelkCreditsWalletPopover &wallet) {
  // The first test that fits names the part, so the order counts: blocks with a class of their own
  // come before the looser tests by content, which might fit them too. findChild looks only below
  // a widget, never at the widget itself.
  std::vector<std::string> parts;
  QLayout *column = wallet.layout();
  for (int index = 0; index < column->count(); ++index) {
    QLayoutItem *item = column->itemAt(index);
    // Null for a nested layout, which is reported as the header, and for a spacer, which is
    // skipped like a hidden part.
    QWidget *part = item->widget();
    if (item->layout()) {
      parts.emplace_back("header");
    } else if (!part || part->isHidden()) {
      continue;
    } else if (dynamic_cast<VelkAppBudgetSummaryBlock *>(part)) {
      parts.emplace_back("summary");
    } else if (dynamic_cast<VelkAppBudgetEditorBlock *>(part)) {
      parts.emplace_back("editor");
    } else if (dynamic_cast<VelkCreditsAuthBlock *>(part)) {
      parts.emplace_back("sign-in");
    } else if (part->findChild<QLabel *>(QStringLiteral("error"))) {
      parts.emplace_back("error");
    } else if (part->findChild<QLabel *>(QStringLiteral("balance"))) {
      parts.emplace_back("balance");
    } else if (part->findChild<QAbstractButton *>()) {
      // Any other part with a button in it; the blocks that have buttons of their own were named
      // above.
      parts.emplace_back("links");
    } else if (part->maximumHeight() == 1) {
      parts.emplace_back("divider");
    } else if (qobject_cast<QLabel *>(part)) {
      parts.emplace_back("introduction");
    } else {
      // An unexpected part appears under its class name, so a failed comparison says what it was.
      parts.emplace_back(part->metaObject()->className());
    }
  }
  return parts;
}

} // namespace

TEST_F(CreditsViews, theWalletsPartsComeInTheirOrderAndItsBlocksComeBackFresh) {
  using Parts = std::vector<std::string>;
  // The server refuses the logout, yet signing out must still clear the account here: the editor
  // is expected to be gone after it.
  gateway.answer("/v1/logout", FakeGateway::json(500, R"({"error":"down"})"));
  store->cancelPendingSignIn();
  VelkCreditsWalletPopoverUIState state(store.get(), VelkLanguage::en);
  QWidget window; // before the wallet, which it holds: the wallet goes first
  VelkCreditsWalletPopover wallet(&state, VelkGlassTokens::accentCyan());
  showAtMinimumWidth(window, &wallet);
  QTest::mouseClick(disclosure(&wallet, QStringLiteral("Other sign-in options (Device Code, Connection Code)")), Qt::LeftButton);
  // Left open on purpose, so that a sign-in block carried over to the account could be told from a
  // fresh one.
  ASSERT_TRUE(wallet.authBlock()->state()->showOtherOptions());
  // The very first refresh fails, so there is an error but no account, and the wallet keeps its
  // signed-out parts with the error last.
  gateway.answer("/v1/me", FakeGateway::json(500, R"({"error":"down"})"));
  saveToken();
  runTask(store->refresh()); // an error to show
  settle(&wallet);
  EXPECT_EQ(walletParts(wallet), (Parts{"header", "introduction", "sign-in", "divider", "links", "error"}));

  for (int round = 0; round < 2; ++round) {
    answerProfile(signedInProfile);
    runTask(store->refresh());
    // A good refresh, then a live balance, then a failed refresh: after these the wallet shows the
    // balance, the sign-in block and the error together.
    store->applyLiveBillingBalance(std::nullopt, 12.5);
    gateway.answer("/v1/me", FakeGateway::json(500, R"({"error":"down"})"));
    runTask(store->refresh());
    settle(&wallet);
    EXPECT_EQ(walletParts(wallet),
              (Parts{"header", "balance", "summary", "divider", "editor", "divider", "links", "sign-in", "error"}));
    EXPECT_FALSE(wallet.authBlock()->state()->showOtherOptions()) << "a fresh sign-in block for the account";
    EXPECT_FALSE(wallet.budgetEditor()->state()->isExpanded()) << "a fresh editor, round " << round;
    // The editor is opened at the end of the round, so one that survived the sign-out would be
    // found expanded in the next.
    QTest::mouseClick(disclosure(&wallet, QStringLiteral("App Spending Caps")), Qt::LeftButton);
    ASSERT_TRUE(wallet.budgetEditor()->state()->isExpanded());
    runTask(store->signOut());
    settle(&wallet);
    EXPECT_EQ(wallet.budgetEditor(), nullptr);
    // Gives the refresh at the top of the next round a token to work with after the sign-out.
    saveToken();
  }
}

TEST_F(CreditsViews, theWalletsRefreshAndSaveTurnWhileTheyRun) {
  saveToken();
  answerProfile(signedInProfile);
  runTask(store->refresh());
  VelkCreditsWalletPopoverUIState state(store.get(), VelkLanguage::en);
  QWidget window; // before the wallet, which it holds: the wallet goes first
  VelkCreditsWalletPopover wallet(&state, VelkGlassTokens::accentCyan());
  showAtMinimumWidth(window, &wallet);
  // Answers are held back from here, so the refresh stays under way for as long as the checks
  // need.
  gateway.hold();
  // Started but not waited for; the task is kept and run to its end after the release.
  QCoro::Task<void> refreshing = store->refresh();
  VelkGlassLabelButton *icon = symbolButton(&wallet, QStringLiteral("refreshIcon"), true);
  ASSERT_NE(icon, nullptr);
  // Disabled while it turns, so a second click cannot start another refresh; its tooltip stays the
  // same.
  EXPECT_FALSE(icon->isEnabled());
  EXPECT_EQ(icon->toolTip(), QStringLiteral("Refresh"));
  gateway.release();
  runTask(std::move(refreshing));
  // Looked up again rather than read through `icon`, since a rebuild may have put another button
  // in its place.
  EXPECT_NE(symbolButton(&wallet, QStringLiteral("refreshIcon"), false), nullptr);

  QTest::mouseClick(disclosure(&wallet, QStringLiteral("App Spending Caps")), Qt::LeftButton);
  // This pointer is used until the save is over, so the editor has to survive the rebuilds that
  // happen meanwhile.
  VelkAppBudgetEditorBlock *editor = wallet.budgetEditor();
  ASSERT_TRUE(spinUntil([&] { return editor->saveButton()->isVisible(); }));
  gateway.answer("/v1/app-budgets", FakeGateway::json(200, "{}"));
  gateway.hold();
  QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
  EXPECT_TRUE(spinUntil([&] { return editor->saveButton()->isBusy() && !editor->saveButton()->isEnabled(); }));
  // The caption stays while the ring turns, so busy is told by `isBusy` and not by the text.
  EXPECT_EQ(editor->saveButton()->text(), QStringLiteral("Save Caps"));
  gateway.release();
  // Waits for both, so that neither the save nor a refresh is still running when the ring is
  // checked.
  EXPECT_TRUE(spinUntil([&] { return !store->isSavingBudget() && !store->isRefreshing(); }));
  EXPECT_FALSE(editor->saveButton()->isBusy());
}

TEST_F(CreditsViews, aLongEmailIsShortenedInTheMiddleOfTheWallet) {
  saveToken();
  answerProfile(QByteArray(signedInProfile).replace("<b>ayse</b>@example.com", longEmail.toUtf8()));
  runTask(store->refresh());
  VelkCreditsWalletPopoverUIState state(store.get(), VelkLanguage::en);
  QWidget window; // before the wallet, which it holds: the wallet goes first
  VelkCreditsWalletPopover wallet(&state, VelkGlassTokens::accentCyan());
  showAtMinimumWidth(window, &wallet);
  // The cast gives null for a missing widget as well as for one of another class, so the single
  // assertion below covers both.
  auto *email = qobject_cast<VelkMiddleElidedLabel *>(namedWidget(&wallet, QStringLiteral("email")));
  ASSERT_NE(email, nullptr);
  // The wallet's own width; with a margin of 16 on each side the window around it is 384 wide.
  EXPECT_EQ(wallet.width(), 352);
  EXPECT_EQ(email->fullText(), longEmail);
  // The label's right edge in the wallet's coordinates: a label that grew to fit the whole address
  // would reach past the wallet.
  EXPECT_LE(email->mapTo(&wallet, QPoint(email->width(), 0)).x(), wallet.width());
  EXPECT_TRUE(email->text().contains(QStringLiteral("…"))) << email->text().toStdString();
  // Four characters are enough to show that both ends are kept and the cut is between them; the
  // last four here are "m.tr".
  EXPECT_TRUE(email->text().startsWith(longEmail.left(4)));
  EXPECT_TRUE(email->text().endsWith(longEmail.right(4)));
}
