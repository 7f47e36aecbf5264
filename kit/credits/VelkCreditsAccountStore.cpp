// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsAccountStore.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/credits/VelkCreditsAppIdentity.h"
#include "kit/credits/VelkCreditsCancellation.h"
#include "kit/credits/VelkCreditsClock.h"
#include "kit/credits/VelkCreditsEndpoints.h"
#include "kit/credits/VelkCreditsMicros.h"
#include "kit/credits/VelkCreditsSignInFlows.h"

#include <algorithm>
#include <cmath>

namespace {

// Share of a daily or monthly limit at which healthStatus starts to warn. The comparison includes
// the bound, so a ratio of exactly 0.8 already counts.
constexpr double warningRatio = 0.8;

// Turns NaN and the infinities into "no value", so a bad number is handled like an absent one and
// never reaches the balance arithmetic.
std::optional<double> finiteOrNone(std::optional<double> value) {
  if (value && std::isfinite(*value)) {
    return value;
  }
  return std::nullopt;
}

} // namespace

// A null clock is replaced by the system clock, so the other methods use m_clock without checking
// it.
VelkCreditsAccountStore::VelkCreditsAccountStore(std::shared_ptr<VelkCreditsAccountManager> manager,
                                                 std::shared_ptr<VelkCreditsClock> clock, QObject *parent)
    : QObject(parent), m_manager(std::move(manager)),
      m_clock(clock ? std::move(clock) : std::make_shared<VelkCreditsSystemClock>()) {}

VelkCreditsAccountStore::~VelkCreditsAccountStore() = default;

// Made on first use and never deleted, with no parent to delete it, so the pointer stays valid
// until the process ends.
VelkCreditsAccountStore *VelkCreditsAccountStore::shared() {
  static VelkCreditsAccountStore *instance = new VelkCreditsAccountStore(VelkCreditsAccountManager::shared());
  return instance;
}

// The setters below go through here. An equal value emits nothing, which lets callers set the same
// state repeatedly without waking listeners. The field is stored before the signal goes out, so a
// slot that reads it back sees the new value.
template <typename T> void VelkCreditsAccountStore::publish(T &field, T value, void (VelkCreditsAccountStore::*signal)()) {
  if (field == value) {
    return;
  }
  field = std::move(value);
  Q_EMIT(this->*signal)();
}

void VelkCreditsAccountStore::setIsSignedIn(bool value) {
  publish(m_isSignedIn, value, &VelkCreditsAccountStore::isSignedInChanged);
}
void VelkCreditsAccountStore::setProfile(std::optional<VelkCreditAccountProfile> value) {
  publish(m_profile, std::move(value), &VelkCreditsAccountStore::profileChanged);
}
void VelkCreditsAccountStore::setActiveAIProviders(QList<VelkGatewayAIProvider> value) {
  publish(m_activeAIProviders, std::move(value), &VelkCreditsAccountStore::activeAIProvidersChanged);
}
void VelkCreditsAccountStore::setIsRefreshing(bool value) {
  publish(m_isRefreshing, value, &VelkCreditsAccountStore::isRefreshingChanged);
}
void VelkCreditsAccountStore::setIsSigningIn(bool value) {
  publish(m_isSigningIn, value, &VelkCreditsAccountStore::isSigningInChanged);
}
void VelkCreditsAccountStore::setIsSavingBudget(bool value) {
  publish(m_isSavingBudget, value, &VelkCreditsAccountStore::isSavingBudgetChanged);
}
void VelkCreditsAccountStore::setPendingConnectURL(std::optional<QUrl> value) {
  publish(m_pendingConnectURL, std::move(value), &VelkCreditsAccountStore::pendingConnectURLChanged);
}
void VelkCreditsAccountStore::setPendingDeviceSignIn(std::optional<VelkDeviceSignInStart> value) {
  publish(m_pendingDeviceSignIn, std::move(value), &VelkCreditsAccountStore::pendingDeviceSignInChanged);
}
void VelkCreditsAccountStore::setLastSyncedAt(std::optional<QDateTime> value) {
  publish(m_lastSyncedAt, std::move(value), &VelkCreditsAccountStore::lastSyncedAtChanged);
}
void VelkCreditsAccountStore::setLastError(std::optional<QString> value) {
  publish(m_lastError, std::move(value), &VelkCreditsAccountStore::lastErrorChanged);
}

