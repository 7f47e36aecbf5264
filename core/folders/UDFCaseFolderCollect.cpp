// SPDX-License-Identifier: LicenseRef-Proprietary
// Collecting the UDF files of a case folder.
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderOrder.h"

#include "base/UDFSystemErrorWording.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace UDFCaseFolderSupport {
namespace {

bool isUDFName(const QByteArray &name) {
  const qsizetype dot = name.lastIndexOf('.');
  return dot > 0 && name.mid(dot + 1).toLower() == "udf";
}

// Why an entry named as a UDF file that is no regular file is not read, found without opening
// it (a named pipe would wait for a writer): nothing for a link to a folder, which is not
// followed and is no file to name.
std::optional<QString> refusal(int folder, const char *name, const struct stat &entry) {
  if (!S_ISLNK(entry.st_mode)) {
    return UDFSystemErrorWording::notARegularFile();
  }
  struct stat target {};
  if (::fstatat(folder, name, &target, 0) != 0) {
    return qt_error_string(errno); // a loop, a link to nothing, a target not permitted
  }
  if (S_ISDIR(target.st_mode)) {
    return std::nullopt;
  }
  return S_ISREG(target.st_mode) ? UDFSystemErrorWording::linkNotFollowed() : UDFSystemErrorWording::notARegularFile();
}

// What one listing finds: the regular UDF files, the entries named so that are not read, and
// the sub-folders.
struct Listing {
  QList<QByteArray> files;
  QList<QPair<QByteArray, QString>> refused;
};

// Lists one directory, opened as `fd` (taken over and closed): keeps the regular UDF files and
// the other entries named as UDF files with why they are not read, and, when `folders` is given,
// appends the sub-folders to it. Hidden names are never kept, nor is a symbolic link followed.
// Returns 0 or the errno of a failed read.
int listDirectory(int fd, const QByteArray &path, Listing &listing, QList<QByteArray> *folders) {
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
    if (S_ISDIR(info.st_mode)) {
      if (folders != nullptr) {
        folders->append(child);
      }
    } else if (!isUDFName(name)) {
      continue;
    } else if (S_ISREG(info.st_mode)) {
      listing.files.append(child);
    } else if (const auto why = refusal(::dirfd(directory), entry->d_name, info)) {
      listing.refused.append({child, *why});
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
  Listing listing;
  QList<QByteArray> pending;
  if (const int error = listDirectory(rootFd, root, listing, recursive ? &pending : nullptr)) {
    return UDFFolderAccessError{UDFFolderAccessError::Code::folderUnreadable, collection.folder, qt_error_string(error)};
  }
  while (!pending.isEmpty()) {
    const QByteArray path = pending.takeLast();
    const int fd = openDirectory(path, false);
    if (fd >= 0) {
      listDirectory(fd, path, listing, &pending); // a sub-folder that cannot be read is passed over
    }
  }

  std::vector<QString> paths;
  paths.reserve(listing.files.size() + listing.refused.size());
  for (const QByteArray &file : listing.files) {
    paths.push_back(QFile::decodeName(file));
  }
  for (const auto &[file, why] : listing.refused) {
    paths.push_back(QFile::decodeName(file));
    collection.refused.insert(paths.back(), why);
  }
  for (const std::size_t index : order.ascendingIndices(paths)) {
    collection.files.append(paths[index]);
  }
  return collection;
}

QStringList Collection::readableFiles() const {
  QStringList readable;
  readable.reserve(files.size() - refused.size());
  for (const QString &file : files) {
    if (!refused.contains(file)) {
      readable.append(file);
    }
  }
  return readable;
}

UDFResult<UDFDocument, UDFDocumentOpenError> openDocument(const Collection &collection, const QString &file) {
  const auto refused = collection.refused.constFind(file);
  if (refused != collection.refused.constEnd()) {
    return UDFDocumentOpenError(UDFDocumentServiceError::fileReadFailed(*refused));
  }
  return UDFDocumentService::openFile(file);
}

} // namespace UDFCaseFolderSupport

namespace UDFCaseFolderService {

UDFResult<QStringList, UDFFolderAccessError> collectUDFFiles(const QString &folder, bool recursive) {
  const UDFFolderOrder order;
  auto collection = UDFCaseFolderSupport::collect(folder, recursive, order);
  if (!collection) {
    return collection.error();
  }
  return collection.value().readableFiles();
}

}
