// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsSignInFlows.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/credits/VelkCreditsAppIdentity.h"
#include "kit/credits/VelkCreditsCancellation.h"
#include "kit/credits/VelkCreditsClock.h"

#include <algorithm>
#include <chrono>

namespace {

// Waits and lifetimes beyond a year are taken as a year: the clock's arithmetic stays exact.
constexpr qint64 longestSeconds = 365LL * 24 * 60 * 60;

// The language is looked up at each call, so the text follows the one in force when the sign-in
// ends.
QString deniedText() {
  return velkText(QStringLiteral("Device connection was denied."), QStringLiteral("Cihaz bağlantısı reddedildi."),
                  VelkLanguage::current());
}

QString expiredText() {
  return velkText(QStringLiteral("Device approval code expired."), QStringLiteral("Onay kodunun süresi doldu."),
                  VelkLanguage::current());
}

// Tries the complete address first and falls back to the plain one. If neither can be opened,
// nothing happens here and the device flow goes on polling, with the start's details already
// published in the store.
void openVerificationPage(VelkCreditsAccountManager &manager, const VelkDeviceSignInStart &start) {
  for (const QString &text : {start.verificationURIComplete, start.verificationURI}) {
    const QUrl url(text, QUrl::StrictMode);
    if (VelkCreditsAddresses::isOpenableURL(url)) {
      manager.openInBrowser(url);
      return;
    }
  }
}

} // namespace

// setLastError takes no generation, so nothing here stops an outdated sign-in from overwriting a
// newer one's error. Callers must have checked that the generation is current, with no wait in
// between.
void VelkCreditsSignInFlows::fail(VelkCreditsAccountStore &store, const QString &text, quint64 generation) {
  store.setLastError(text);
  store.endSignIn(generation);
}

namespace {

void failSignIn(VelkCreditsAccountStore &store, const VelkCreditsFailure &failure, quint64 generation) {
  VelkCreditsSignInFlows::fail(store, failure.description(), generation);
}

} // namespace

// Runs the manager's browser sign-in and then refreshes the store. The store can vanish or move on
// to another sign-in during any wait, so current() is asked again after each co_await before the
// store is touched.
QCoro::Task<void> VelkCreditsSignInFlows::browser(QPointer<VelkCreditsAccountStore> store,
                                                  std::shared_ptr<VelkCreditsAccountManager> manager, QString portalBase,
                                                  double timeoutSeconds, QPointer<VelkCreditsCancellation> cancellation,
                                                  quint64 generation) {
  // Capturing `store` by reference works because the parameter lives in this coroutine's frame, as
  // the lambda does. The URL callback below is handed to the manager and therefore holds its own
  // copies.
  auto current = [&store, generation] { return store && store->isCurrentSignIn(generation); };
  if (!current()) {
    co_return;
  }
  VelkCreditsAccountManager::ConnectURLCallback onURL = [store, generation](const QUrl &url) {
    if (store && store->isCurrentSignIn(generation)) {
      store->setPendingConnectURL(url);
    }
  };
  // Every argument is made before the wait: the compiler mishandles temporaries that live
  // across a suspension inside one expression.
  QCoro::Task<VelkCreditsResult<QString>> signingIn = manager->startOneClickSignIn(portalBase, timeoutSeconds, true, false,
                                                                                   std::move(onURL), cancellation.data());
  VelkCreditsResult<QString> token = co_await signingIn;
  if (!current()) {
    co_return;
  }
  if (token) {
    // Dropping comes before the refresh, so the refresh's own requests are not among those
    // dropped. The manager was called with syncSharedStore false, which leaves refreshing to this
    // flow.
    store->dropAnswersInFlight();
    co_await store->refresh();
    if (!current()) {
      co_return;
    }
  } else if (!token.failure().is(VelkCreditsError::Code::signInCancelled)) {
    // A cancelled sign-in skips this step and ends without an error text.
    store->setLastError(token.failure().description());
  }
  store->endSignIn(generation);
}

