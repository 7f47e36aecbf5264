// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsAppIdentity.h"

#include "kit/foundation/VelkAppVersion.h"

#include <QCoreApplication>
#include <QMutex>

namespace VelkCreditsAppIdentity {
namespace {

// Keeps the installed name provider in one mutex-guarded slot, built on first use, and derives the
// app's name, header and client name from it. Each lookup reads the provider afresh, so a
// replacement takes effect on the next call.
struct ProviderSlot {
  QMutex lock;
  NameProvider provider;
};

ProviderSlot &slot() {
  static ProviderSlot instance;
  return instance;
}

QString defaultName() { return QCoreApplication::applicationName(); }

} // namespace

void setNameProvider(NameProvider provider) {
  QMutexLocker locker(&slot().lock);
  slot().provider = std::move(provider);
}

QString currentAppName() {
  NameProvider provider;
  {
    // Only the copy is made under the lock: QMutex is not recursive, so a provider that called
    // back into this namespace would otherwise deadlock.
    QMutexLocker locker(&slot().lock);
    provider = slot().provider;
  }
  const QString name = (provider ? provider() : defaultName()).trimmed();
  return name.isEmpty() ? QStringLiteral("Quorvane") : name;
}

QString currentAppHeader() {
  const VelkAppVersion version = VelkAppVersion::current(QStringLiteral("1.0.0"), QStringLiteral("100"));
  return currentAppName() + QLatin1Char('/') + version.shortVersion + QStringLiteral(" Linux");
}

QString deviceClientName(const QString &appName) { return appName + QStringLiteral(" Linux"); }

} // namespace VelkCreditsAppIdentity
