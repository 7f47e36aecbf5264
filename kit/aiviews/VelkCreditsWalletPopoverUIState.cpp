// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"

#include "kit/aiviews/VelkCreditsUIFormatter.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsEndpoints.h"

// Supplies a wallet popover with its texts; balance, e-mail, error and actions come from the base
// class. Unlike the header pill it also follows the refreshing and error signals, because it shows
// both. Each text is built on request in the current display language, so a `changed` after a
// language switch is enough to renew them all.
VelkCreditsWalletPopoverUIState::VelkCreditsWalletPopoverUIState(VelkCreditsAccountStore *store,
                                                                 std::optional<VelkLanguage> languageOverride, QObject *parent)
    : VelkCreditsAccountUIState(store,
                                {&VelkCreditsAccountStore::isSignedInChanged, &VelkCreditsAccountStore::profileChanged,
                                 &VelkCreditsAccountStore::isRefreshingChanged, &VelkCreditsAccountStore::lastErrorChanged},
                                languageOverride, parent) {}

QString VelkCreditsWalletPopoverUIState::title() const {
  return t(QStringLiteral("Quorvane Credits"), QStringLiteral("Quorvane Kredisi"));
}

QString VelkCreditsWalletPopoverUIState::refreshTitle() const { return t(QStringLiteral("Refresh"), QStringLiteral("Yenile")); }

std::optional<QString> VelkCreditsWalletPopoverUIState::heldText() const {
  // showsAccount() must come first, as the right side dereferences the profile. Zero and negative
  // holds give no text at all, so the view can leave the whole item out.
  if (!showsAccount() || store()->profile()->heldMicros < 1) {
    return std::nullopt;
  }
  const VelkCreditAccountProfile &profile = *store()->profile();
  // The hold is converted with the profile's own unit, like the balance, so the two can be
  // compared: 30000 micros at a unit of 10000 read "· Held: 3". The unit word is left off.
  const double held = VelkCreditsUIFormatter::creditsFromMicros(profile.heldMicros, profile.creditUnitMicros);
  return QStringLiteral("· ") + t(QStringLiteral("Held"), QStringLiteral("Bloke")) + QStringLiteral(": ") +
         VelkCreditsUIFormatter::formatCredits(held, language());
}

QString VelkCreditsWalletPopoverUIState::introText() const {
  const QString host = VelkCreditsEndpoints::portalHost();
  // The host falls inside the sentence at a different point in each language, so each version
  // carries its own text before and after it. A shared prefix or suffix would break the Turkish
  // word order.
  return t(
      QStringLiteral("Connect your ") + host +
          QStringLiteral(" account once to share Quorvane AI credits and per-app spending limits across all Quorvane apps."),
      QStringLiteral("Tek seferde ") + host +
          QStringLiteral(
              " hesabınızı bağlayarak tüm Quorvane uygulamalarında ortak AI kredisi ve uygulama bazlı harcama limiti kullanın."));
}

QString VelkCreditsWalletPopoverUIState::topUpTitle() const {
  return t(QStringLiteral("Top Up ↗"), QStringLiteral("Kredi Yükle ↗"));
}
QString VelkCreditsWalletPopoverUIState::portalTitle() const {
  return t(QStringLiteral("Manage in Portal ↗"), QStringLiteral("Portalda Yönet ↗"));
}
QString VelkCreditsWalletPopoverUIState::signOutTitle() const { return t(QStringLiteral("Sign Out"), QStringLiteral("Çıkış")); }
