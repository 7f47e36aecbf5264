// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkPrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace VelkPrivateFolder {
namespace {

bool createMissing(const QString &dir) {
  QStringList missing;
  QString current = QDir::cleanPath(dir);
  // Climbs to the nearest existing ancestor. Prepending keeps the outermost folder first, as mkdir
  // needs: for /a/b/c with only /a present the list is /a/b, /a/b/c.
  while (!QFileInfo::exists(current)) {
    missing.prepend(current);
    const QString parent = QFileInfo(current).absolutePath();
    // The root is its own parent, so the climb ends here rather than looping.
    if (parent == current) {
      return false;
    }
    current = parent;
  }
  for (const QString &folder : missing) {
    const QByteArray native = QFile::encodeName(folder);
    // EEXIST is no failure: another process may have made the folder since the check above.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
    ::chmod(native.constData(), 0700); // a stricter umask may have taken the owner's bits
  }
  return true;
}

} // namespace

bool ensure(const QString &dir) {
  if (!createMissing(dir)) {
    return false;
  }
  const QByteArray native = QFile::encodeName(QDir::cleanPath(dir));
  struct stat info {};
  if (::stat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return false;
  }
  constexpr mode_t othersWrite = S_IWGRP | S_IWOTH;
  if ((info.st_mode & othersWrite) == 0) {
    return true;
  }
  // The mask 07777 drops the file type bits from st_mode, so 0775 becomes 0755.
  return info.st_uid == ::geteuid() && ::chmod(native.constData(), info.st_mode & 07777 & ~othersWrite) == 0;
}

} // namespace VelkPrivateFolder
