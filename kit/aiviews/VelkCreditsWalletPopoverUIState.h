// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsAccountUIState.h"

#include <optional>

// The wallet behind the credits pill: balance, held amount, e-mail, portal links, refresh,
// sign-out and the store's last error.
class VelkCreditsWalletPopoverUIState final : public VelkCreditsAccountUIState {
  Q_OBJECT
public:
  VelkCreditsWalletPopoverUIState(VelkCreditsAccountStore *store, std::optional<VelkLanguage> languageOverride = std::nullopt,
                                  QObject *parent = nullptr);

  QString title() const;
  QString refreshTitle() const;
  // "· Held: 3" when something is held.
  std::optional<QString> heldText() const;
  QString introText() const;
  QString topUpTitle() const;
  QString portalTitle() const;
  QString signOutTitle() const;
};
