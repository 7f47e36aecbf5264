// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"

#include "kit/aiviews/VelkCreditsUIFormatter.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsEndpoints.h"

VelkCreditsWalletPopoverUIState::VelkCreditsWalletPopoverUIState(VelkCreditsAccountStore *store,
                                                                 std::optional<VelkLanguage> languageOverride,
                                                                 QObject *parent)
    : VelkLanguageAwareUIState(languageOverride, parent), m_store(store) {
  connect(this, &VelkLanguageAwareUIState::languageRevisionChanged, this, &VelkCreditsWalletPopoverUIState::changed);
  if (store) {
    for (auto signal : {&VelkCreditsAccountStore::isSignedInChanged, &VelkCreditsAccountStore::profileChanged,
                        &VelkCreditsAccountStore::isRefreshingChanged, &VelkCreditsAccountStore::lastErrorChanged}) {
      connect(store, signal, this, &VelkCreditsWalletPopoverUIState::changed);
    }
  }
}

QCoro::Task<void> VelkCreditsWalletPopoverUIState::appeared() {
  if (m_store) {
    co_await m_store->refreshIfStale(300);
  }
}

QCoro::Task<void> VelkCreditsWalletPopoverUIState::refresh() {
  if (m_store) {
    co_await m_store->refresh();
  }
}

QCoro::Task<void> VelkCreditsWalletPopoverUIState::signOut() {
  if (m_store) {
    co_await m_store->signOut();
  }
}

void VelkCreditsWalletPopoverUIState::openTopUpPage() {
  if (m_store) {
    m_store->openTopUpPage(language());
  }
}

void VelkCreditsWalletPopoverUIState::openBudgetsPage() {
  if (m_store) {
    m_store->openBudgetsPage(language());
  }
}

bool VelkCreditsWalletPopoverUIState::showsAccount() const {
  return m_store && m_store->isSignedIn() && m_store->profile();
}

VelkViewTone VelkCreditsWalletPopoverUIState::healthTone() const {
  return VelkViewTones::health(m_store ? m_store->healthStatus() : VelkCreditsHealthStatus::disconnected);
}

bool VelkCreditsWalletPopoverUIState::isRefreshing() const {
  return m_store && m_store->isRefreshing();
}

QString VelkCreditsWalletPopoverUIState::title() const {
  return t(QStringLiteral("Quorvane Credits"), QStringLiteral("Quorvane Kredisi"));
}

QString VelkCreditsWalletPopoverUIState::refreshTitle() const {
  return t(QStringLiteral("Refresh"), QStringLiteral("Yenile"));
}

QString VelkCreditsWalletPopoverUIState::creditsText() const {
  if (!showsAccount()) {
    return {};
  }
  const VelkCreditAccountProfile &profile = *m_store->profile();
  return VelkCreditsUIFormatter::creditsText(profile.availableMicros, profile.creditUnitMicros, language());
}

QString VelkCreditsWalletPopoverUIState::dollarText() const {
  return showsAccount() ? QStringLiteral("≈ ") + VelkCreditsUIFormatter::dollarText(m_store->profile()->availableMicros)
                        : QString();
}

std::optional<QString> VelkCreditsWalletPopoverUIState::email() const {
  if (!showsAccount() || !m_store->profile()->email || m_store->profile()->email->isEmpty()) {
    return std::nullopt;
  }
  return m_store->profile()->email;
}

std::optional<QString> VelkCreditsWalletPopoverUIState::heldText() const {
  if (!showsAccount() || m_store->profile()->heldMicros < 1) {
    return std::nullopt;
  }
  const VelkCreditAccountProfile &profile = *m_store->profile();
  const double held = VelkCreditsUIFormatter::creditsFromMicros(profile.heldMicros, profile.creditUnitMicros);
  return QStringLiteral("· ") + t(QStringLiteral("Held"), QStringLiteral("Bloke")) + QStringLiteral(": ") +
         VelkCreditsUIFormatter::formatCredits(held, language());
}

QString VelkCreditsWalletPopoverUIState::introText() const {
  const QString host = VelkCreditsEndpoints::portalHost();
  return t(QStringLiteral("Connect your ") + host +
               QStringLiteral(" account once to share Quorvane AI credits and per-app spending limits across all Quorvane apps."),
           QStringLiteral("Tek seferde ") + host +
               QStringLiteral(" hesabınızı bağlayarak tüm Quorvane uygulamalarında ortak AI kredisi ve uygulama bazlı harcama limiti kullanın."));
}

std::optional<QString> VelkCreditsWalletPopoverUIState::errorText() const {
  if (!m_store || !m_store->lastError() || m_store->lastError()->isEmpty()) {
    return std::nullopt;
  }
  return m_store->lastError();
}

QString VelkCreditsWalletPopoverUIState::topUpTitle() const {
  return t(QStringLiteral("Top Up ↗"), QStringLiteral("Kredi Yükle ↗"));
}
QString VelkCreditsWalletPopoverUIState::portalTitle() const {
  return t(QStringLiteral("Manage in Portal ↗"), QStringLiteral("Portalda Yönet ↗"));
}
QString VelkCreditsWalletPopoverUIState::signOutTitle() const { return t(QStringLiteral("Sign Out"), QStringLiteral("Çıkış")); }
