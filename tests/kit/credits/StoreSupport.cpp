// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StoreSupport.h"

#include "kit/credits/VelkCreditsAppIdentity.h"
#include "kit/credits/VelkCreditsCancellation.h"
#include "kit/foundation/VelkSignalOrDeletion.h"

#include <QFile>
#include <QNetworkProxy>
#include <QPointer>

#include <sys/stat.h>
#include <unistd.h>

// Backs the store tests with a clock that never really waits, a folder whose account file can be
// made impossible to replace, and a fixture. SetUp wires a manager to the fake gateway, builds the
// store on that manager and the fake clock, and gives the gateway a provider list for the refresh.
// An unheld sleep moves the clock on and answers true; a cancelled one answers false.
QCoro::Task<bool> FakeClock::sleep(std::chrono::milliseconds duration, VelkCreditsCancellation *cancellation) {
  QPointer<VelkCreditsCancellation> guard(cancellation);
  if (guard && guard->isCancelled()) {
    co_return false;
  }
  // Whole seconds only: 5000 ms is noted as 5, 1500 ms as 1. A held sleep is noted too though time
  // stands still, while one cancelled beforehand leaves no entry.
  sleptSeconds.append(duration.count() / 1000);
  if (hold && guard) {
    // Also when the sign-in's switch is deleted with its store: QCoro's wait on a signal would
    // then never end.
    VelkSignalOrDeletion cancelled(guard.data(), &VelkCreditsCancellation::cancelled);
    co_await cancelled;
    co_return false;
  }
  time = time.addMSecs(duration.count());
  co_return true;
}

void lockFolder(const QString &folder) {
  const QByteArray native = QFile::encodeName(folder);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(native.constData(), 0777), 0);
  } else {
    ASSERT_EQ(::chmod(native.constData(), 0500), 0);
  }
}

void unlockFolder(const QString &folder) {
  const QByteArray native = QFile::encodeName(folder);
  // For an ordinary user this names the owner the folder already has; for root it takes the folder
  // back from user 65534 before the mode is narrowed.
  EXPECT_EQ(::chown(native.constData(), ::geteuid(), ::getegid()), 0);
  EXPECT_EQ(::chmod(native.constData(), 0700), 0);
}

void CreditsStoreTest::SetUp() {
  network.setProxy(QNetworkProxy::NoProxy);
  VelkCreditsAppIdentity::setNameProvider([] { return QStringLiteral("VelkUDF"); });
  manager = std::make_shared<VelkCreditsAccountManager>(folder.path(), std::nullopt, gateway.address(), &network);
  manager->setUrlOpener([this](const QUrl &url) { opened.append(url); });
  store = std::make_unique<VelkCreditsAccountStore>(manager, clock);
  gateway.answer("/v1/ai/models", FakeGateway::json(200, R"({"credit_unit_micros":1000,"aliases":[],"providers":[
      {"id":"p","name":"P","description":"d","status":"ok","price_multiplier":1,"hold_usd":0.1,"models":[]}]})"));
}

void CreditsStoreTest::TearDown() {
  // The store goes first, while the manager, the gateway and the app name it was set up with are
  // still there.
  store.reset();
  VelkCreditsAppIdentity::setNameProvider({});
}

void CreditsStoreTest::saveToken(const QString &token) { ASSERT_TRUE(manager->saveToken(token)); }

void CreditsStoreTest::answerProfile(const QByteArray &json) { gateway.answer("/v1/me", FakeGateway::json(200, json)); }
