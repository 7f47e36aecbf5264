// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QSemaphore>

#include <memory>

// Holds back the work sent to the global thread pool (the view model's and the print job's workers)
// while it lives, by keeping every thread of the pool busy, so a test can act while a result is
// outstanding.
class HeldWorkers {
public:
  HeldWorkers();
  ~HeldWorkers();
  HeldWorkers(const HeldWorkers &) = delete;
  HeldWorkers &operator=(const HeldWorkers &) = delete;

  // Lets the held work run.
  void release();

private:
  // Shared with the held tasks: a task leaving the gate still touches it after the release that
  // let it go, so the gate outlives this object until the last task has left.
  std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
  int m_threads = 0;
  bool m_released = false;
};
