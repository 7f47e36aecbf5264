// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkProcessCancellation.h"

#include <csignal>

// Keeps the flag and the child's process group under one lock, so whichever of cancel and attach
// comes second sends the SIGTERM, and a detach cannot slip in between the group check and the
// signal.
bool VelkProcessCancellation::isCancelled() const {
  const std::lock_guard guard(m_lock);
  return m_cancelled;
}

void VelkProcessCancellation::cancel() {
  const std::lock_guard guard(m_lock);
  m_cancelled = true;
  if (m_processGroup > 0)
    ::kill(-m_processGroup, SIGTERM);
}

void VelkProcessCancellation::attach(pid_t processGroup) {
  const std::lock_guard guard(m_lock);
  m_processGroup = processGroup;
  if (m_cancelled && processGroup > 0)
    ::kill(-processGroup, SIGTERM);
}

void VelkProcessCancellation::detach() {
  const std::lock_guard guard(m_lock);
  m_processGroup = 0;
}
