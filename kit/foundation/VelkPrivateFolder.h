// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Folders that hold the user's own files (account tokens, caches beside them).
namespace VelkPrivateFolder {

// Creates the missing folders of `dir`, each 0700 whatever the umask. When `dir` already
// exists and belongs to this user, group and other lose the right to write into it (a folder
// made by a tool under umask 002 is tightened rather than refused). False when `dir` is no
// folder or can still be written by others afterwards.
bool ensure(const QString &dir);

} // namespace VelkPrivateFolder
