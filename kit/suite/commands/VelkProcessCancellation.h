// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <mutex>

#include <sys/types.h>

// Cancels a run of VelkProcessRunner from any thread. The flag only ever goes from false to
// true; cancelling asks the child's whole process group to terminate, and the runner kills
// the group if it has not gone after a grace period.
class VelkProcessCancellation final {
public:
  bool isCancelled() const;
  void cancel();

  // The runner's side: the process group of the running child, and its end. Detaching happens
  // before the child is reaped, so a cancel never signals a reused process id.
  void attach(pid_t processGroup);
  void detach();

private:
  mutable std::mutex m_lock;
  bool m_cancelled = false;
  pid_t m_processGroup = 0;
};
