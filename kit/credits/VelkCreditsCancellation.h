// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>

// A one-way switch shared by a running sign-in and whoever may stop it. Waits that see it
// end at once; requests in flight are aborted.
class VelkCreditsCancellation final : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // A switch that goes ends the waits on it: nobody could flip it any more.
  ~VelkCreditsCancellation() override;

  bool isCancelled() const { return m_cancelled; }
  // Idempotent: `cancelled` is emitted once.
  void cancel();

Q_SIGNALS:
  void cancelled();

private:
  bool m_cancelled = false;
};
