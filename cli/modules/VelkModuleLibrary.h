// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"

#include <QString>

// The modules velkudf loads on demand (the renderer, the signature code) lie at fixed places
// beside the executable, the same in the build tree and in an installation. Each is loaded once,
// on the first call that needs it, and kept for the life of the process.
namespace VelkModuleLibrary {

// The executable's own folder, read from the kernel: the application object may not exist yet.
QString executableFolder();

// `relativePath` from the folder of a velkudf in `folder`.
QString pathBeside(const QString &folder, const char *relativePath);

// The address of the exported function `entryName` of the module at `path`; or the Turkish reason
// why there is none, naming the module `component` ("Görüntüleme bileşeni").
UDFResult<void *, QString> entry(const QString &path, const char *entryName, const QString &component);

// The Turkish reason for a module that was built for another velkudf.
QString incompatible(const QString &component, const QString &path);

// Whether a module's project version is this velkudf's.
bool isThisBuild(const char *projectVersion);

// The function table that the module at `path` returns from its entry `entryName`, when the module
// was built for this velkudf with interface `version`. Every table begins with `int
// interfaceVersion` and `const char *projectVersion`.
template <typename Functions>
UDFResult<const Functions *, QString> functions(const QString &path, const char *entryName, int version,
                                                const QString &component) {
  const UDFResult<void *, QString> found = entry(path, entryName, component);
  if (!found) {
    return found.error();
  }
  const Functions *table = reinterpret_cast<const Functions *(*)()>(*found)();
  if (table == nullptr || table->interfaceVersion != version || !isThisBuild(table->projectVersion)) {
    return incompatible(component, path);
  }
  return table;
}

}
