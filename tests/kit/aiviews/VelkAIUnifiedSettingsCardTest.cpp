// SPDX-License-Identifier: LicenseRef-Proprietary
// The AI settings card on screen, driven as a host's user drives it: sections opened and closed,
// providers switched, the account signing in and out under it, rebuilds it did not ask for.
#include "CreditsViewsSupport.h"

#include "kit/aiviews/views/VelkAIUnifiedSettingsCard.h"
#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/aiviews/views/VelkAppBudgetEditorBlock.h"
#include "kit/aiviews/views/VelkCreditsAuthBlock.h"
#include "kit/aiviews/views/VelkFilterChip.h"
#include "kit/aiviews/views/VelkMiddleElidedLabel.h"
#include "kit/ui/glass/VelkActivityIndicator.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The tests look the two disclosures up by these titles, so each must match the text on the card
// word for word.
const QString limitsTitle = QStringLiteral("Spending limits & low-balance alerts");
const QString otherOptionsTitle = QStringLiteral("Other sign-in options (Device Code, Connection Code)");

// Puts one live card widget on top of the base fixture's `card` state and works it with mouse
// clicks. User actions go through press, which settles the view afterwards, and unrequested
// rebuilds are provoked with syncCatalogue, so a test can check what survives one. The lookups
// return visible blocks only, because a closed section may leave hidden widgets in the tree.
class SettingsCardOnScreen : public CreditsViews {
protected:
  // The base SetUp has to come first, since the view is built on its `card`. The view is then
  // shown at its minimum width, so each test also runs in the tightest layout.
  void SetUp() override {
    CreditsViews::SetUp();
    window = std::make_unique<QWidget>();
    view = new VelkAIUnifiedSettingsCard(card.get(), VelkGlassTokens::accentViolet());
    showAtMinimumWidth(*window, view);
  }
  // Undoes SetUp in reverse. A sign-in still waiting is cancelled first, and the window goes
  // before the base fixture takes down what the view was built on.
  void TearDown() override {
    store->cancelPendingSignIn();
    window.reset();
    CreditsViews::TearDown();
  }

  // The token and the gateway's profile answer must both be in place before refresh, which is the
  // step that reads them. Passing another profile signs in a different account, as the long email
  // test does.
  void signIn(const QByteArray &profile = signedInProfile) {
    saveToken();
    answerProfile(profile);
    runTask(store->refresh());
    settle(view);
  }
  // Presses a widget as the user does and lets the card catch up.
  void press(QWidget *widget) {
    // A null widget records a failure but returns from press only, since a gtest ASSERT leaves
    // just the function it stands in. The calling test goes on to its next line.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    settle(view);
  }
  // The button is looked up by title on every call, so no pointer to it has to live through a
  // rebuild.
  void pressDisclosure(const QString &title) { press(disclosure(view, title)); }
  // A rebuild nobody asked for on screen: the catalogue's background sync.
  void syncCatalogue() {
    // The flags differ from the refresh(true, true) with which the busy button test sets the
    // update button turning.
    runTask(catalog->refresh(true, false));
    settle(view);
  }
  // Several widgets may carry the same name, some of them hidden, so one visible match is enough.
  // Qt reports a widget as visible only when its parents are shown too, so a balance inside a
  // closed part does not count.
  bool shows(const QString &name) const {
    const QList<QWidget *> found = view->findChildren<QWidget *>(name);
    return std::any_of(found.begin(), found.end(), [](QWidget *widget) { return widget->isVisible(); });
  }
  // Null stands for both cases, no block at all and a block that is hidden, so callers can compare
  // with nullptr for "not on screen".
  VelkCreditsAuthBlock *shownAuthBlock() const {
    VelkCreditsAuthBlock *block = view->authBlock();
    return block && block->isVisible() ? block : nullptr;
  }
  VelkAppBudgetEditorBlock *shownEditor() const {
    // Editors that are hidden are still found as children, so the first visible one is taken
    // rather than the first found.
    for (auto *editor : view->findChildren<VelkAppBudgetEditorBlock *>()) {
      if (editor->isVisible()) {
        return editor;
      }
    }
    return nullptr;
  }

