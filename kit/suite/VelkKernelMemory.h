// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

// The kernel's own memory and swap figures, read afresh from /proc on each call.
struct VelkKernelMemory {
  std::int64_t physicalTotalBytes = 0;
  // Total less what the kernel reports as available, never above the total.
  std::int64_t physicalUsedBytes = 0;
  // Pages of the compressed-memory allocator (zram and zswap).
  std::int64_t compressedBytes = 0;
  std::int64_t swapTotalBytes = 0;
  std::int64_t swapUsedBytes = 0;
  // No swap area that writes plain pages to a disk.
  bool swapEncrypted = true;
  QString pressureLevel = QStringLiteral("normal");

  bool operator==(const VelkKernelMemory &) const = default;
};

struct VelkSwapArea {
  QString device;
  std::int64_t sizeBytes = 0;
  std::int64_t usedBytes = 0;
  bool operator==(const VelkSwapArea &) const = default;
};

// Where the figures come from; tests point the roots at fixture folders.
struct VelkKernelMemorySources {
  QString procRoot = QStringLiteral("/proc");
  QString sysRoot = QStringLiteral("/sys");
  std::int64_t pageSize = 0; // 0: the system's

  VelkKernelMemory read() const;
};

// Parsers of the /proc texts, each tolerant of lines it does not know.
namespace VelkKernelMemoryText {
// "Key: value [kB]" lines; values in the file's unit (kB for meminfo).
QHash<QByteArray, std::int64_t> parseKeyValues(const QByteArray &text);
// /proc/swaps rows below the header.
QList<VelkSwapArea> parseSwaps(const QByteArray &text);
// /proc/pressure/memory: "critical" when tasks were fully stalled at least 10 % of the last
// ten seconds, "warning" when some were, else "normal".
QString pressureLevel(const QByteArray &text);
}
