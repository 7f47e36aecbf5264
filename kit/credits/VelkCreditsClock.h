// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>

#include <QCoro/QCoroTask>

#include <chrono>

class VelkCreditsCancellation;

// The time source of the store and its device sign-in, so tests can run the waits of a
// ten-minute approval without waiting.
class VelkCreditsClock {
public:
  virtual ~VelkCreditsClock() = default;
  virtual QDateTime now() const = 0;
  // Waits `duration`: true when it ran out, false when `cancellation` fired first (or had
  // already fired).
  virtual QCoro::Task<bool> sleep(std::chrono::milliseconds duration, VelkCreditsCancellation *cancellation) = 0;
};

// The wall clock and the event loop's timers.
class VelkCreditsSystemClock final : public VelkCreditsClock {
public:
  QDateTime now() const override;
  QCoro::Task<bool> sleep(std::chrono::milliseconds duration, VelkCreditsCancellation *cancellation) override;
};
