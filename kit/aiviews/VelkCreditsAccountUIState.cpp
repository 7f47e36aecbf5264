// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsAccountUIState.h"

#include "kit/aiviews/VelkCreditsUIFormatter.h"

// Joins a credits view to the account store: chosen store signals and language changes all end in
// one `changed`, and the getters read the store afresh on each call. Actions are passed straight
// to the store. The store is not owned and may be null or be destroyed first, so each path tests
// `m_store`; without it actions do nothing and getters report a disconnected, empty account.
VelkCreditsAccountUIState::VelkCreditsAccountUIState(VelkCreditsAccountStore *store, std::initializer_list<StoreSignal> followed,
                                                     std::optional<VelkLanguage> languageOverride, QObject *parent)
    : VelkLanguageAwareUIState(languageOverride, parent), m_store(store) {
  // followLanguage() runs before `changed`, so whatever a derived state rebuilds for the new
  // language is ready when listeners read it.
  connect(this, &VelkLanguageAwareUIState::languageRevisionChanged, this, [this] {
    followLanguage();
    Q_EMIT changed();
  });
  if (store) {
    for (const StoreSignal signal : followed) {
      connect(store, signal, this, &VelkCreditsAccountUIState::changed);
    }
  }
}

QCoro::Task<void> VelkCreditsAccountUIState::appeared() {
  if (m_store) {
    // Nothing of this object is used once the await returns. Code added after it would need a
    // guard against the object's deletion, as in VelkCreditsAuthUIState::saveManualToken().
    co_await m_store->refreshIfStale(300);
  }
}

QCoro::Task<void> VelkCreditsAccountUIState::refresh() {
  if (m_store) {
    co_await m_store->refresh();
  }
}

QCoro::Task<void> VelkCreditsAccountUIState::signOut() {
  if (m_store) {
    co_await m_store->signOut();
  }
}

void VelkCreditsAccountUIState::openTopUpPage() {
  if (m_store) {
    m_store->openTopUpPage(language());
  }
}

void VelkCreditsAccountUIState::openBudgetsPage() {
  if (m_store) {
    m_store->openBudgetsPage(language());
  }
}

// The getters that dereference profile() test this first; it covers the null store, the signed-out
// account and the profile not yet loaded.
bool VelkCreditsAccountUIState::showsAccount() const { return m_store && m_store->isSignedIn() && m_store->profile(); }

VelkViewTone VelkCreditsAccountUIState::healthTone() const {
  return VelkViewTones::health(m_store ? m_store->healthStatus() : VelkCreditsHealthStatus::disconnected);
}

QString VelkCreditsAccountUIState::creditsText() const {
  if (!showsAccount()) {
    return {};
  }
  const VelkCreditAccountProfile &profile = *m_store->profile();
  return VelkCreditsUIFormatter::creditsText(profile.availableMicros, profile.creditUnitMicros, language());
}

QString VelkCreditsAccountUIState::dollarText() const {
  return showsAccount() ? QStringLiteral("≈ ") + VelkCreditsUIFormatter::dollarText(m_store->profile()->availableMicros)
                        : QString();
}

std::optional<QString> VelkCreditsAccountUIState::email() const {
  if (!showsAccount()) {
    return std::nullopt;
  }
  const std::optional<QString> &email = m_store->profile()->email;
  return email && !email->isEmpty() ? email : std::nullopt;
}

std::optional<QString> VelkCreditsAccountUIState::errorText() const {
  if (!m_store || !m_store->lastError() || m_store->lastError()->isEmpty()) {
    return std::nullopt;
  }
  return m_store->lastError();
}

bool VelkCreditsAccountUIState::isRefreshing() const { return m_store && m_store->isRefreshing(); }
