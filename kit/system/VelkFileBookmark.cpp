// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkFileBookmark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Remembers a file by its path and the device and inode numbers that stat reports, and finds it
// again after a rename within its folder. Creating and resolving use the same stat helper, so the
// numbers compared later were obtained the same way as the stored ones. The JSON form is refused
// on reading when a part is absent or malformed, rather than filled with defaults. Resolving
// leaves the bookmark unchanged, so a caller that gets a stale result has to create a new one.
struct Identity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

std::optional<Identity> identityOf(const QString &path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return std::nullopt;
  }
  return Identity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// Identities are written as text: JSON numbers lose precision past 2^53.
std::optional<std::uint64_t> numberText(const QJsonValue &value) {
  if (!value.isString()) {
    return std::nullopt;
  }
  // Text that is no number, or one beyond 64 bits, clears `ok`; without the check it would pass as
  // a valid 0.
  bool ok = false;
  const std::uint64_t number = value.toString().toULongLong(&ok);
  return ok ? std::optional(number) : std::nullopt;
}

}

std::variant<VelkFileBookmark, VelkBookmarkError> VelkFileBookmark::create(const QString &absolutePath) {
  errno = 0;
  const std::optional<Identity> identity = identityOf(absolutePath);
  if (!identity) {
    return VelkBookmarkError{absolutePath, QString::fromLocal8Bit(std::strerror(errno))};
  }
  return VelkFileBookmark{absolutePath, identity->device, identity->inode};
}

QByteArray VelkFileBookmark::encode() const {
  const QJsonObject object{{QStringLiteral("path"), path},
                           {QStringLiteral("device"), QString::number(device)},
                           {QStringLiteral("inode"), QString::number(inode)}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<VelkFileBookmark> VelkFileBookmark::decode(const QByteArray &bytes) {
  // Broken JSON gives a null document and so an empty object; its absent values then fail the
  // check below.
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  const QJsonObject object = document.object();
  const QJsonValue path = object.value(QStringLiteral("path"));
  const std::optional<std::uint64_t> device = numberText(object.value(QStringLiteral("device")));
  const std::optional<std::uint64_t> inode = numberText(object.value(QStringLiteral("inode")));
  // A relative path would depend on the working directory of whichever process resolves it.
  if (!path.isString() || !device || !inode || !QDir::isAbsolutePath(path.toString())) {
    return std::nullopt;
  }
  return VelkFileBookmark{path.toString(), *device, *inode};
}

std::optional<VelkResolvedBookmark> VelkFileBookmark::resolve() const {
  const std::optional<Identity> now = identityOf(path);
  if (now && now->device == device && now->inode == inode) {
    return VelkResolvedBookmark{path, false};
  }
  const QFileInfo old(path);
  const QDir folder = old.dir();
  const QStringList siblings = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                QDir::Unsorted);
  // A file stored with inode 7 and renamed from a.txt to b.txt is found here by its inode. The
  // listing is unsorted, so the first match wins.
  for (const QString &name : siblings) {
    const QString candidate = folder.filePath(name);
    const std::optional<Identity> identity = identityOf(candidate);
    if (identity && identity->device == device && identity->inode == inode) {
      return VelkResolvedBookmark{candidate, true};
    }
  }
  // Only after the search: otherwise a new file under the old name would hide the renamed
  // original.
  if (now) {
    return VelkResolvedBookmark{path, true};
  }
  return std::nullopt;
}
