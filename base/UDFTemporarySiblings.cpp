// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFTemporarySiblings.h"

#include <QFile>
#include <QUuid>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UDFTemporarySiblings {

namespace {

const QLatin1String kSuffix(".part");

// "8-4-4-4-12" upper-case hexadecimal digits, the form QUuid writes.
bool isUpperUuid(QStringView text) {
  if (text.size() != 36) {
    return false;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != QLatin1Char('-')) {
        return false;
      }
    } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
      return false;
    }
  }
  return true;
}

bool isTemporaryName(const QString &name, const QString &prefix) {
  return name.startsWith(prefix) && name.endsWith(kSuffix) &&
         isUpperUuid(QStringView(name).mid(prefix.size(), name.size() - prefix.size() - kSuffix.size()));
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the file at `path` when it is still the regular file `fd` holds locked.
void removeIfStillLocked(int fd, const QByteArray &path) {
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && S_ISREG(named.st_mode) && sameFile(held, named)) {
    ::unlink(path.constData());
  }
}

void removeIfUnlocked(const QByteArray &path) {
  // No symbolic links, and never blocking on something that turned into a FIFO meanwhile.
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    removeIfStillLocked(fd, path);
  }
  ::close(fd); // releases the lock
}

}

QString newPath(const QString &folder, const QString &prefix) {
  return folder + QLatin1Char('/') + prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + kSuffix;
}

int createLocked(const QString &path, int mode) {
  const QByteArray native = QFile::encodeName(path);
  int fd;
  do {
    fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return -errno;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  struct stat held {};
  struct stat named {};
  if (locked == 0 && (::fstat(fd, &held) != 0 || ::lstat(native.constData(), &named) != 0 || !sameFile(held, named))) {
    ::close(fd); // a remover took the file before the lock was held; the name is gone
    return -EAGAIN;
  }
  // A file system without locks still writes; only the cleanup of a killed writer is lost.
  return fd;
}

void removeStale(const QString &folder, const QString &prefix) {
  const QByteArray nativeFolder = QFile::encodeName(folder);
  DIR *dir = ::opendir(nativeFolder.constData());
  if (!dir) {
    return;
  }
  QList<QByteArray> stale;
  while (const dirent *entry = ::readdir(dir)) {
    const QString name = QFile::decodeName(entry->d_name);
    if (isTemporaryName(name, prefix)) {
      stale.append(nativeFolder + '/' + QByteArray(entry->d_name));
    }
  }
  ::closedir(dir);
  for (const QByteArray &path : stale) {
    removeIfUnlocked(path);
  }
}

}
