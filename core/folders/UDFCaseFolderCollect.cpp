// SPDX-License-Identifier: LicenseRef-Proprietary
// Collecting the UDF files of a case folder.
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderOrder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UDFCaseFolderSupport {
namespace {

bool isUDFName(const QByteArray &name) {
  const qsizetype dot = name.lastIndexOf('.');
  return dot > 0 && name.mid(dot + 1).toLower() == "udf";
}

// Lists one directory, opened as `fd` (taken over and closed): keeps the regular UDF files
// and, when `folders` is given, appends the sub-folders to it. Hidden names and symbolic
// links are never kept. Returns 0 or the errno of a failed read.
int listDirectory(int fd, const QByteArray &path, QList<QByteArray> &files, QList<QByteArray> *folders) {
  DIR *directory = ::fdopendir(fd);
  if (directory == nullptr) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent *entry = ::readdir(directory);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    const QByteArray name(entry->d_name);
    if (name.startsWith('.')) {
      continue; // hidden, and "." and ".."
    }
    struct stat info {};
    if (::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    const QByteArray child = path.endsWith('/') ? path + name : path + '/' + name;
    if (S_ISREG(info.st_mode) && isUDFName(name)) {
      files.append(child);
    } else if (S_ISDIR(info.st_mode) && folders != nullptr) {
      folders->append(child);
    }
  }
  ::closedir(directory);
  return error;
}

int openDirectory(const QByteArray &path, bool followLink) {
  int fd;
  do {
    fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
  } while (fd < 0 && errno == EINTR);
  return fd;
}

} // namespace

QString fileName(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString relativePath(const QString &file, const QString &folder) {
  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  if (file.startsWith(prefix) && file.size() > prefix.size()) {
    return file.mid(prefix.size());
  }
  return fileName(file);
}

UDFResult<Collection, UDFFolderAccessError> collect(const QString &folder, bool recursive, const UDFFolderOrder &order) {
  Collection collection;
  collection.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QByteArray root = QFile::encodeName(collection.folder);
  // The folder the user named may itself be a link to a folder; what lies inside is never
  // followed through a link, so a link cannot lead the walk in circles.
  const int rootFd = openDirectory(root, true);
  if (rootFd < 0) {
    return UDFFolderAccessError{UDFFolderAccessError::Code::folderUnreadable, collection.folder, qt_error_string(errno)};
  }
  QList<QByteArray> files;
  QList<QByteArray> pending;
  if (const int error = listDirectory(rootFd, root, files, recursive ? &pending : nullptr)) {
    return UDFFolderAccessError{UDFFolderAccessError::Code::folderUnreadable, collection.folder, qt_error_string(error)};
  }
  while (!pending.isEmpty()) {
    const QByteArray path = pending.takeLast();
    const int fd = openDirectory(path, false);
    if (fd >= 0) {
      listDirectory(fd, path, files, &pending); // a sub-folder that cannot be read is passed over
    }
  }

  std::vector<QString> paths;
  paths.reserve(files.size());
  for (const QByteArray &file : files) {
    paths.push_back(QFile::decodeName(file));
  }
  for (const std::size_t index : order.ascendingIndices(paths)) {
    collection.files.append(paths[index]);
  }
  return collection;
}

} // namespace UDFCaseFolderSupport

namespace UDFCaseFolderService {

UDFResult<QStringList, UDFFolderAccessError> collectUDFFiles(const QString &folder, bool recursive) {
  const UDFFolderOrder order;
  auto collection = UDFCaseFolderSupport::collect(folder, recursive, order);
  if (!collection) {
    return collection.error();
  }
  return std::move(collection.value().files);
}

}
