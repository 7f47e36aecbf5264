// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Folders whose contents a privacy guard may protect, so that a folder walk knows where not to
// go uninvited.
enum class VelkProtectedFolderCategory {
  desktop,
  documents,
  downloads,
  removableVolume,
  networkVolume,
  libraryAppData,
  photosLibrary,
  mediaLibrary,
};

namespace VelkProtectedFolders {

QString rawValue(VelkProtectedFolderCategory category);

// Subfolders of the home folder's Library whose contents are protected, in a fixed order.
const QStringList &trapLibrarySubpaths();

// The category of `path` (never a volume category), or nothing.
std::optional<VelkProtectedFolderCategory> classify(const QString &path, const QString &homeDirectory);

// Whether a walk from `explicitRootPath` should leave out the folder `path`: never the root the
// user chose nor a folder on the way to it; otherwise media libraries, the home folder's
// Library (unless the walk is inside it), the home folder's Desktop, Documents, Downloads and
// .Trash when the walk covers the home folder from above, and the protected Library
// subfolders that the walk did not start in. Nothing is skipped with full disk access.
bool shouldSkipSubdirectory(const QString &path, const QString &explicitRootPath, bool hasFullDiskAccess,
                            const QString &homeDirectory);

}
