// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VelkSuiteFiles {

namespace {

// Creates the private folder and reads, replaces, lists and removes the files in it through POSIX
// calls, reporting failure by return value rather than by exception. Writers call
// ensurePrivateDirectory first, since writeAtomically needs an existing folder for its temporary
// file. The hidden temporary name is what keeps a half-written file out of visibleEntries.
bool isOurDirectory(const QByteArray &path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// One write may take only part of the bytes, so the loop goes on from `done`; a signal
// interruption is retried.
bool writeAll(int fd, const QByteArray &bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += n;
  }
  return true;
}

} // namespace

bool ensurePrivateDirectory(const QString &path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current;
  for (const QString &part : parts) {
    current += QLatin1Char('/') + part;
    const QByteArray native = QFile::encodeName(current);
    // An existing component is fine here. Parents may belong to other users, so only the final
    // folder is checked for kind and owner below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
      return false;
  }
  const QByteArray native = QFile::encodeName(clean);
  if (!isOurDirectory(native))
    return false;
  return ::chmod(native.constData(), 0700) == 0;
}

bool writeAtomically(const QString &path, const QByteArray &bytes) {
  const QFileInfo info(path);
  QByteArray tempName = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                          QStringLiteral(".tmp-XXXXXX"));
  // mkostemp fills in the X characters in place, so tempName holds the real name for the rename or
  // unlink.
  const int fd = ::mkostemp(tempName.data(), O_CLOEXEC); // mode 0600
  if (fd < 0)
    return false;
  // The bytes must reach the disk before the rename gives them the final name.
  const bool written = writeAll(fd, bytes) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
    ::unlink(tempName.constData());
    return false;
  }
  return true;
}

std::optional<QByteArray> readOwnedFile(const QString &path, qint64 maxBytes) {
  // O_NONBLOCK keeps the open from hanging on a FIFO, which the S_ISREG test then refuses.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return std::nullopt;
  struct stat st {};
  std::optional<QByteArray> result;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= maxBytes) {
    // The spare byte reveals growth: a 10-byte file gets an 11-byte buffer, and filling all 11
    // means refusal.
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    bool failed = false;
    while (total < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        failed = n < 0;
        break;
      }
      total += n;
    }
    // A file that grew past its reported size since fstat is refused rather than cut.
    if (!failed && total <= st.st_size) {
      bytes.truncate(total);
      result = bytes;
    }
  }
  ::close(fd);
  return result;
}

std::optional<QByteArray> readKernelText(const QString &path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  // Longer text is cut at `maxBytes`, whereas readOwnedFile refuses it.
  QByteArray bytes = file.read(maxBytes);
  if (file.error() != QFileDevice::NoError)
    return std::nullopt;
  return bytes;
}

void removeFile(const QString &path) { ::unlink(QFile::encodeName(path).constData()); }

QStringList visibleEntries(const QString &folder) {
  QDir dir(folder);
  if (!dir.exists())
    return {};
  return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
}

} // namespace VelkSuiteFiles