  std::unique_ptr<QWidget> window;
  // Not deleted by the fixture itself. It stays usable after card.reset(), which one test relies
  // on.
  VelkAIUnifiedSettingsCard *view = nullptr;
};

} // namespace

TEST_F(SettingsCardOnScreen, eachSectionOpensAndClosesTwiceSignedOutAndSignedIn) {
  struct Section {
    QString title;
    QLineEdit *field;
  };
  // Signed out has to be the first pass, because nothing in the loop signs the account out again.
  for (const bool signedIn : {false, true}) {
    if (signedIn) {
      signIn();
    }
    card->selectProvider(VelkAIProvider::openAI); // the own-key section then holds the key field
    // Titles and field pointers are read once per pass and used across all the syncs that follow.
    // The card must therefore keep the same line edits through a rebuild, and the model count
    // inside the all-models title must not change.
    const Section sections[] = {{card->allModelsTitle(), view->searchField()},
                                {card->ownKeyTitle(), view->keyField()},
                                {card->advancedTitle(), view->endpointField()}};
    for (const Section &section : sections) {
      // The second round shows that closing a section leaves it able to open again.
      for (int round = 0; round < 2; ++round) {
        pressDisclosure(section.title);
        // The sync falls between the press and the check, so a rebuild that forgot which sections
        // are open would fail here.
        syncCatalogue();
        EXPECT_TRUE(section.field->isVisible()) << section.title.toStdString() << " open, signed in " << signedIn;
        pressDisclosure(section.title);
        syncCatalogue();
        EXPECT_FALSE(section.field->isVisible()) << section.title.toStdString() << " closed, signed in " << signedIn;
      }
    }
  }
}

TEST_F(SettingsCardOnScreen, theProviderChangesAcrossAllTilesAndBack) {
  pressDisclosure(card->ownKeyTitle());
  // The seven entries make all six moves between these three tiles: from each of them to both
  // others. A leftover from one provider that spoils only a certain next one is met this way.
  const VelkAIProvider order[] = {VelkAIProvider::openAI, VelkAIProvider::ollamaLocal,     VelkAIProvider::quorvaneCredits,
                                  VelkAIProvider::openAI, VelkAIProvider::quorvaneCredits, VelkAIProvider::ollamaLocal,
                                  VelkAIProvider::openAI};
  for (const VelkAIProvider provider : order) {
    // Tiles are found by object name, "provider-" followed by the provider's raw value.
    press(namedWidget(view, QStringLiteral("provider-") + provider.rawValue()));
    syncCatalogue();
    EXPECT_EQ(card->config().provider, provider);
    // The own-key section stays open throughout, so the provider alone decides whether the key
    // field is visible.
    EXPECT_EQ(view->keyField()->isVisible(), provider == VelkAIProvider::openAI) << provider.rawValue().toStdString();
  }
}

TEST_F(SettingsCardOnScreen, tilesClickedAfterTheHostDeletedTheStateReachNothing) {
  pressDisclosure(card->allModelsTitle()); // the model rows
  pressDisclosure(card->ownKeyTitle());    // the provider tiles
  const QString provider = QStringLiteral("provider-") + VelkAIProvider(VelkAIProvider::openAI).rawValue();
  // A QPointer turns null when its widget is deleted. The check in the loop below thus proves that
  // the tiles outlived the state, and that the clicks reach real widgets.
  QPointer<QWidget> tiles[] = {namedWidget(view, provider), namedWidget(view, QStringLiteral("quickPick")),
                               namedWidget(view, QStringLiteral("modelRow"))};
  // Deletes the state while the view and its tiles are still on screen.
  card.reset();
  for (const QPointer<QWidget> &tile : tiles) {
    ASSERT_FALSE(tile.isNull());
    // The click answers on a later turn, when the state it was made for is gone.
    press(tile);
  }
  EXPECT_EQ(view->state(), nullptr);
  // The configurations the card writes are collected in `edits`. Opening the two sections writes
  // none, so the list must still be empty after the three clicks.
  EXPECT_TRUE(edits.isEmpty());
  EXPECT_TRUE(view->isVisible());
}

