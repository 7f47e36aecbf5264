// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StoreSupport.h"

#include "kit/aiviews/VelkCreditsAuthUIState.h"

#include <gtest/gtest.h>

namespace {

// Drives the sign-in block through its visible choices, the device sign-in and the pasted
// connection code, on a store that talks to a fake gateway. A test scripts the gateway's answer,
// calls an action on the block and then reads the block's getters, so the answer has to be set
// before the action. The helper builds the device answer from two addresses; it takes the complete
// one first although the plain one fills the first placeholder. Both are filled in a single call,
// so a percent sequence inside one address can't be taken for a placeholder.
QByteArray deviceStart(const char *complete, const char *plain) {
  return QStringLiteral(R"({"device_code":"D","user_code":"WXYZ-1234","verification_uri":"%1",
      "verification_uri_complete":"%2","expires_in":600,"interval":5})")
      .arg(QString::fromUtf8(plain), QString::fromUtf8(complete))
      .toUtf8();
}

// Collects what the block opens and copies in its own members, apart from the base fixture's list
// of opened addresses. The callbacks capture the fixture, so the block must not outlive it.
class AuthBlock : public CreditsStoreTest {
protected:
  void SetUp() override {
    CreditsStoreTest::SetUp();
    block = std::make_unique<VelkCreditsAuthUIState>(store.get(), VelkLanguage::en);
    block->setOpener([this](const QUrl &url) { blockOpened.append(url); });
    block->setClipboard([this](const QString &text) { clipboard = text; });
  }
  // The block holds a raw pointer to the store, so it goes before the base fixture is torn down.
  void TearDown() override {
    block.reset();
    CreditsStoreTest::TearDown();
  }
  std::unique_ptr<VelkCreditsAuthUIState> block;
  QList<QUrl> blockOpened;
  QString clipboard;
};

} // namespace

TEST_F(AuthBlock, signedOutShowsTheChoicesAndTheDisclosuresNest) {
  EXPECT_TRUE(block->showsChoices());
  EXPECT_TRUE(block->browserButtonEnabled());
  EXPECT_FALSE(block->statusText());
  EXPECT_FALSE(block->showsManualEntry());
  block->toggleOtherOptions();
  block->toggleManualToken();
  EXPECT_TRUE(block->showsManualEntry());
  // Closing the outer options only hides the manual entry. Its own flag stays set, so reopening
  // the options would show it again.
  block->toggleOtherOptions();
  EXPECT_FALSE(block->showsManualEntry()) << "closing the options hides the entry";
  EXPECT_TRUE(block->showManualToken());
  // Spaces and line breaks alone count as no input, so saving stays disabled.
  block->setManualTokenInput(QStringLiteral(" \n "));
  EXPECT_FALSE(block->saveEnabled());
  EXPECT_EQ(block->placeholder(), QStringLiteral("Paste account.quorvane.com connection code (qvc_…)…"));
  block->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(block->placeholder(), QStringLiteral("account.quorvane.com bağlantı kodunu yapıştırın (qvc_…)…"));
}

TEST_F(AuthBlock, onlyWebAddressesOfTheDeviceSignInAreOffered) {
  struct Case {
    const char *complete;
    const char *plain;
    std::optional<QUrl> offered;
  };
  // The complete address is preferred and the plain one is the fallback, but only http and https
  // are accepted. In the second case the script address is passed over for the plain one; in the
  // last two neither qualifies and nothing is offered.
  const Case cases[] = {
      {"https://portal.example/d?u=1", "https://portal.example/d", QUrl(QStringLiteral("https://portal.example/d?u=1"))},
      {"javascript:alert(1)", "http://portal.example/d", QUrl(QStringLiteral("http://portal.example/d"))},
      {"file:///etc/passwd", "ftp://portal.example/d", std::nullopt},
      {"not a url", "", std::nullopt},
  };
  // With the clock held, the sign-in stays pending while its waiting state is checked.
  clock->hold = true;
  for (const Case &c : cases) {
    gateway.answer("/v1/device/code", FakeGateway::json(200, deviceStart(c.complete, c.plain)));
    blockOpened.clear();
    block->startDeviceSignIn();
    ASSERT_TRUE(spinUntil([this] { return store->pendingDeviceSignIn().has_value(); }));
    EXPECT_EQ(block->verificationURL(), c.offered) << c.complete;
    EXPECT_FALSE(block->browserShowsSpinner()) << "the device approval shows the code, not a spinner";
    EXPECT_FALSE(block->deviceButtonEnabled());
    EXPECT_EQ(block->statusText(), QStringLiteral("Waiting for device approval in browser…"));
    EXPECT_FALSE(block->reopenURL());
    block->openVerificationPage();
    EXPECT_EQ(blockOpened, c.offered ? QList<QUrl>{*c.offered} : QList<QUrl>{});
    // This is the base fixture's list, not the block's. It isn't cleared between cases, so
    // addresses opened earlier are checked again.
    for (const QUrl &url : opened) {
      EXPECT_TRUE(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
          << url.toString().toStdString();
    }
    // Ends the pending sign-in so that the next case starts from a clean state.
    block->cancelSignIn();
    EXPECT_FALSE(store->isSigningIn());
  }
}

TEST_F(AuthBlock, copyingTheCodePutsOnlyTheCode) {
  clock->hold = true;
  gateway.answer("/v1/device/code", FakeGateway::json(200, deviceStart("https://p.example/x", "https://p.example")));
  block->startDeviceSignIn();
  ASSERT_TRUE(spinUntil([this] { return block->deviceCode().has_value(); }));
  EXPECT_EQ(block->copyTitle(), QStringLiteral("Copy"));
  block->copyDeviceCode();
  EXPECT_EQ(clipboard, QStringLiteral("WXYZ-1234"));
  EXPECT_EQ(block->copyTitle(), QStringLiteral("Copied"));
  block->cancelSignIn();
}

TEST_F(AuthBlock, aSavedConnectionCodeClosesEverythingARefusedOneChangesNothing) {
  // The gateway refuses the code, so the entry stays open and the text keeps even its spaces,
  // ready to be corrected.
  gateway.answer("/v1/me", FakeGateway::json(401, "{}"));
  block->toggleOtherOptions();
  block->toggleManualToken();
  block->setManualTokenInput(QStringLiteral("  qvc_bad "));
  runTask(block->saveManualToken());
  EXPECT_TRUE(block->showsManualEntry());
  EXPECT_EQ(block->manualTokenInput(), QStringLiteral("  qvc_bad "));

  answerProfile(R"({"available_micros":5})");
  block->setManualTokenInput(QStringLiteral("  qvc_good "));
  runTask(block->saveManualToken());
  // The code is stored without the spaces around it, unlike the text kept after a refusal.
  EXPECT_EQ(manager->savedToken(), QStringLiteral("qvc_good"));
  EXPECT_TRUE(block->manualTokenInput().isEmpty());
  EXPECT_FALSE(block->showOtherOptions() || block->showManualToken() || block->showReconnectOptions());
  EXPECT_TRUE(block->isSignedIn());
  EXPECT_FALSE(block->showsChoices()) << "signed in, the choices wait behind Switch Account";
  block->toggleReconnectOptions();
  EXPECT_TRUE(block->showsChoices());
}
