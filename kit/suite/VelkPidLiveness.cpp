// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkPidLiveness.h"

#include "kit/suite/VelkSuiteDate.h"

#include <cerrno>
#include <cmath>
#include <csignal>

namespace VelkPidLiveness {

// Decides whether a record is recent and its sender still exists, using a null signal that tests a
// process without disturbing it. isFresh checks the dates and age first, so the probe runs only
// for records that pass.
int systemSignalProbe(std::int32_t pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 ? 0 : errno; }

bool isPIDAlive(std::int32_t pid, const SignalProbe &probe) {
  // To kill, zero and negative values mean process groups, so they must not reach the probe.
  if (pid <= 0)
    return false;
  // Calling an empty function would throw, so an unset probe falls back to the system one.
  const int error = probe ? probe(pid) : systemSignalProbe(pid);
  return error == 0 || error == EPERM;
}

bool isFresh(const QDateTime &timestamp, std::int32_t senderPID, const QDateTime &now, double maxAgeSeconds,
             const SignalProbe &probe) {
  if (!timestamp.isValid() || !now.isValid())
    return false;
  const double age = VelkSuiteDate::secondsBetween(timestamp, now);
  // Comparisons with not-a-number are false, so without the explicit tests such an age would pass.
  if (std::isnan(age) || std::isnan(maxAgeSeconds) || age > maxAgeSeconds)
    return false;
  return isPIDAlive(senderPID, probe);
}

} // namespace VelkPidLiveness
