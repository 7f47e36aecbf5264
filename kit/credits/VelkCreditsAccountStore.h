// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/credits/VelkCreditAccountProfile.h"
#include "kit/credits/VelkCreditsHealthStatus.h"
#include "kit/credits/VelkDeviceSignInStart.h"
#include "kit/credits/VelkGatewayAIProvider.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class VelkCreditsAccountManager;
class VelkCreditsCancellation;
class VelkCreditsClock;

// The one object through which interface code sees and changes the credits account. GUI
// thread only. Failures never reach the caller: they become `lastError`. At most one
// sign-in runs; starting another, pasting a token or signing out cancels it, and a
// cancelled sign-in never touches what a newer one published. An answer that arrives after a
// sign-out or a newer sign-in is dropped.
class VelkCreditsAccountStore final : public QObject {
  Q_OBJECT
public:
  explicit VelkCreditsAccountStore(std::shared_ptr<VelkCreditsAccountManager> manager,
                                   std::shared_ptr<VelkCreditsClock> clock = nullptr, QObject *parent = nullptr);
  ~VelkCreditsAccountStore() override;

  static VelkCreditsAccountStore *shared();

  bool isSignedIn() const { return m_isSignedIn; }
  const std::optional<VelkCreditAccountProfile> &profile() const { return m_profile; }
  const QList<VelkGatewayAIProvider> &activeAIProviders() const { return m_activeAIProviders; }
  bool isRefreshing() const { return m_isRefreshing; }
  bool isSigningIn() const { return m_isSigningIn; }
  bool isSavingBudget() const { return m_isSavingBudget; }
  const std::optional<QUrl> &pendingConnectURL() const { return m_pendingConnectURL; }
  const std::optional<VelkDeviceSignInStart> &pendingDeviceSignIn() const { return m_pendingDeviceSignIn; }
  const std::optional<QDateTime> &lastSyncedAt() const { return m_lastSyncedAt; }
  const std::optional<QString> &lastError() const { return m_lastError; }

  QString currentAppName() const;
  std::optional<VelkAppBudgetStatus> currentAppBudget() const;
  QList<VelkBudgetWarning> budgetWarnings() const;
  VelkCreditsHealthStatus healthStatus() const;
  bool hasWarningOrAlert() const;

  QCoro::Task<void> refresh();
  QCoro::Task<void> refreshIfStale(double maxAgeSeconds);
  void applyLiveBillingBalance(std::optional<double> availableUSD, std::optional<double> creditsAvailable);
  QCoro::Task<bool> saveAppBudget(std::optional<QString> app, std::optional<double> dailyLimitCredits,
                                  std::optional<double> monthlyLimitCredits, std::optional<double> lowBalanceThresholdCredits);
  QCoro::Task<bool> deleteAppBudget(std::optional<QString> app);
  void startOneClickSignIn();
  void startDeviceSignIn();
  void cancelPendingSignIn();
  QCoro::Task<bool> saveManualToken(QString pasted);
  void openBudgetsPage(VelkLanguage language);
  void openTopUpPage(VelkLanguage language);
  QCoro::Task<void> signOut();

  // How long the browser sign-in waits for the user.
  void setBrowserSignInTimeoutSeconds(double seconds) { m_browserSignInTimeoutSeconds = seconds; }

Q_SIGNALS:
  void isSignedInChanged();
  void profileChanged();
  void activeAIProvidersChanged();
  void isRefreshingChanged();
  void isSigningInChanged();
  void isSavingBudgetChanged();
  void pendingConnectURLChanged();
  void pendingDeviceSignInChanged();
  void lastSyncedAtChanged();
  void lastErrorChanged();

private:
  friend class VelkCreditsSignInFlows;

  template <typename T> void publish(T &field, T value, void (VelkCreditsAccountStore::*signal)());
  void setIsSignedIn(bool value);
  void setProfile(std::optional<VelkCreditAccountProfile> value);
  void setActiveAIProviders(QList<VelkGatewayAIProvider> value);
  void setIsRefreshing(bool value);
  void setIsSigningIn(bool value);
  void setIsSavingBudget(bool value);
  void setPendingConnectURL(std::optional<QUrl> value);
  void setPendingDeviceSignIn(std::optional<VelkDeviceSignInStart> value);
  void setLastSyncedAt(std::optional<QDateTime> value);
  void setLastError(std::optional<QString> value);
  void publishSignedOut();
  QString portalBase() const;
  void openPortalPage(const std::optional<QUrl> &url);
  // A new sign-in's generation, after cancelling the running one.
  quint64 beginSignIn();
  bool isCurrentSignIn(quint64 generation) const { return generation == m_signInGeneration; }
  void endSignIn(quint64 generation);
  template <typename Operation> QCoro::Task<bool> changeBudget(Operation operation);
  // After a sign-out, or a sign-in that brought a new token, the gateway's answers to requests
  // already out speak for the account that was: the operations awaiting them drop them.
  void dropAnswersInFlight();
  bool isCurrentAccount(quint64 generation) const { return generation == m_accountGeneration; }

  std::shared_ptr<VelkCreditsAccountManager> m_manager;
  std::shared_ptr<VelkCreditsClock> m_clock;
  bool m_isSignedIn = false;
  std::optional<VelkCreditAccountProfile> m_profile;
  QList<VelkGatewayAIProvider> m_activeAIProviders;
  bool m_isRefreshing = false;
  bool m_isSigningIn = false;
  bool m_isSavingBudget = false;
  std::optional<QUrl> m_pendingConnectURL;
  std::optional<VelkDeviceSignInStart> m_pendingDeviceSignIn;
  std::optional<QDateTime> m_lastSyncedAt;
  std::optional<QString> m_lastError;
  // The running sign-in's switch and its generation; every start or cancel moves the
  // generation on, so a finished old sign-in can tell that it is no longer in charge.
  QPointer<VelkCreditsCancellation> m_activeSignIn;
  quint64 m_signInGeneration = 0;
  // Moved on by dropAnswersInFlight; an operation compares it before and after each wait.
  quint64 m_accountGeneration = 0;
  double m_browserSignInTimeoutSeconds = 180;
};
