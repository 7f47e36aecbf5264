// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The memory offloader's sparse-bundle disks that are mounted, found without the offloader:
// bundles in its pool folders whose volume is mounted.
struct VelkSparseDiskScanResult {
  std::int64_t count = 0;
  std::int64_t totalCapacityBytes = 0;
  std::int64_t usedBytes = 0;
  QStringList names;
  bool operator==(const VelkSparseDiskScanResult &) const = default;
};

struct VelkVolumeCapacity {
  std::int64_t totalBytes = 0;
  std::int64_t availableBytes = 0;
};

struct VelkSparseDiskScan {
  // The user's cache folder; "VelkMemory/Pools" below it is the first pool folder.
  QString cachesDirectory;
  // The user's data folder; "VelkMemory/config.json" below it may name a second pool folder.
  QString dataDirectory;
  // Where the offloader mounts a bundle's volume under the bundle's name.
  QString volumesDirectory;
  // The mount table of this process.
  QString mountInfoPath = QStringLiteral("/proc/self/mountinfo");

  // The folders of the session (cache, data, "/media/<user>").
  static VelkSparseDiskScan forSession();

  QStringList poolDirectories() const;
  VelkSparseDiskScanResult scan() const;
  // Capacity of the file system mounted exactly at `path`; nothing for a folder that is not
  // a mount point (an empty folder there is not a volume) or when the query fails.
  std::optional<VelkVolumeCapacity> volumeCapacity(const QString &path, const QSet<QString> &mountPoints) const;
};

namespace VelkMountInfo {
// The mount points (fifth field) of a mountinfo text, with the kernel's octal escapes undone.
QSet<QString> mountPoints(const QByteArray &text);
}
