// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "FakeGatewaySupport.h"

#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsClock.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

// A clock whose sleeps return at once and move time on; with `hold` set, a sleep lasts
// until its sign-in is cancelled.
class FakeClock final : public VelkCreditsClock {
public:
  QDateTime now() const override { return time; }
  QCoro::Task<bool> sleep(std::chrono::milliseconds duration, VelkCreditsCancellation *cancellation) override;

  QDateTime time = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
  QList<qint64> sleptSeconds;
  bool hold = false;
};

// Makes `folder` a place the account file cannot be replaced in: read-only for a user, and for
// root (who ignores permission bits) another user's folder open to all, which the writer
// refuses. `unlockFolder` gives it back.
void lockFolder(const QString &folder);
void unlockFolder(const QString &folder);

// A store over a manager that talks to a fake gateway, with the clock faked and every
// address the store would open recorded.
class CreditsStoreTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void saveToken(const QString &token = QStringLiteral("tok"));
  void answerProfile(const QByteArray &json);

  QTemporaryDir folder;
  FakeGateway gateway;
  QNetworkAccessManager network;
  std::shared_ptr<VelkCreditsAccountManager> manager;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::unique_ptr<VelkCreditsAccountStore> store;
  QList<QUrl> opened;
};
