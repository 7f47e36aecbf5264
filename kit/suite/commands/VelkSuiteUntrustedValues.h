// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

// Checks on the values a command carries. Any process of the user can write a command, so a
// command's process id, paths and words are treated as untrusted input before they reach a
// tool or a handler.
namespace VelkSuiteUntrustedValues {

// The Unix user that owns a process; nothing when there is no such process.
using ProcessOwnerLookup = std::function<std::optional<uid_t>(std::int32_t pid)>;
std::optional<uid_t> processOwner(std::int32_t pid);

// A process a command may act on: above 1, running under this user, and not `receiver` (the
// process that carries the command out).
bool isAcceptableTargetPID(std::int32_t pid, pid_t receiver = ::getpid(), const ProcessOwnerLookup &owner = processOwner);

// A value that a tool would read as an option rather than as an operand.
bool looksLikeOption(const QString &value);

// The canonical form of an absolute path that exists (links and "." and ".." resolved);
// nothing for a relative or missing path.
std::optional<QString> canonicalExistingPath(const QString &path);

} // namespace VelkSuiteUntrustedValues
