// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkProtectedFolders.h"

#include "kit/system/VelkSystemPaths.h"

namespace VelkProtectedFolders {

namespace {

// Sorts paths into protected categories and tells a folder walk what to leave out, by comparing
// path text without checking that anything exists. classify and shouldSkipSubdirectory first
// normalise their paths, because the prefix tests rely on there being no trailing slash, and both
// use the same list of Library subfolders. The slash added to the base keeps "/home/ab" from
// counting as under "/home/a". Package extensions match in either case, folder names only as
// written.
bool under(const QString &path, const QString &base) {
  // Everything but the root itself is under the root; "//" would match nothing.
  if (base == QStringLiteral("/")) {
    return path.size() > 1 && path.startsWith(base);
  }
  return path.startsWith(base + QLatin1Char('/'));
}

bool atOrUnder(const QString &path, const QString &base) { return path == base || under(path, base); }

// Matches a package or something inside it; `lower` must already be in lower case.
// "/p/a.photoslibrary/x" matches through the added slash, while "/p/a.photoslibrary2" does not.
bool inPackage(const QString &lower, const QString &extension) {
  return lower.endsWith(extension) || lower.contains(extension + QLatin1Char('/'));
}

}

QString rawValue(VelkProtectedFolderCategory category) {
  switch (category) {
  case VelkProtectedFolderCategory::desktop:
    return QStringLiteral("desktop");
  case VelkProtectedFolderCategory::documents:
    return QStringLiteral("documents");
  case VelkProtectedFolderCategory::downloads:
    return QStringLiteral("downloads");
  case VelkProtectedFolderCategory::removableVolume:
    return QStringLiteral("removableVolume");
  case VelkProtectedFolderCategory::networkVolume:
    return QStringLiteral("networkVolume");
  case VelkProtectedFolderCategory::libraryAppData:
    return QStringLiteral("libraryAppData");
  case VelkProtectedFolderCategory::photosLibrary:
    return QStringLiteral("photosLibrary");
  case VelkProtectedFolderCategory::mediaLibrary:
    return QStringLiteral("mediaLibrary");
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler can warn
  // when a new category is not handled above.
  return {};
}

const QStringList &trapLibrarySubpaths() {
  // Built once and shared by reference. The entries are relative to Library and have no slash at
  // either end, because the callers join them with one.
  static const QStringList subpaths = {QStringLiteral("Accounts"),
                                       QStringLiteral("Application Support/AddressBook"),
                                       QStringLiteral("Application Support/CallHistoryDB"),
                                       QStringLiteral("Application Support/MobileSync"),
                                       QStringLiteral("Application Support/com.apple.TCC"),
                                       QStringLiteral("Biome"),
                                       QStringLiteral("Calendars"),
                                       QStringLiteral("CloudStorage"),
                                       QStringLiteral("Contacts"),
                                       QStringLiteral("Containers"),
                                       QStringLiteral("Cookies"),
                                       QStringLiteral("Group Containers"),
                                       QStringLiteral("HomeKit"),
                                       QStringLiteral("Mail"),
                                       QStringLiteral("Messages"),
                                       QStringLiteral("Mobile Documents"),
                                       QStringLiteral("PersonalizationPortrait"),
                                       QStringLiteral("Reminders"),
                                       QStringLiteral("Safari"),
                                       QStringLiteral("Suggestions")};
  return subpaths;
}

std::optional<VelkProtectedFolderCategory> classify(const QString &path, const QString &homeDirectory) {
  const QString p = VelkSystemPaths::normalized(path);
  const QString lower = p.toLower();
  const QString home = VelkSystemPaths::normalized(homeDirectory);
  // Packages come before folders, so "Documents/a.photoslibrary" in the home folder is
  // photosLibrary, not documents.
  if (inPackage(lower, QStringLiteral(".photoslibrary"))) {
    return VelkProtectedFolderCategory::photosLibrary;
  }
  if (inPackage(lower, QStringLiteral(".musiclibrary")) || inPackage(lower, QStringLiteral(".tvlibrary"))) {
    return VelkProtectedFolderCategory::mediaLibrary;
  }
  if (atOrUnder(p, home + QStringLiteral("/Desktop"))) {
    return VelkProtectedFolderCategory::desktop;
  }
  if (atOrUnder(p, home + QStringLiteral("/Documents"))) {
    return VelkProtectedFolderCategory::documents;
  }
  if (atOrUnder(p, home + QStringLiteral("/Downloads"))) {
    return VelkProtectedFolderCategory::downloads;
  }
  const QString library = home + QStringLiteral("/Library");
  if (atOrUnder(p, library)) {
    // Only the listed subfolders have a category: Library/Mail/x gives libraryAppData, while
    // Library itself and Library/Fonts fall through to nothing.
    for (const QString &trap : trapLibrarySubpaths()) {
      if (atOrUnder(p, library + QLatin1Char('/') + trap)) {
        return VelkProtectedFolderCategory::libraryAppData;
      }
    }
  }
  return std::nullopt;
}

bool shouldSkipSubdirectory(const QString &path, const QString &explicitRootPath, bool hasFullDiskAccess,
                            const QString &homeDirectory) {
  if (hasFullDiskAccess) {
    return false;
  }
  const QString p = VelkSystemPaths::normalized(path);
  const QString root = VelkSystemPaths::normalized(explicitRootPath);
  const QString home = VelkSystemPaths::normalized(homeDirectory);
  // With the root /home/a/Documents/x, the folder /home/a/Documents is on the way to it and is
  // kept. This must come before the rules below, which would otherwise leave out a folder that the
  // user chose.
  if (p == root || under(root, p)) {
    return false;
  }
  const QString lower = p.toLower();
  for (const char *package : {".photoslibrary", ".musiclibrary", ".tvlibrary"}) {
    // Only the package folder itself is tested, unlike in classify: a walk that leaves it out does
    // not get to its contents, and one that started inside it may go on through its subfolders.
    if (lower.endsWith(QLatin1String(package))) {
      return true;
    }
  }
  const QString library = home + QStringLiteral("/Library");
  // A walk from /home/a stops here at /home/a/Library, so the subfolder rules at the end matter to
  // walks that start in Library.
  if (!atOrUnder(root, library) && p == library) {
    return true;
  }
  // True for a walk from /home/a itself, from /home or from "/", given the home folder /home/a. A
  // walk from /home/a/Projects does not get these exclusions.
  if (root == home || under(home, root)) {
    for (const char *folder : {"/Desktop", "/Documents", "/Downloads", "/.Trash"}) {
      if (p == home + QLatin1String(folder)) {
        return true;
      }
    }
  }
  if (atOrUnder(p, library)) {
    for (const QString &trap : trapLibrarySubpaths()) {
      const QString trapFolder = library + QLatin1Char('/') + trap;
      // Only the protected folder itself has to match, since leaving it out also leaves out what
      // lies below. With the root at Library, Library/Mail is skipped; with the root at
      // Library/Mail, its subfolders are kept.
      if (p == trapFolder && !atOrUnder(root, trapFolder)) {
        return true;
      }
    }
  }
  return false;
}

}
