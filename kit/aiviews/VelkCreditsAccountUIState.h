// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkLanguageAwareUIState.h"
#include "kit/aiviews/VelkViewTone.h"
#include "kit/credits/VelkCreditsAccountStore.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <initializer_list>
#include <optional>

// The base of the states that show the credits account (the pill, the wallet, the AI settings
// card): the store, what they all show of its account alike, and the account's operations.
// `changed` fires on the language and on the store's signals the view follows.
class VelkCreditsAccountUIState : public VelkLanguageAwareUIState {
  Q_OBJECT
public:
  using StoreSignal = void (VelkCreditsAccountStore::*)();

  VelkCreditsAccountStore *store() const { return m_store; }
  // Coming on screen: the account is refreshed when its last sync is five minutes old.
  virtual QCoro::Task<void> appeared();
  QCoro::Task<void> refresh();
  QCoro::Task<void> signOut();
  void openTopUpPage();
  void openBudgetsPage();

  // Signed in with a loaded profile.
  bool showsAccount() const;
  VelkViewTone healthTone() const;
  QString creditsText() const;
  // "≈ $12.50".
  QString dollarText() const;
  // Outside text: shown plain; an empty address is none.
  std::optional<QString> email() const;
  std::optional<QString> errorText() const;
  bool isRefreshing() const;

Q_SIGNALS:
  void changed();

protected:
  VelkCreditsAccountUIState(VelkCreditsAccountStore *store, std::initializer_list<StoreSignal> followed,
                            std::optional<VelkLanguage> languageOverride, QObject *parent);
  // What a state derived from this one redoes when the language changes, before `changed`.
  virtual void followLanguage() {}

private:
  QPointer<VelkCreditsAccountStore> m_store;
};
