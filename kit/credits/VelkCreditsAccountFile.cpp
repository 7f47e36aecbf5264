// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsAccountFile.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkJsonText.h"
#include "kit/foundation/VelkPrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VelkCreditsAccountFile {
namespace {

// Reads and replaces the account file as a whole map. A writer reads the map, changes it and hands
// it to persistPrivateMap, which writes a new file beside the old one and swaps it in by rename.
// Every failure on the way gives this one localized error.
VelkCreditsError writeFailure() {
  return VelkCreditsError::signInFailed(velkText(QStringLiteral("Could not save the Quorvane account file."),
                                                 QStringLiteral("Quorvane hesap dosyası kaydedilemedi."),
                                                 VelkLanguage::current()));
}

// write() may take fewer bytes than offered, so the loop goes on from where it stopped. An
// interrupted call is tried again; any other error, or no progress, fails.
bool writeAll(int fd, const QByteArray &bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += n;
  }
  return true;
}

} // namespace

std::optional<Map> read(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isObject()) {
    return std::nullopt;
  }
  Map map;
  const QJsonObject object = document.object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    // One value that is not text rejects the whole file.
    if (!it.value().isString()) {
      return std::nullopt;
    }
    map.insert(it.key(), it.value().toString());
  }
  return map;
}

QByteArray encode(const Map &map) {
  QByteArray out("{\n");
  for (auto it = map.begin(); it != map.end(); ++it) {
    out.append("  ").append(VelkJsonText::quoted(it.key())).append(" : ").append(VelkJsonText::quoted(it.value()));
    // No comma after the last entry, which JSON forbids.
    out.append(std::next(it) == map.end() ? "\n" : ",\n");
  }
  out.append('}');
  return out;
}

VelkCreditsResult<VelkCreditsDone> persistPrivateMap(const Map &map, const QString &path) {
  const QString dir = QFileInfo(path).absolutePath();
  if (!VelkPrivateFolder::ensure(dir)) {
    return writeFailure();
  }
  // The same folder means the same file system, which rename needs to replace the target in one
  // step.
  const QString temporary = dir + QStringLiteral("/.account.") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                            QStringLiteral(".tmp");
  const QByteArray temporaryName = QFile::encodeName(temporary);
  // O_EXCL refuses a name that already exists, and 0600 applies from creation, so the tokens are
  // never readable by others, even briefly.
  const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return writeFailure();
  }
  // Flushed before the rename, so the final name does not come to point at data not yet on disk.
  const bool written = writeAll(fd, encode(map)) && ::fsync(fd) == 0;
  // A statement of its own, so the descriptor is closed even when writing failed.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
    ::unlink(temporaryName.constData());
    return writeFailure();
  }
  return VelkCreditsDone{};
}

} // namespace VelkCreditsAccountFile