// The signed-in flag drops first: a listener that asks for healthStatus between these signals gets
// disconnected, even while the old profile is still in place. The sync time is set as well,
// because knowing that nobody is signed in is also an up-to-date answer for refreshIfStale.
void VelkCreditsAccountStore::publishSignedOut() {
  setIsSignedIn(false);
  setProfile(std::nullopt);
  setActiveAIProviders({});
  setLastSyncedAt(m_clock->now());
  setLastError(std::nullopt);
}

// The name the gateway's own budget record carries wins over the local one, so a change made under
// this name goes to the same record. An empty name in that record counts as none.
QString VelkCreditsAccountStore::currentAppName() const {
  if (m_profile && m_profile->currentAppBudget && !m_profile->currentAppBudget->app.isEmpty()) {
    return m_profile->currentAppBudget->app;
  }
  return VelkCreditsAppIdentity::currentAppName();
}

// The profile's dedicated entry comes first. Without it the general list is searched by
// application name, ignoring case, and the first match wins. No profile or no match gives nullopt.
std::optional<VelkAppBudgetStatus> VelkCreditsAccountStore::currentAppBudget() const {
  if (!m_profile) {
    return std::nullopt;
  }
  if (m_profile->currentAppBudget) {
    return m_profile->currentAppBudget;
  }
  const QString name = VelkCreditsAppIdentity::currentAppName();
  for (const VelkAppBudgetStatus &budget : m_profile->appBudgets.value_or(QList<VelkAppBudgetStatus>())) {
    if (budget.app.compare(name, Qt::CaseInsensitive) == 0) {
      return budget;
    }
  }
  return std::nullopt;
}

QList<VelkBudgetWarning> VelkCreditsAccountStore::budgetWarnings() const {
  return m_profile ? m_profile->budgetWarnings.value_or(QList<VelkBudgetWarning>()) : QList<VelkBudgetWarning>();
}

// Checks run from worst to mildest, so one critical sign hides any warning. Critical means less
// than one micro available, an exceeded budget or a critical warning entry. A missing ratio never
// counts as high: with a daily ratio of 0.85 and no monthly one the result is warning, through the
// daily ratio alone.
VelkCreditsHealthStatus VelkCreditsAccountStore::healthStatus() const {
  if (!m_isSignedIn || !m_profile) {
    return VelkCreditsHealthStatus::disconnected;
  }
  const std::optional<VelkAppBudgetStatus> budget = currentAppBudget();
  const QList<VelkBudgetWarning> warnings = budgetWarnings();
  if (m_profile->availableMicros < 1 || (budget && budget->exceeded) ||
      std::any_of(warnings.begin(), warnings.end(), [](const VelkBudgetWarning &w) { return w.isCritical(); })) {
    return VelkCreditsHealthStatus::critical;
  }
  auto high = [](std::optional<double> ratio) { return ratio && *ratio >= warningRatio; };
  const bool budgetWarning = budget ? (high(budget->effectiveDailyRatio()) || budget->nearLimit || m_profile->lowBalance ||
                                       high(budget->effectiveMonthlyRatio()))
                                    : m_profile->lowBalance;
  if (budgetWarning || !warnings.isEmpty()) {
    return VelkCreditsHealthStatus::warning;
  }
  return VelkCreditsHealthStatus::healthy;
}

bool VelkCreditsAccountStore::hasWarningOrAlert() const {
  const VelkCreditsHealthStatus status = healthStatus();
  return status == VelkCreditsHealthStatus::warning || status == VelkCreditsHealthStatus::critical;
}

