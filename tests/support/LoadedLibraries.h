// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QStringList>

// What the running test program has loaded, so a test can check that a library stays out of
// reach of a target that must not depend on it.
namespace LoadedLibraries {

// The file names of the shared objects mapped into this process (from /proc/self/maps), e.g.
// "libQt6Core.so.6.4.2".
QStringList fileNames();

// The names in `fileNames()` that start with any of `prefixes` (e.g. "libQt6WebEngine").
QStringList matching(const QStringList &prefixes);

} // namespace LoadedLibraries
