// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A timer that should fire every 5 ms on the GUI thread: the longest gap between two of its
// ticks is the longest time the thread could not answer the user (a stall).
class BenchHeartbeat : public QObject {
  Q_OBJECT
public:
  static constexpr int kIntervalMs = 5;

  BenchHeartbeat();

  void start();
  void stop();
  // The longest gap between two ticks (or between start and the first tick, the last tick and
  // stop), in milliseconds.
  double longestGapMs() const { return m_longestNs / 1e6; }

private:
  void tick();

  QTimer m_timer;
  QElapsedTimer m_clock;
  qint64 m_lastNs = 0;
  qint64 m_longestNs = 0;
};