TEST_F(SettingsCardOnScreen, aSignInCompletedWhileTheCardShowsSwitchesToTheAccountAndBack) {
  // Through the card's own connection-code field.
  pressDisclosure(otherOptionsTitle);
  press(find<QAbstractButton>(view, QStringLiteral("Connection Code")));
  VelkCreditsAuthBlock *auth = shownAuthBlock();
  ASSERT_NE(auth, nullptr);
  // The profile answer has to be ready before Save is pressed, because saving the code starts the
  // sign-in that asks for it.
  answerProfile(signedInProfile);
  QTest::keyClicks(auth->tokenField(), QStringLiteral("qvc_token"));
  press(find<VelkGlassButton>(view, QStringLiteral("Save")));
  // The sign-in completes on later turns of the event loop, so settling the view after the press
  // is not enough to wait for it.
  ASSERT_TRUE(spinUntil([&] { return store->isSignedIn(); }));
  syncCatalogue();
  EXPECT_TRUE(shows(QStringLiteral("balance")));
  EXPECT_EQ(shownAuthBlock(), nullptr);

  press(find<VelkGlassButton>(view, QStringLiteral("Sign Out")));
  ASSERT_TRUE(spinUntil([&] { return !store->isSignedIn(); }));
  syncCatalogue();
  // This has to be an ASSERT, as the next line dereferences the block.
  ASSERT_NE(shownAuthBlock(), nullptr);
  // The other options were opened at the start of the test, so false here means the block's state
  // was made anew and not merely hidden and shown again.
  EXPECT_FALSE(shownAuthBlock()->state()->showOtherOptions()) << "the sign-in block comes back fresh";

  // A live balance from a gateway answer signs the account in as well.
  store->applyLiveBillingBalance(4.5, std::nullopt);
  settle(view);
  syncCatalogue();
  EXPECT_TRUE(shows(QStringLiteral("balance")));
  EXPECT_EQ(shownAuthBlock(), nullptr);
}

TEST_F(SettingsCardOnScreen, theLimitsEditorTogglesAndComesBackFreshEachTime) {
  signIn();
  // The first round leaves the spending caps expanded when it closes the editor. The collapsed
  // check in the second round therefore fails if the old editor state is brought back.
  for (int round = 0; round < 2; ++round) {
    pressDisclosure(limitsTitle);
    syncCatalogue();
    // Taken after the sync and again in each round, since the previous editor may be gone by then.
    VelkAppBudgetEditorBlock *editor = shownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->state()->isExpanded()) << "round " << round;
    pressDisclosure(QStringLiteral("App Spending Caps"));
    EXPECT_TRUE(editor->dailyField()->isVisible());
    EXPECT_EQ(editor->dailyField()->text(), QStringLiteral("50"));
    pressDisclosure(limitsTitle);
    syncCatalogue();
    EXPECT_EQ(shownEditor(), nullptr);
  }
}

