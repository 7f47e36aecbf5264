// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSparseDiskScan.h"

#include "kit/suite/VelkSaturating.h"
#include "kit/suite/VelkSuiteFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace VelkMountInfo {

namespace {
// Turns a backslash followed by three octal digits back into one byte: "\040" is 4*8 = 32, a
// space. Anything that does not parse as octal is copied through unchanged.
QByteArray unescapeOctal(const QByteArray &field) {
  QByteArray out;
  for (qsizetype i = 0; i < field.size(); ++i) {
    // Three more characters must follow the backslash; a shorter tail is kept literally.
    if (field.at(i) == '\\' && i + 3 < field.size()) {
      bool ok = false;
      const int code = field.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out.append(static_cast<char>(code));
        // Together with the loop's own increment this steps over all four characters of the
        // escape.
        i += 3;
        continue;
      }
    }
    out.append(field.at(i));
  }
  return out;
}
} // namespace

QSet<QString> mountPoints(const QByteArray &text) {
  QSet<QString> points;
  for (const QByteArray &line : text.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    // Splitting comes before unescaping, because a space inside a path is still written as an
    // escape at that point and cannot break the field apart. In "36 25 8:1 / /media/u/Pool rw"
    // index 4 is "/media/u/Pool"; shorter lines, such as the empty one after the last newline, are
    // skipped.
    if (fields.size() > 4)
      points.insert(QDir::cleanPath(QString::fromUtf8(unescapeOctal(fields.at(4)))));
  }
  return points;
}

} // namespace VelkMountInfo

VelkSparseDiskScan VelkSparseDiskScan::forSession() {
  VelkSparseDiskScan scan;
  scan.cachesDirectory = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (scan.cachesDirectory.isEmpty())
    scan.cachesDirectory = QDir::tempPath();
  scan.dataDirectory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const passwd *user = ::getpwuid(::getuid());
  scan.volumesDirectory = QStringLiteral("/media/") + QString::fromLocal8Bit(user != nullptr ? user->pw_name : "");
  return scan;
}

QStringList VelkSparseDiskScan::poolDirectories() const {
  QStringList folders{cachesDirectory + QStringLiteral("/VelkMemory/Pools")};
  const auto config = VelkSuiteFiles::readOwnedFile(dataDirectory + QStringLiteral("/VelkMemory/config.json"));
  if (!config)
    return folders;
  const QJsonDocument document = QJsonDocument::fromJson(*config);
  const QString custom = document.object().value(QStringLiteral("customPoolDirectory")).toString().trimmed();
  // A config that is not valid JSON, is not an object or lacks the key leaves just the cache pool.
  if (document.isObject() && !custom.isEmpty())
    folders.append(custom);
  return folders;
}

std::optional<VelkVolumeCapacity> VelkSparseDiskScan::volumeCapacity(const QString &path,
                                                                     const QSet<QString> &mountPoints) const {
  // Resolves symbolic links so that the path can be compared with the mount table, and is empty
  // when the path does not exist.
  const QString resolved = QFileInfo(path).canonicalFilePath();
  if (resolved.isEmpty() || !mountPoints.contains(resolved))
    return std::nullopt;
  struct statvfs fs {};
  if (::statvfs(QFile::encodeName(resolved).constData(), &fs) != 0)
    return std::nullopt;
  const auto bytes = [&fs](fsblkcnt_t blocks) {
    // Block counts are in units of f_frsize, with f_bsize used when that is 0. The division tests
    // for overflow before multiplying: with 4096-byte units, more than 2251799813685247 blocks
    // give INT64_MAX.
    const unsigned long long unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    return unit != 0 && blocks > INT64_MAX / unit ? INT64_MAX : static_cast<std::int64_t>(blocks * unit);
  };
  // f_bavail leaves out blocks reserved for privileged users, so scan() counts those as used.
  return VelkVolumeCapacity{bytes(fs.f_blocks), bytes(fs.f_bavail)};
}

VelkSparseDiskScanResult VelkSparseDiskScan::scan() const {
  VelkSparseDiskScanResult result;
  // Read once, so that each bundle is checked against the same table. If the text cannot be read
  // the set is empty and the scan finds nothing.
  const QSet<QString> mounted = VelkMountInfo::mountPoints(VelkSuiteFiles::readKernelText(mountInfoPath).value_or(QByteArray()));
  QSet<QString> seen;
  for (const QString &folder : poolDirectories()) {
    for (const QString &entry : VelkSuiteFiles::visibleEntries(folder)) {
      if (QFileInfo(entry).suffix().toLower() != QLatin1String("sparsebundle"))
        continue;
      // Drops only the last suffix: "Work.v2.sparsebundle" gives the volume name "Work.v2".
      const QString name = QFileInfo(entry).completeBaseName();
      if (seen.contains(name))
        continue;
      // Marked before the capacity check. A bundle of the same name in a later pool folder would
      // lead to the same volume path, and counting it again would double the sums.
      seen.insert(name);
      const auto capacity = volumeCapacity(volumesDirectory + QLatin1Char('/') + name, mounted);
      if (!capacity || capacity->totalBytes < 1)
        continue;
      ++result.count;
      result.totalCapacityBytes = VelkSaturating::add(result.totalCapacityBytes, capacity->totalBytes);
      // Total and available space come from the file system as separate figures; the floor of 0
      // keeps an odd pair from lowering the sum.
      result.usedBytes = VelkSaturating::add(result.usedBytes,
                                             std::max<std::int64_t>(0, capacity->totalBytes - capacity->availableBytes));
      result.names.append(name);
    }
  }
  return result;
}