// Loads the profile, then the provider list, for the token in the account file. Only one runs at a
// time; a second call returns at once without waiting for the first. After each await the account
// number is compared with the one taken at the start, so an answer for an earlier account changes
// nothing.
QCoro::Task<void> VelkCreditsAccountStore::refresh() {
  if (m_isRefreshing) {
    co_return;
  }
  setIsRefreshing(true);
  QPointer<VelkCreditsAccountStore> self(this);
  const quint64 account = m_accountGeneration;
  // Tests the guarded pointer before the member call, since the store may have been destroyed
  // during an await.
  auto current = [&self, account] { return self && self->isCurrentAccount(account); };
  // This local copy keeps the manager alive until the coroutine ends, even if the store goes away
  // first.
  const std::shared_ptr<VelkCreditsAccountManager> manager = m_manager;
  if (!manager->savedToken()) {
    publishSignedOut();
    setIsRefreshing(false);
    co_return;
  }
  QCoro::Task<VelkCreditsResult<VelkCreditAccountProfile>> fetching = manager->fetchProfile(std::nullopt);
  VelkCreditsResult<VelkCreditAccountProfile> profile = co_await fetching;
  // Leaves m_isRefreshing alone on purpose. dropAnswersInFlight has already cleared it when the
  // account changed, and by now it may belong to a newer refresh.
  if (!current()) {
    co_return;
  }
  if (!profile) {
    // Only a refused token signs the account out on screen. Other failures, such as a lost
    // connection, keep the last known profile and just report the error.
    if (profile.failure().is(VelkCreditsError::Code::unauthorized)) {
      setIsSignedIn(false);
      setProfile(std::nullopt);
    }
    setLastError(profile.failure().description());
    setIsRefreshing(false);
    co_return;
  }
  // The profile is set before the signed-in flag, so a listener to isSignedInChanged already finds
  // a profile to show.
  setProfile(profile.value());
  setIsSignedIn(true);
  setLastSyncedAt(m_clock->now());
  setLastError(std::nullopt);
  QCoro::Task<VelkCreditsResult<VelkGatewayAIModelsResponse>> listing = manager->fetchAvailableAIProviders(std::nullopt);
  VelkCreditsResult<VelkGatewayAIModelsResponse> models = co_await listing;
  if (!current()) {
    co_return;
  }
  // A failed listing is not reported and the earlier providers stay, because the profile has
  // loaded and counts as a successful sync by itself.
  if (models) {
    setActiveAIProviders(models.value().providers);
  }
  setIsRefreshing(false);
}

// Nothing is aborted here. Raising the number makes coroutines that still wait recognise their
// answer as outdated: a refresh that started under 4 finds 5 and returns without publishing.
void VelkCreditsAccountStore::dropAnswersInFlight() {
  ++m_accountGeneration;
  // The refresh left behind gives up its flag: the new account's refresh must not wait for it.
  setIsRefreshing(false);
}

QCoro::Task<void> VelkCreditsAccountStore::refreshIfStale(double maxAgeSeconds) {
  if (m_isRefreshing) {
    co_return;
  }
  // Never synced counts as stale. With a maximum of 60, an age of 59,999 ms is 59.999 seconds and
  // still fresh, while 60,000 ms is stale.
  const bool stale = !m_lastSyncedAt || static_cast<double>(m_lastSyncedAt->msecsTo(m_clock->now())) / 1000.0 >= maxAgeSeconds;
  // Even a fresh state is reloaded when the account file and the signed-in flag disagree, for
  // instance after a token was saved or removed outside this store.
  if (stale || m_manager->savedToken().has_value() != m_isSignedIn) {
    co_await refresh();
  }
}

// Takes a balance that arrived outside a refresh. Non-finite values are dropped, and if neither
// value is left the state stays untouched, including the sync time.
void VelkCreditsAccountStore::applyLiveBillingBalance(std::optional<double> availableUSD,
                                                      std::optional<double> creditsAvailable) {
  availableUSD = finiteOrNone(availableUSD);
  creditsAvailable = finiteOrNone(creditsAvailable);
  if (!availableUSD && !creditsAvailable) {
    return;
  }
  if (m_profile) {
    setProfile(m_profile->updatingBalance(availableUSD, creditsAvailable));
  } else {
    // Without a profile a minimal one is built in micros, and the dollar amount wins when both are
    // given. 1.5 dollars and 1500 credits both give 1,500,000 micros, which is under the 2,000,000
    // bound and so marked low; a negative amount becomes 0.
    const double scaled = availableUSD ? *availableUSD * 1'000'000.0 : *creditsAvailable * 1000.0;
    const qint64 micros = std::max<qint64>(VelkCreditsMicros::rounded(scaled), 0);
    VelkCreditAccountProfile made;
    made.balanceMicros = micros;
    made.availableMicros = micros;
    made.lowBalance = micros < 2'000'000;
    made.portalUrl = VelkCreditsEndpoints::defaultPortalURL();
    setProfile(made);
  }
  setIsSignedIn(true);
  setLastSyncedAt(m_clock->now());
}