TEST_F(SettingsCardOnScreen, theAccountGoesThroughEveryStateUnderTheCard) {
  const auto headerShows = [&](const QString &text) { return find<QLabel>(view, text) != nullptr; };
  pressDisclosure(otherOptionsTitle);
  store->startOneClickSignIn();
  ASSERT_TRUE(spinUntil([&] { return store->pendingConnectURL().has_value(); }));
  settle(view);
  EXPECT_TRUE(headerShows(QStringLiteral("Complete sign-in in your browser…")));
  syncCatalogue();
  // The browser sign-in is ended before the device one starts, so the two never wait at the same
  // time.
  store->cancelPendingSignIn();
  settle(view);

  gateway.answer("/v1/device/code", FakeGateway::json(200, R"({"device_code":"D","user_code":"ABCD-EFGH",
      "verification_uri":"https://account.example/device","verification_uri_complete":"https://account.example/device?c=1",
      "expires_in":600,"interval":5})"));
  // The clock is held for as long as the device code has to stay pending on screen, and let go
  // once Cancel has ended that sign-in.
  clock->hold = true;
  press(find<QAbstractButton>(view, QStringLiteral("Device Code")));
  ASSERT_TRUE(spinUntil([&] { return store->pendingDeviceSignIn().has_value(); }));
  settle(view);
  EXPECT_TRUE(headerShows(QStringLiteral("ABCD-EFGH")));
  syncCatalogue();
  press(find<VelkGlassButton>(view, QStringLiteral("Cancel")));
  EXPECT_FALSE(store->isSigningIn());
  clock->hold = false;

  signIn();
  EXPECT_TRUE(shows(QStringLiteral("balance")));
  // Replaces the profile answer that signIn set up, so the next refresh fails while the account is
  // still signed in. The card then has to show its error.
  gateway.answer("/v1/me", FakeGateway::json(500, R"({"error":"down"})"));
  runTask(store->refresh());
  settle(view);
  EXPECT_TRUE(shows(QStringLiteral("error")));
  syncCatalogue();
  runTask(store->signOut());
  settle(view);
  syncCatalogue();
  EXPECT_NE(shownAuthBlock(), nullptr);
  EXPECT_TRUE(headerShows(QStringLiteral("Not connected")));
}

TEST_F(SettingsCardOnScreen, typingKeepsTheKeyboardAcrossTheRebuildsItCauses) {
  // Qt gives keyboard focus only within the active window, so without this wait the focus checks
  // below would say nothing about the card.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  card->selectProvider(VelkAIProvider::openAI);
  pressDisclosure(card->allModelsTitle());
  pressDisclosure(card->ownKeyTitle());
  pressDisclosure(card->advancedTitle());
  for (QLineEdit *field : {view->searchField(), view->keyField(), view->modelField()}) {
    // With a mouse reason QLineEdit leaves its text unselected, while focus by Tab would select
    // all of it and the first letter would replace it. The model field's default text depends on
    // this.
    field->setFocus(Qt::MouseFocusReason);
    for (const QChar typed : QStringLiteral("gpt")) {
      // The key goes to whatever holds the focus at that moment, as a real keyboard's would. If a
      // rebuild moved the focus after "g", the "p" would land elsewhere and the field would lack
      // it.
      QTest::keyClick(QApplication::focusWidget(), typed.toLatin1());
      // Settling after each letter puts the rebuild between two keystrokes instead of after the
      // whole word.
      settle(view);
    }
    EXPECT_TRUE(field->hasFocus()) << field->placeholderText().toStdString();
    // Only the end is compared, because the model field already holds the model that
    // selectProvider filled in, and the typed letters follow it.
    EXPECT_TRUE(field->text().endsWith(QStringLiteral("gpt"))) << field->text().toStdString();
  }
  // The same letters must also have reached the state, not just the line edits.
  EXPECT_EQ(card->searchQuery(), QStringLiteral("gpt"));
  EXPECT_EQ(card->apiKeyInput(), QStringLiteral("gpt"));
  EXPECT_TRUE(card->config().model.endsWith(QStringLiteral("gpt")));
}

