// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsClock.h"

#include "kit/credits/VelkCreditsCancellation.h"

#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <limits>
#include <memory>

QDateTime VelkCreditsSystemClock::now() const { return QDateTime::currentDateTimeUtc(); }

QCoro::Task<bool> VelkCreditsSystemClock::sleep(std::chrono::milliseconds duration, VelkCreditsCancellation *cancellation) {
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
  // Qt keeps a timer's interval in an int of milliseconds: a longer wait would go negative (the
  // timer never fires) or wrap to a short one, so it is waited out in pieces that fit.
  constexpr std::chrono::milliseconds longestPiece(std::numeric_limits<int>::max());
  std::chrono::milliseconds left = std::max(duration, std::chrono::milliseconds(0));
  do {
    const std::chrono::milliseconds piece = std::min(left, longestPiece);
    left -= piece;
    timer->start(piece);
    co_await timer.get();
  } while (left.count() > 0 && !cancelledFirst);
  co_return !cancelledFirst;
}