// Shared path of saving and deleting a budget, one change at a time; a second call gets false. The
// operation is a parameter, so it lives in this coroutine's frame until the end. That matters
// because the lambdas passed in are coroutines too, and their captures stay in the lambda object,
// not in their own frames.
template <typename Operation> QCoro::Task<bool> VelkCreditsAccountStore::changeBudget(Operation operation) {
  if (m_isSavingBudget) {
    co_return false;
  }
  setIsSavingBudget(true);
  QPointer<VelkCreditsAccountStore> self(this);
  const quint64 account = m_accountGeneration;
  QCoro::Task<std::optional<VelkCreditsFailure>> running = operation(m_manager);
  const std::optional<VelkCreditsFailure> failure = co_await running;
  if (!self) {
    co_return false;
  }
  // dropAnswersInFlight does not touch the saving flag, so it has to be cleared on this path too,
  // or later budget changes would be turned away.
  if (!isCurrentAccount(account)) {
    // The answer was for the account signed out of (or replaced) meanwhile: neither its error
    // nor a refresh on its behalf belongs on the card.
    setIsSavingBudget(false);
    co_return false;
  }
  if (failure) {
    setLastError(failure->description());
    setIsSavingBudget(false);
    co_return false;
  }
  setLastError(std::nullopt);
  // The refresh runs while the saving flag is still set, to bring in the changed budget. Its
  // outcome does not alter the result: true means that the gateway accepted the change.
  co_await refresh();
  if (!self) {
    co_return false;
  }
  setIsSavingBudget(false);
  co_return true;
}