// Asks for a device code, publishes it in the store, opens the verification page and polls until a
// final answer or the deadline. As in the browser flow, current() guards the store after every
// wait.
QCoro::Task<void> VelkCreditsSignInFlows::device(QPointer<VelkCreditsAccountStore> store,
                                                 std::shared_ptr<VelkCreditsAccountManager> manager,
                                                 std::shared_ptr<VelkCreditsClock> clock,
                                                 QPointer<VelkCreditsCancellation> cancellation, quint64 generation) {
  auto current = [&store, generation] { return store && store->isCurrentSignIn(generation); };
  if (!current()) {
    co_return;
  }
  QCoro::Task<VelkCreditsResult<VelkDeviceSignInStart>> starting = manager->startDeviceSignIn(
      VelkCreditsAppIdentity::currentAppName(), cancellation.data());
  VelkCreditsResult<VelkDeviceSignInStart> start = co_await starting;
  if (!current()) {
    co_return;
  }
  if (!start) {
    failSignIn(*store, start.failure(), generation);
    co_return;
  }
  store->setPendingDeviceSignIn(start.value());
  openVerificationPage(*manager, start.value());

  // The lifetime counts from the arrival of the answer. An expiresIn of 900 is kept, while 10, 0
  // or a negative figure becomes 60 seconds.
  const QDateTime deadline = clock->now().addSecs(std::clamp<qint64>(start.value().expiresIn, 60, longestSeconds));
  // An interval of 0 or 1 becomes 3 seconds, which keeps the loop from polling without a pause.
  qint64 wait = std::clamp<qint64>(start.value().interval, 3, longestSeconds);
  while (clock->now() < deadline) {
    // A server may ask for an interval longer than the code lives: never wait past its end.
    const qint64 leftMs = clock->now().msecsTo(deadline);
    // With a wait of 5 seconds and 2000 ms left, the pause is 2000 ms. One last poll still follows
    // it, because the deadline is tested only at the top of the loop. The clamp to a year keeps
    // the multiplication far from overflow.
    const std::chrono::milliseconds pause(std::min<qint64>(wait * 1000, leftMs));
    QCoro::Task<bool> sleeping = clock->sleep(pause, cancellation.data());
    const bool slept = co_await sleeping;
    if (!slept || !current()) {
      co_return; // cancelled: whoever cancelled has already cleared the sign-in state
    }
    QCoro::Task<VelkCreditsResult<VelkDevicePollResult>> polling = manager->pollDeviceSignIn(start.value().deviceCode,
                                                                                             cancellation.data());
    VelkCreditsResult<VelkDevicePollResult> poll = co_await polling;
    if (!current()) {
      co_return;
    }
    if (!poll) {
      // A failed poll ends the sign-in at once; there is no retry.
      failSignIn(*store, poll.failure(), generation);
      co_return;
    }
    using Kind = VelkDevicePollResult::Kind;
    switch (poll.value().kind) {
    case Kind::pending:
      // Inside the switch, `continue` goes back to the while condition, so the deadline is tested
      // before the next pause.
      continue;
    case Kind::slowDown:
      wait = std::min<qint64>(wait, 17) + 3;
      continue;
    case Kind::denied:
      fail(*store, deniedText(), generation);
      co_return;
    case Kind::expired:
      fail(*store, expiredText(), generation);
      co_return;
    case Kind::approved:
      // The code has served its purpose, so it is withdrawn before the refresh and does not linger
      // in the store during that wait.
      store->setPendingDeviceSignIn(std::nullopt);
      store->dropAnswersInFlight();
      co_await store->refresh();
      if (current()) {
        store->endSignIn(generation);
      }
      co_return;
    }
  }
  // Reached when the deadline passes without a final answer. The store was checked after the last
  // wait, so dereferencing it here is valid.
  fail(*store, expiredText(), generation);
}
