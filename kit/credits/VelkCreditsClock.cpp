// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsClock.h"

#include "kit/credits/VelkCreditsCancellation.h"

#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <memory>

QDateTime VelkCreditsSystemClock::now() const {
  return QDateTime::currentDateTimeUtc();
}

QCoro::Task<bool> VelkCreditsSystemClock::sleep(std::chrono::milliseconds duration,
                                                VelkCreditsCancellation *cancellation) {
  QPointer<VelkCreditsCancellation> guard(cancellation);
  if (guard && guard->isCancelled()) {
    co_return false;
  }
  // The timer ends the wait on its own; a cancellation stops it and fires it at once.
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  bool cancelledFirst = false;
  if (guard) {
    QObject::connect(guard.data(), &VelkCreditsCancellation::cancelled, timer.get(), [&cancelledFirst, t = timer.get()] {
      cancelledFirst = true;
      t->start(0);
    });
  }
  timer->start(duration);
  co_await timer.get();
  co_return !cancelledFirst;
}