TEST_F(SettingsCardOnScreen, theSearchFieldHasItsMagnifierAndAClearButtonWhileThereIsAQuery) {
  pressDisclosure(card->allModelsTitle());
  // A choice other than the default, so that the last check can tell a kept filter from a reset
  // one.
  press(namedWidget(view, QStringLiteral("filter-cloud")));
  QLineEdit *search = view->searchField();
  ASSERT_EQ(search->actions().size(), 2);
  // QLineEdit shows an action through a small button of its own, and both the field and that
  // button are associated with the action. The one that is not the field is therefore the button,
  // and its geometry is in the field's coordinates, so it can be compared with half the field's
  // width.
  const auto placeOf = [search](QAction *action) {
    const QList<QObject *> shown = action->associatedObjects();
    const auto button = std::find_if(shown.begin(), shown.end(), [search](QObject *o) { return o != search; });
    return button == shown.end() ? QRect() : qobject_cast<QWidget *>(*button)->geometry();
  };
  QAction *magnifier = search->actions().first();
  EXPECT_LT(placeOf(magnifier).right(), search->width() / 2) << "the magnifier leads the field";
  EXPECT_FALSE(view->clearSearchAction()->isVisible());

  search->setFocus();
  QTest::keyClick(search, Qt::Key_Space); // a query of a single space counts
  settle(view);
  ASSERT_TRUE(view->clearSearchAction()->isVisible());
  EXPECT_GT(placeOf(view->clearSearchAction()).left(), search->width() / 2) << "the clear button trails it";
  // The same rule as in placeOf finds the button, so the query is cleared by a real click and not
  // by triggering the action.
  QWidget *clearButton = nullptr;
  for (QObject *shown : view->clearSearchAction()->associatedObjects()) {
    if (shown != search) {
      clearButton = qobject_cast<QWidget *>(shown);
    }
  }
  press(clearButton);
  EXPECT_EQ(card->searchQuery(), QString());
  EXPECT_EQ(search->text(), QString());
  EXPECT_FALSE(view->clearSearchAction()->isVisible());
  EXPECT_EQ(card->selectedCategory(), VelkAIModelFilterCategory::cloud) << "the chips keep their choice";
}

TEST_F(SettingsCardOnScreen, theSelectedFilterChipIsFilledWithTheAccent) {
  pressDisclosure(card->allModelsTitle());
  // Each choice follows another one, so the chip chosen before must also lose its fill, text
  // colour and weight.
  for (const char *chosen : {"all", "vision", "installed"}) {
    press(namedWidget(view, QStringLiteral("filter-") + QLatin1String(chosen)));
    const QList<VelkFilterChip *> chips = view->findChildren<VelkFilterChip *>();
    int shown = 0;
    for (VelkFilterChip *chip : chips) {
      // Chips that are not on screen are left out of both the checks and the count.
      if (!chip->isVisible()) {
        continue;
      }
      ++shown;
      const bool selected = chip->objectName() == QStringLiteral("filter-") + QLatin1String(chosen);
      EXPECT_EQ(chip->isSelected(), selected) << chip->objectName().toStdString();
      EXPECT_EQ(chip->fillColor(), selected ? VelkGlassTokens::accentViolet() : VelkGlassTokens::surface2());
      EXPECT_EQ(chip->textColor(), selected ? QColor::fromRgbF(0, 0, 0, 0.9f) : VelkGlassTokens::textPrimary());
      EXPECT_EQ(chip->font().weight(), selected ? QFont::DemiBold : QFont::Medium);
    }
    // Without the count, a card showing no chips would pass, since the loop would have checked
    // nothing.
    EXPECT_EQ(shown, 7);
  }
}

