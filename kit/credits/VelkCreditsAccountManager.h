// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/credits/VelkAppBudgetStatus.h"
#include "kit/credits/VelkCreditAccountProfile.h"
#include "kit/credits/VelkCreditsAccountFile.h"
#include "kit/credits/VelkCreditsResult.h"
#include "kit/credits/VelkCreditsTimeouts.h"
#include "kit/credits/VelkDevicePollResult.h"
#include "kit/credits/VelkDeviceSignInStart.h"
#include "kit/credits/VelkGatewayAIModelsResponse.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QNetworkAccessManager;
class VelkCreditsCancellation;

// The client of the makers' AI-credits gateway. It keeps the account token in the account
// file, works out which gateway to talk to, and sends every request of the credits account.
// It holds no account state: the token is read from the file each time, and answers go back
// to the caller. Lives on the thread that made it; requests are awaited, one attempt each.
class VelkCreditsAccountManager final : public QObject {
  Q_OBJECT
public:
  // Fills the buffer with cryptographically secure bytes; false when it cannot.
  using RandomSource = std::function<bool(std::span<unsigned char>)>;
  // Hands an http(s) address to the default browser.
  using UrlOpener = std::function<void(const QUrl &)>;
  using ConnectURLCallback = std::function<void(const QUrl &)>;

  // Without `accountDirectory` the folders come from $QUORVANE_ACCOUNT_DIR or
  // $ZARNOWRANK_ACCOUNT_DIR, else the defaults under the data folder. Without `network` the
  // manager makes its own access manager.
  VelkCreditsAccountManager(std::optional<QString> accountDirectory = std::nullopt,
                            std::optional<QString> legacyAccountDirectory = std::nullopt,
                            std::optional<QString> gatewayURLOverride = std::nullopt, QNetworkAccessManager *network = nullptr);
  ~VelkCreditsAccountManager() override;

  static std::shared_ptr<VelkCreditsAccountManager> shared();
  static QString defaultGatewayURL();
  static QString defaultPortalURL();
  static QString gatewayURLDefaultsKey();
  static QString resolvedGatewayURL(const std::optional<QString> &override);
  static QString currentAppHeader();
  static std::optional<QUrl> topUpURL(const QString &portalBase, VelkLanguage language);
  static std::optional<QUrl> budgetsURL(const QString &portalBase, VelkLanguage language);

  const QString &primaryAccountFile() const { return m_primaryAccountFile; }
  const std::optional<QString> &legacyAccountFile() const { return m_legacyAccountFile; }
  const std::optional<QString> &gatewayURLOverride() const { return m_gatewayURLOverride; }

  void setTimeouts(const VelkCreditsTimeouts &timeouts) { m_timeouts = timeouts; }
  const VelkCreditsTimeouts &timeouts() const { return m_timeouts; }
  void setRandomSource(RandomSource source);
  void setUrlOpener(UrlOpener opener);
  void openInBrowser(const QUrl &url) const;
  // Fills `bytes` from the random source; false when it failed.
  bool randomBytes(std::span<unsigned char> bytes) const;

  // Token store for the resolved gateway.
  std::optional<QString> savedToken() const;
  // A blank token changes nothing. Failures to write the primary file are reported.
  VelkCreditsResult<VelkCreditsDone> saveToken(const QString &token);
  // True when no token for the resolved gateway is left in either file.
  bool clearLocalToken();

  // Requests. `cancellation`, when given, aborts the request in flight.
  QCoro::Task<VelkCreditsResult<VelkDeviceSignInStart>> startDeviceSignIn(QString clientName,
                                                                          VelkCreditsCancellation *cancellation = nullptr);
  QCoro::Task<VelkCreditsResult<VelkDevicePollResult>> pollDeviceSignIn(QString deviceCode,
                                                                        VelkCreditsCancellation *cancellation = nullptr);
  QCoro::Task<VelkCreditsResult<QString>> redeemConnectCode(QString code, QString codeVerifier,
                                                            VelkCreditsCancellation *cancellation = nullptr);
  QCoro::Task<VelkCreditsResult<VelkCreditAccountProfile>> fetchProfile(std::optional<QString> tokenOverride = std::nullopt);
  QCoro::Task<VelkCreditsResult<std::optional<VelkAppBudgetStatus>>>
  saveAppBudget(QString app, std::optional<double> dailyLimitCredits, std::optional<double> monthlyLimitCredits,
                std::optional<double> lowBalanceThresholdCredits, std::optional<QString> tokenOverride = std::nullopt);
  QCoro::Task<VelkCreditsResult<VelkCreditsDone>> deleteAppBudget(QString app,
                                                                  std::optional<QString> tokenOverride = std::nullopt);
  QCoro::Task<VelkCreditsResult<VelkGatewayAIModelsResponse>>
  fetchAvailableAIProviders(std::optional<QString> tokenOverride = std::nullopt);
  // Tells the gateway, then forgets the token (not one a sign-in saved meanwhile): false when
  // the token could not be removed.
  QCoro::Task<bool> signOut();

  // The browser sign-in: PKCE, a loopback listener, the portal's connect page, the code
  // exchange. Answers the new token, already saved.
  QCoro::Task<VelkCreditsResult<QString>> startOneClickSignIn(QString portalBase, double timeoutSeconds, bool openBrowser,
                                                              bool syncSharedStore, ConnectURLCallback onConnectURLReady,
                                                              VelkCreditsCancellation *cancellation = nullptr);

  struct Answer {
    int status = 0;
    QByteArray body;
  };

private:
  struct Request;
  QCoro::Task<VelkCreditsResult<Answer>> send(Request request, VelkCreditsCancellation *cancellation);
  // With the bearer token and the application header; 401 and other non-2xx answers are failures.
  QCoro::Task<VelkCreditsResult<Answer>> sendSignedIn(QByteArray verb, QString path, std::chrono::milliseconds timeout,
                                                      std::optional<QString> tokenOverride, std::optional<QJsonObject> body);
  struct BudgetTarget {
    QString token;
    QString app;
  };
  // The token and the trimmed application name of a budget change, checked in that order.
  VelkCreditsResult<BudgetTarget> budgetTarget(const QString &app, const std::optional<QString> &tokenOverride) const;
  template <typename T> QCoro::Task<VelkCreditsResult<T>> fetchRecord(QString path, std::optional<QString> tokenOverride);
  std::optional<QString> bearerToken(const std::optional<QString> &tokenOverride) const;
  QString tokenKey() const;

  QString m_primaryAccountFile;
  std::optional<QString> m_legacyAccountFile;
  std::optional<QString> m_gatewayURLOverride;
  QPointer<QNetworkAccessManager> m_network;
  VelkCreditsTimeouts m_timeouts;
  RandomSource m_random;
  UrlOpener m_opener;
};