namespace {

// An absent, empty or blank name falls back to the current application; " Notes " becomes "Notes".
QString budgetName(const std::optional<QString> &app, const QString &fallback) {
  const QString trimmed = app.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

} // namespace

QCoro::Task<bool> VelkCreditsAccountStore::saveAppBudget(std::optional<QString> app, std::optional<double> dailyLimitCredits,
                                                         std::optional<double> monthlyLimitCredits,
                                                         std::optional<double> lowBalanceThresholdCredits) {
  const QString name = budgetName(app, currentAppName());
  // Captures by value and receives the manager as an argument, so the operation never touches the
  // store, which may be destroyed while the request runs.
  auto operation = [=](std::shared_ptr<VelkCreditsAccountManager> manager) -> QCoro::Task<std::optional<VelkCreditsFailure>> {
    auto saving = manager->saveAppBudget(name, dailyLimitCredits, monthlyLimitCredits, lowBalanceThresholdCredits, std::nullopt);
    auto result = co_await saving;
    co_return result ? std::nullopt : std::optional<VelkCreditsFailure>(result.failure());
  };
  QCoro::Task<bool> changing = changeBudget(std::move(operation));
  co_return co_await changing;
}

QCoro::Task<bool> VelkCreditsAccountStore::deleteAppBudget(std::optional<QString> app) {
  const QString name = budgetName(app, currentAppName());
  auto operation = [=](std::shared_ptr<VelkCreditsAccountManager> manager) -> QCoro::Task<std::optional<VelkCreditsFailure>> {
    auto deleting = manager->deleteAppBudget(name, std::nullopt);
    auto result = co_await deleting;
    co_return result ? std::nullopt : std::optional<VelkCreditsFailure>(result.failure());
  };
  QCoro::Task<bool> changing = changeBudget(std::move(operation));
  co_return co_await changing;
}

// Cancels any earlier attempt first, so at most one is active. The returned number is the one
// cancelPendingSignIn just raised; the flow hands it back to endSignIn to show that it is still
// the current attempt.
quint64 VelkCreditsAccountStore::beginSignIn() {
  cancelPendingSignIn();
  setIsSigningIn(true);
  setLastError(std::nullopt);
  m_activeSignIn = new VelkCreditsCancellation(this);
  return m_signInGeneration;
}

// A flow that was replaced or cancelled may still get here late. It must not clear the flags, link
// or device code of its successor, so an outdated number does nothing.
void VelkCreditsAccountStore::endSignIn(quint64 generation) {
  if (!isCurrentSignIn(generation)) {
    return;
  }
  setIsSigningIn(false);
  setPendingConnectURL(std::nullopt);
  setPendingDeviceSignIn(std::nullopt);
  if (m_activeSignIn) {
    m_activeSignIn->deleteLater();
  }
  m_activeSignIn.clear();
}

void VelkCreditsAccountStore::cancelPendingSignIn() {
  // Raised before cancel() runs, so whatever the stopped flow does in response already counts as
  // outdated. The member is cleared first for the same reason: code reached from cancel() finds no
  // active attempt.
  ++m_signInGeneration;
  if (VelkCreditsCancellation *running = m_activeSignIn.data()) {
    m_activeSignIn.clear();
    running->cancel();
    // Deleted from the event loop rather than here, since the stopped flow may still be using the
    // object.
    running->deleteLater();
  }
  setIsSigningIn(false);
  setPendingConnectURL(std::nullopt);
  setPendingDeviceSignIn(std::nullopt);
}

void VelkCreditsAccountStore::startOneClickSignIn() {
  const quint64 generation = beginSignIn();
  VelkCreditsSignInFlows::browser(this, m_manager, portalBase(), m_browserSignInTimeoutSeconds, m_activeSignIn, generation);
}

void VelkCreditsAccountStore::startDeviceSignIn() {
  const quint64 generation = beginSignIn();
  VelkCreditsSignInFlows::device(this, m_manager, m_clock, m_activeSignIn, generation);
}

QCoro::Task<bool> VelkCreditsAccountStore::saveManualToken(QString pasted) {
  const QString token = pasted.trimmed();
  if (token.isEmpty()) {
    setLastError(velkText(QStringLiteral("Please paste a valid Quorvane token."),
                          QStringLiteral("Lütfen geçerli bir Quorvane jetonu yapıştırın."), VelkLanguage::current()));
    co_return false;
  }
  // Stops a running browser or device sign-in before the write, so that it does not go on to
  // replace the pasted token.
  cancelPendingSignIn();
  VelkCreditsResult<VelkCreditsDone> saved = m_manager->saveToken(token);
  if (!saved) {
    setLastError(saved.failure().description());
    co_return false;
  }
  // Comes after the successful save and before the refresh. Answers for the former token are now
  // outdated, and freeing the refresh flag keeps the refresh below from returning at once. A
  // failed save skips this, as the former account still stands.
  dropAnswersInFlight();
  QPointer<VelkCreditsAccountStore> self(this);
  co_await refresh();
  // The store is checked before its member is read, because it may be gone after the await.
  co_return self &&m_isSignedIn;
}

// The portal address from the profile takes precedence, so the sign-in and the pages opened below
// follow the account's own portal; the default serves until a profile is there.
QString VelkCreditsAccountStore::portalBase() const {
  return m_profile ? m_profile->portalUrl : VelkCreditsEndpoints::defaultPortalURL();
}

void VelkCreditsAccountStore::openPortalPage(const std::optional<QUrl> &url) {
  if (url) {
    m_manager->openInBrowser(*url);
  }
}

void VelkCreditsAccountStore::openBudgetsPage(VelkLanguage language) {
  openPortalPage(VelkCreditsAddresses::budgetsURL(portalBase(), language));
}

void VelkCreditsAccountStore::openTopUpPage(VelkLanguage language) {
  openPortalPage(VelkCreditsAddresses::topUpURL(portalBase(), language));
}

QCoro::Task<void> VelkCreditsAccountStore::signOut() {
  cancelPendingSignIn();
  // A refresh already out would sign the account back in with the answer it gets.
  dropAnswersInFlight();
  QPointer<VelkCreditsAccountStore> self(this);
  // Read after the number was raised, so only a later account change makes the check after the
  // await fail.
  const quint64 account = m_accountGeneration;
  QCoro::Task<bool> signingOut = m_manager->signOut();
  const bool forgotten = co_await signingOut;
  if (!self || !isCurrentAccount(account)) {
    co_return; // a sign-in came meanwhile, and its account stands
  }
  if (!forgotten) {
    // The token is still on disk and would sign the user back in: say so instead of
    // showing a sign-out that did not happen.
    setLastError(velkText(QStringLiteral("Could not remove the saved Quorvane token; this computer is still signed in."),
                          QStringLiteral("Kayıtlı Quorvane jetonu silinemedi; bu bilgisayarda oturum hâlâ açık."),
                          VelkLanguage::current()));
    co_return;
  }
  // Nor does a refresh started while the gateway was told: it read the token that is now gone.
  dropAnswersInFlight();
  publishSignedOut();
}