TEST_F(SettingsCardOnScreen, busyButtonsTurnWhileTheirWorkRunsAndTheConnectButtonHasItsBolt) {
  bool connected = false;
  card->setConnectVelkKnowledge([&] { connected = true; });
  pressDisclosure(card->ownKeyTitle());
  // The last argument is the state being looked for: false for a button at rest with its symbol,
  // true for one that is turning.
  VelkGlassLabelButton *connectButton = symbolButton(view, QStringLiteral("connectVelkKnowledge"), false);
  ASSERT_NE(connectButton, nullptr);
  EXPECT_EQ(connectButton->symbol(), QStringLiteral("bolt.fill"));
  press(connectButton);
  EXPECT_TRUE(connected);

  // Signed out: the browser sign-in turns while the browser is waited for, beside the status.
  store->startOneClickSignIn();
  VelkGlassLabelButton *browser = symbolButton(view, QStringLiteral("browserSignIn"), true);
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->isEnabled());
  EXPECT_NE(view->findChild<VelkActivityIndicator *>(QStringLiteral("signInWaiting")), nullptr);
  store->cancelPendingSignIn();
  // The button is looked up again after each change of state, so the test does not depend on the
  // card keeping the same widget.
  browser = symbolButton(view, QStringLiteral("browserSignIn"), false);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->symbol(), QStringLiteral("safari"));

  // Signed in: the header's refresh, and the catalogue's update in the advanced section.
  signIn();
  pressDisclosure(card->advancedTitle());
  // Held before the two tasks start. A QCoro task runs at once up to its first wait, so with the
  // answers held back both buttons are busy together when they are looked at.
  gateway.hold();
  QCoro::Task<void> refreshing = store->refresh();
  QCoro::Task<void> syncing = catalog->refresh(true, true);
  VelkGlassLabelButton *refresh = symbolButton(view, QStringLiteral("refresh"), true);
  ASSERT_NE(refresh, nullptr);
  EXPECT_FALSE(refresh->isEnabled());
  EXPECT_EQ(refresh->text(), QString()) << "the ring alone while refreshing";
  VelkGlassLabelButton *update = symbolButton(view, QStringLiteral("updateModelList"), true);
  ASSERT_NE(update, nullptr);
  EXPECT_FALSE(update->isEnabled());
  // The answers must be let go before the tasks are run to their end, which could not come while
  // the gateway holds them.
  gateway.release();
  runTask(std::move(refreshing));
  runTask(std::move(syncing));
  refresh = symbolButton(view, QStringLiteral("refresh"), false);
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
  EXPECT_NE(symbolButton(view, QStringLiteral("updateModelList"), false), nullptr);
}

TEST_F(SettingsCardOnScreen, aLongEmailIsShortenedInTheMiddle) {
  signIn(QStringLiteral(R"({"available_micros":12500000,"credit_unit_micros":1000000,"email":"%1"})").arg(longEmail).toUtf8());
  auto *email = qobject_cast<VelkMiddleElidedLabel *>(namedWidget(view, QStringLiteral("email")));
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->fullText(), longEmail);
  // A label that asked for room for its full text would raise the card's minimum width, so this is
  // checked apart from the width it was given.
  EXPECT_LE(view->minimumSizeHint().width(), VelkAIViewMetrics::cardMinimumWidth) << "the address does not widen the card";
  EXPECT_LE(email->width(), view->width());
  EXPECT_TRUE(email->text().contains(QStringLiteral("…"))) << email->text().toStdString();
  // Four characters kept at either end, together with the ellipsis, show that the cut lies between
  // them and that the domain's ending stays readable.
  EXPECT_TRUE(email->text().startsWith(longEmail.left(4)));
  EXPECT_TRUE(email->text().endsWith(longEmail.right(4)));
}

