// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>

#include <cstdint>
#include <functional>

// Whether the process behind a live-status record still exists, and whether the record is
// recent enough to trust.
namespace VelkPidLiveness {

// Sends the null signal to `pid`; returns 0 on success, else the errno of the failure.
// The default is kill(pid, 0); tests install their own.
using SignalProbe = std::function<int(std::int32_t pid)>;
int systemSignalProbe(std::int32_t pid);

// `pid` > 0 and the probe succeeds or fails with EPERM (the process belongs to another user).
bool isPIDAlive(std::int32_t pid, const SignalProbe &probe = systemSignalProbe);

// The shared freshness test of every record and tile: at most `maxAgeSeconds` between
// `timestamp` and `now` either way, and a living sender.
bool isFresh(const QDateTime &timestamp, std::int32_t senderPID, const QDateTime &now, double maxAgeSeconds,
             const SignalProbe &probe = systemSignalProbe);

}
