// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class VelkCreditsAccountManager;
class VelkCreditsAccountStore;
class VelkCreditsCancellation;
class VelkCreditsClock;

// The store's two sign-in tasks. Each runs detached and publishes into the store only while
// its generation is the store's current one: a sign-in that was cancelled or replaced
// ends quietly and leaves the newer one's state alone.
class VelkCreditsSignInFlows {
public:
  static QCoro::Task<void> browser(QPointer<VelkCreditsAccountStore> store, std::shared_ptr<VelkCreditsAccountManager> manager,
                                   QString portalBase, double timeoutSeconds, QPointer<VelkCreditsCancellation> cancellation,
                                   quint64 generation);
  static QCoro::Task<void> device(QPointer<VelkCreditsAccountStore> store, std::shared_ptr<VelkCreditsAccountManager> manager,
                                  std::shared_ptr<VelkCreditsClock> clock, QPointer<VelkCreditsCancellation> cancellation,
                                  quint64 generation);
  // Ends the sign-in of `generation` with `text` as the store's error.
  static void fail(VelkCreditsAccountStore &store, const QString &text, quint64 generation);
};
