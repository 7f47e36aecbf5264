// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFFileAccess.h"

#include "base/UDFSystemErrorWording.h"
#include "base/UDFTemporarySiblings.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio> // renameat2
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace UDFFileAccess {

namespace {

// The links of a chain longer than this are a loop, as the kernel's own limit says.
constexpr int kMaxSymlinkHops = 40;

// Names tried by writeUnderFreeName before it gives up.
constexpr int kMaxNameAttempts = 100'000;

// Fresh temporary names tried when a concurrent cleanup takes the new file before its lock.
constexpr int kMaxTemporaryAttempts = 8;

// The temporaries of writeUnderFreeName; those of writeAtomically are named after their target.
const QLatin1String kFreeNamePrefix(".velkudf-");

QString systemError(int code) { return qt_error_string(code); }

// Why a file over the read limit is refused, in the users' language like the other messages
// (the system's text for EFBIG is English): "dosya çok büyük (sınır 300 MB)".
QString tooLarge(qint64 maxSize) {
  constexpr qint64 kKiB = 1024;
  constexpr qint64 kMiB = 1024 * kKiB;
  QString limit;
  if (maxSize >= kMiB && maxSize % kMiB == 0) {
    limit = QString::number(maxSize / kMiB) + QStringLiteral(" MB");
  } else if (maxSize >= kKiB && maxSize % kKiB == 0) {
    limit = QString::number(maxSize / kKiB) + QStringLiteral(" KB");
  } else {
    limit = QString::number(maxSize) + QStringLiteral(" bayt");
  }
  return QStringLiteral("dosya çok büyük (sınır ") + limit + u')';
}

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// A file descriptor closed when it leaves scope.
class Descriptor {
public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  ~Descriptor() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  int get() const { return m_fd; }
  // Closes now and reports the error that close itself may give (delayed write errors).
  int close() {
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : errno;
  }

private:
  int m_fd;
};

int retryOpen(const QByteArray &path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The path a symbolic link chain at `path` ends in; a dangling link ends in the missing file,
// which the write then creates. Nothing for a loop.
std::optional<QString> resolveLinks(const QString &path) {
  QString current = QFileInfo(path).absoluteFilePath();
  for (int hop = 0; hop <= kMaxSymlinkHops; ++hop) {
    const QFileInfo info(current);
    if (!info.isSymLink()) {
      return current;
    }
    current = info.symLinkTarget(); // absolute, resolved against the link's folder
  }
  return std::nullopt;
}

int fsyncFolder(const QString &folder) {
  const int fd = retryOpen(nativePath(folder), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    return errno;
  }
  Descriptor descriptor(fd);
  return ::fsync(fd) == 0 ? 0 : errno;
}

int writeAll(int fd, QByteArrayView bytes) {
  const char *data = bytes.data();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(std::min<qint64>(left, 1 << 30)));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    data += written;
    left -= written;
  }
  return 0;
}

// Writes and flushes a new locked temporary file in `folder`; its path and open descriptor (held
// until the file has its name, so that no cleanup takes it), or the errno of the first failing
// step with nothing left behind.
struct LockedTemporary {
  QByteArray path;
  int fd = -1;
};
UDFResult<LockedTemporary, int> writeNewFlushed(const QString &folder, QByteArrayView bytes) {
  for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
    const QByteArray path = nativePath(UDFTemporarySiblings::newPath(folder, kFreeNamePrefix));
    const int fd = UDFTemporarySiblings::createLocked(QFile::decodeName(path), 0666);
    if (fd == -EAGAIN) {
      continue;
    }
    if (fd < 0) {
      return -fd;
    }
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) {
      error = errno;
    }
    if (error != 0) {
      ::close(fd);
      ::unlink(path.constData());
      return error;
    }
    return LockedTemporary{path, fd};
  }
  return EAGAIN;
}

// Gives `temporary` the name `target` unless something exists there: 0, EEXIST or another errno.
int claimName(const QByteArray &temporary, const QByteArray &target) {
  if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
  // File systems without the no-replace rename still refuse a hard link to a taken name.
  if (::link(temporary.constData(), target.constData()) != 0) {
    return errno;
  }
  ::unlink(temporary.constData());
  return 0;
}

// Writes, flushes and renames the temporary file; 0 or the errno of the first failing step.
// `renamed` tells the caller whether the temporary file still needs removing.
int replaceThrough(const QString &temporary, const QString &target, const QString &folder, QByteArrayView bytes,
                   std::optional<mode_t> mode, bool &renamed) {
  const QByteArray temporaryPath = nativePath(temporary);
  // The mode of a replaced file is set exactly (fchmod is not subject to the umask); a new
  // file gets the usual mode under the umask.
  const int fd = UDFTemporarySiblings::createLocked(temporary, mode ? 0600 : 0666);
  if (fd < 0) {
    return -fd;
  }
  Descriptor file(fd);
  if (mode && ::fchmod(fd, *mode) != 0) {
    return errno;
  }
  if (const int error = writeAll(fd, bytes)) {
    return error;
  }
  if (::fsync(fd) != 0) {
    return errno;
  }
  if (const int error = fsyncFolder(folder)) {
    return error;
  }
  if (::rename(temporaryPath.constData(), nativePath(target).constData()) != 0) {
    return errno;
  }
  renamed = true;
  if (::fsync(fd) != 0) {
    return errno;
  }
  if (const int error = fsyncFolder(folder)) {
    return error;
  }
  return file.close();
}

