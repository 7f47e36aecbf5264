// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkLanguageAwareUIState.h"
#include "kit/aiviews/VelkViewTone.h"
#include "kit/credits/VelkCreditsAccountStore.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <optional>

// The wallet behind the credits pill: balance, held amount, e-mail, portal links, refresh,
// sign-out and the store's last error.
class VelkCreditsWalletPopoverUIState final : public VelkLanguageAwareUIState {
  Q_OBJECT
public:
  VelkCreditsWalletPopoverUIState(VelkCreditsAccountStore *store, std::optional<VelkLanguage> languageOverride = std::nullopt,
                                  QObject *parent = nullptr);

  VelkCreditsAccountStore *store() const { return m_store; }
  QCoro::Task<void> appeared();
  QCoro::Task<void> refresh();
  QCoro::Task<void> signOut();
  void openTopUpPage();
  void openBudgetsPage();

  // Signed in with a loaded profile; otherwise the introduction and sign-in are shown.
  bool showsAccount() const;
  VelkViewTone healthTone() const;
  bool isRefreshing() const;
  QString title() const;
  QString refreshTitle() const;
  QString creditsText() const;
  // "≈ $12.50".
  QString dollarText() const;
  // Outside text: shown plain.
  std::optional<QString> email() const;
  // "· Held: 3" when something is held.
  std::optional<QString> heldText() const;
  QString introText() const;
  std::optional<QString> errorText() const;
  QString topUpTitle() const;
  QString portalTitle() const;
  QString signOutTitle() const;

Q_SIGNALS:
  void changed();

private:
  QPointer<VelkCreditsAccountStore> m_store;
};
