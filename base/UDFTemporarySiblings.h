// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Temporary files written beside their target before being renamed into place. A process killed
// between creating and renaming one leaves it behind; the next successful write in the folder
// removes it. Each temporary is named `prefix` + a random upper-case UUID + ".part" and is held
// under an exclusive flock(2) for as long as its writer lives, so a remover never takes a file
// that a running writer (in this or another process) still needs: the lock goes with the
// writer's death, and a name of another shape is never touched.
namespace UDFTemporarySiblings {

// The path of a fresh temporary name in `folder`.
QString newPath(const QString &folder, const QString &prefix);

// Creates the file at `path` (which must not exist) and locks it; the open descriptor, or
// -errno. A file that a concurrent remover took between its creation and the lock is reported
// as EAGAIN, so that the caller retries under a new name.
int createLocked(const QString &path, int mode);

// Removes the unlocked regular files of `folder` named `prefix` + UUID + ".part". Failures are
// ignored: an entry that cannot be opened, locked or removed stays.
void removeStale(const QString &folder, const QString &prefix);

}