// Why a path that is not a regular file is refused: the system's word for a folder, ours for the
// rest.
QString notRegular(mode_t mode) { return S_ISDIR(mode) ? systemError(EISDIR) : UDFSystemErrorWording::notARegularFile(); }

// The regular file at `path`, opened for reading, and its size then.
struct OpenedFile {
  int fd = -1;
  qint64 size = 0;
};

// Opens the regular file at `path`, or says why not. Opening a named pipe for reading waits
// until something writes to it, and a device may never end: both are refused by their kind
// before they are opened, and a pipe put in the file's place in between opens without waiting
// (O_NONBLOCK, which changes nothing for a regular file) and is refused then.
UDFResult<OpenedFile, QString> openRegularFile(const QString &path) {
  const QByteArray native = nativePath(path);
  struct stat info {};
  if (::stat(native.constData(), &info) != 0) {
    return systemError(errno);
  }
  if (!S_ISREG(info.st_mode)) {
    return notRegular(info.st_mode);
  }
  const int fd = retryOpen(native, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return systemError(errno);
  }
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return systemError(error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return notRegular(info.st_mode);
  }
  return OpenedFile{fd, static_cast<qint64>(info.st_size)};
}

}

UDFResult<QByteArray, QString> readAll(const QString &path, qint64 maxSize) {
  auto opened = openRegularFile(path);
  if (!opened) {
    return opened.error();
  }
  Descriptor file(opened->fd);
  if (opened->size > maxSize) {
    return tooLarge(maxSize);
  }
  QByteArray bytes;
  // One byte past the limit tells a file that grew while it was read from one that fits.
  const qint64 cap = maxSize + 1;
  bytes.reserve(std::min<qint64>(opened->size + 1, cap));
  for (;;) {
    if (bytes.size() == bytes.capacity()) {
      bytes.reserve(std::min(cap, std::max<qint64>(bytes.capacity() * 2, 1 << 16)));
    }
    const qint64 before = bytes.size();
    const qint64 room = std::min(cap - before, bytes.capacity() - before);
    bytes.resize(before + room);
    const ssize_t got = ::read(file.get(), bytes.data() + before, static_cast<size_t>(room));
    if (got < 0) {
      bytes.resize(before);
      if (errno == EINTR) {
        continue;
      }
      return systemError(errno);
    }
    bytes.resize(before + got);
    if (bytes.size() > maxSize) {
      return tooLarge(maxSize);
    }
    if (got == 0) {
      return bytes;
    }
  }
}

std::optional<QString> whyUnreadable(const QString &path) {
  auto opened = openRegularFile(path);
  if (!opened) {
    return opened.error();
  }
  ::close(opened->fd);
  return std::nullopt;
}

std::optional<QString> writeAtomically(const QString &path, QByteArrayView bytes, MissingFolders folders, FileMode fileMode) {
  const auto target = resolveLinks(path);
  if (!target) {
    return systemError(ELOOP);
  }
  const QFileInfo targetInfo(*target);
  const QString folder = targetInfo.absolutePath();
  if (folders == MissingFolders::create) {
    std::error_code created;
    std::filesystem::create_directories(std::filesystem::path(nativePath(folder).toStdString()), created);
    if (created) {
      return systemError(created.value());
    }
  }

  std::optional<mode_t> mode;
  struct stat existing {};
  if (fileMode == FileMode::ownerOnly) {
    mode = 0600;
  } else if (::stat(nativePath(*target).constData(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  }
  // Temporaries of earlier saves that were killed before their rename carry this prefix too.
  const QString prefix = QLatin1Char('.') + targetInfo.fileName() + QLatin1Char('.');
  int error = EAGAIN;
  for (int attempt = 0; attempt < kMaxTemporaryAttempts && error == EAGAIN; ++attempt) {
    const QString temporary = UDFTemporarySiblings::newPath(folder, prefix);
    bool renamed = false;
    error = replaceThrough(temporary, *target, folder, bytes, mode, renamed);
    if (error != 0 && !renamed) {
      ::unlink(nativePath(temporary).constData()); // its own failure changes nothing
    }
  }
  if (error != 0) {
    return systemError(error);
  }
  UDFTemporarySiblings::removeStale(folder, prefix);
  return std::nullopt;
}

UDFResult<QString, UDFFileFailure> writeUnderFreeName(const QString &folder, const std::function<QString(int)> &nameFor,
                                                      QByteArrayView bytes) {
  auto written = writeNewFlushed(folder, bytes);
  if (!written) {
    return UDFFileFailure{systemError(written.error())};
  }
  Descriptor held(written->fd);
  const QByteArray &temporaryPath = written->path;
  int error = EEXIST;
  for (int attempt = 1; attempt <= kMaxNameAttempts && error == EEXIST; ++attempt) {
    const QString target = folder + QLatin1Char('/') + nameFor(attempt);
    error = claimName(temporaryPath, nativePath(target));
    if (error == 0) {
      fsyncFolder(folder); // the file is complete and named; a late flush failure changes neither
      held.close();
      UDFTemporarySiblings::removeStale(folder, kFreeNamePrefix);
      return target;
    }
  }
  ::unlink(temporaryPath.constData());
  return UDFFileFailure{systemError(error)};
}

}