// Built on the plain CreditsViews fixture, because every shot makes its own card and state. The
// shots share the store and gateway and run in a fixed order: signed out, two pending sign-ins,
// then three with the account signed in.
TEST_F(CreditsViews, cardScreenshotsOfEveryStateInBothLanguages) {
  // QByteArray::replace changes the array it is called on, so it works on a copy of the shared
  // profile.
  const QByteArray longProfile = QByteArray(signedInProfile).replace("<b>ayse</b>@example.com", longEmail.toUtf8());
  for (const auto &[language, code] :
       {std::pair{VelkLanguage(VelkLanguage::en), "en"}, std::pair{VelkLanguage(VelkLanguage::tr), "tr"}}) {
    const QString suffix = QLatin1Char('-') + QLatin1String(code);
    // Builds a view on the given state, lets `arrange` open what belongs to the view's own blocks,
    // and takes the picture. The view is deleted before the caller's state leaves its scope, so it
    // never outlives what it shows.
    const auto shoot = [&](const char *name, VelkAIUnifiedSettingsUIState &state,
                           const std::function<void(VelkAIUnifiedSettingsCard &)> &arrange, Settle until = Settle::storesAtRest) {
      auto *view = new VelkAIUnifiedSettingsCard(&state, VelkGlassTokens::accentViolet());
      arrange(*view);
      screenshot(view, QStringLiteral("ai-settings-card-") + QLatin1String(name) + suffix, until);
      delete view;
    };
    // Every shot gets a new state, so opened sections, filters and key feedback do not carry over
    // from the one before.
    const auto freshState = [&] {
      auto state = std::make_unique<VelkAIUnifiedSettingsUIState>(store.get(), catalog.get(), language);
      state->setKeyHandlers([](const QString &) { return true; }, [] { return true; });
      state->setConnectVelkKnowledge([] {});
      return state;
    };
    // The first language's pass ends with the account signed in, so the second has to sign out to
    // start from the same point.
    store->cancelPendingSignIn();
    runTask(store->signOut());
    {
      auto state = freshState();
      state->toggleAllModels();
      state->setSelectedCategory(VelkAIModelFilterCategory::cloud);
      state->setSearchQuery(QStringLiteral("gpt"));
      shoot("signed-out", *state, [](VelkAIUnifiedSettingsCard &) {});
    }
    {
      auto state = freshState();
      state->toggleOwnKeySection();
      state->selectProvider(VelkAIProvider::openAI);
      state->setHasSavedAPIKey(true);
      state->setAPIKeyInput(QStringLiteral("sk-new"));
      // Comes after selectProvider, which clears the key feedback. The handler from freshState
      // accepts the key, so the shot shows the saved message and an emptied field.
      state->saveKey();
      store->startOneClickSignIn();
      ASSERT_TRUE(spinUntil([&] { return store->pendingConnectURL().has_value(); }));
      // These two toggles live in the auth block's state, which is reached through the view, so
      // they cannot be set before the card is built.
      shoot("browser-sign-in", *state, [](VelkAIUnifiedSettingsCard &view) {
        view.authBlock()->state()->toggleOtherOptions();
        view.authBlock()->state()->toggleManualToken();
      });
      store->cancelPendingSignIn();
    }
    {
      auto state = freshState();
      state->toggleOwnKeySection();
      state->toggleAdvancedSettings();
      gateway.answer("/v1/device/code", FakeGateway::json(200, R"({"device_code":"D","user_code":"ABCD-EFGH",
          "verification_uri":"https://account.example/device","verification_uri_complete":"https://account.example/device?c=1",
          "expires_in":600,"interval":5})"));
      clock->hold = true;
      store->startDeviceSignIn();
      ASSERT_TRUE(spinUntil([&] { return store->pendingDeviceSignIn().has_value(); }));
      shoot("device-sign-in", *state, [](VelkAIUnifiedSettingsCard &) {});
      store->cancelPendingSignIn();
      clock->hold = false;
    }
    // The remaining three shots are taken with this account, whose long address puts the shortened
    // label in the pictures.
    saveToken();
    answerProfile(longProfile);
    runTask(store->refresh());
    {
      auto state = freshState();
      state->toggleBudgetEditor();
      state->toggleOwnKeySection();
      state->selectProvider(VelkAIProvider::ollamaLocal);
      shoot("signed-in", *state, [](VelkAIUnifiedSettingsCard &view) { view.budgetEditor()->state()->toggleExpanded(); });
    }
    {
      auto state = freshState();
      state->toggleOwnKeySection();
      state->toggleAdvancedSettings();
      gateway.hold();
      QCoro::Task<void> refreshing = store->refresh();
      QCoro::Task<void> syncing = catalog->refresh(true, true);
      // Waits for the view only. The stores cannot come to rest while the gateway holds their
      // answers, so the default wait would not fit this shot.
      shoot(
          "refreshing", *state, [](VelkAIUnifiedSettingsCard &) {}, Settle::viewOnly);
      gateway.release();
      runTask(std::move(refreshing));
      runTask(std::move(syncing));
    }
    {
      auto state = freshState();
      gateway.answer("/v1/me", FakeGateway::json(500, R"({"error":"down"})"));
      runTask(store->refresh());
      shoot("error", *state, [](VelkAIUnifiedSettingsCard &) {});
      // Puts the good profile back, as the 500 would otherwise remain the answer to later profile
      // requests.
      answerProfile(longProfile);
    }
  }
}
