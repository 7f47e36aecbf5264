// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkKernelMemory.h"

#include "kit/suite/VelkSaturating.h"
#include "kit/suite/VelkSuiteFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <unistd.h>

namespace VelkKernelMemoryText {

// Turns the kernel's text files under /proc and /sys into memory, swap and pressure figures.
// read() fetches the files one by one and hands each text to its parser; a file that yields no
// text leaves its fields at their defaults, so a partial result is normal. The parsers skip lines
// they cannot use instead of failing. Counts in kB are limited before they are multiplied by 1024,
// which keeps the signed products from overflowing.
QHash<QByteArray, std::int64_t> parseKeyValues(const QByteArray &text) {
  QHash<QByteArray, std::int64_t> values;
  for (const QByteArray &line : text.split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 2)
      continue;
    QByteArray key = words.at(0);
    // meminfo writes "MemTotal:" and vmstat writes bare names; dropping the colon lets one parser
    // serve both.
    if (key.endsWith(':'))
      key.chop(1);
    bool ok = false;
    // Only the second word is read, so a "kB" after it is ignored and the value is not scaled. If
    // a key comes twice, the later line replaces the earlier one.
    const qlonglong value = words.at(1).toLongLong(&ok);
    if (ok && value >= 0)
      values.insert(key, value);
  }
  return values;
}

QList<VelkSwapArea> parseSwaps(const QByteArray &text) {
  QList<VelkSwapArea> areas;
  const QList<QByteArray> lines = text.split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> words = lines.at(i).simplified().split(' ');
    if (words.size() < 4)
      continue;
    bool sizeOk = false;
    bool usedOk = false;
    const qlonglong sizeKB = words.at(2).toLongLong(&sizeOk);
    const qlonglong usedKB = words.at(3).toLongLong(&usedOk);
    // A row with a bad or oversized number is dropped whole, not capped. INT64_MAX / 1024 is the
    // largest kB count whose byte value still fits; 2097148 kB becomes 2147479552 bytes.
    if (!sizeOk || !usedOk || sizeKB < 0 || usedKB < 0 || sizeKB > (INT64_MAX / 1024) || usedKB > (INT64_MAX / 1024))
      continue;
    // The kernel escapes blanks in paths as octal ("\040").
    QByteArray device = words.at(0);
    // The backslash is decoded last. Decoded first, a path holding a literal "\040", written as
    // "\134040", would turn into "\040" and then wrongly into a blank.
    device.replace("\\040", " ").replace("\\011", "\t").replace("\\012", "\n").replace("\\134", "\\");
    areas.append({QString::fromUtf8(device), sizeKB * 1024, usedKB * 1024});
  }
  return areas;
}

namespace {
// Finds the line whose first word is the kind and reads the number after "avg10=": "some
// avg10=12.50 avg60=3.10" gives 12.5 for "some".
std::optional<double> average10(const QByteArray &text, const QByteArray &kind) {
  for (const QByteArray &line : text.split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.isEmpty() || words.front() != kind)
      continue;
    for (const QByteArray &word : words) {
      if (word.startsWith("avg10=")) {
        bool ok = false;
        const double value = word.mid(6).toDouble(&ok);
        if (ok)
          return value;
      }
    }
  }
  return std::nullopt;
}
} // namespace

QString pressureLevel(const QByteArray &text) {
  constexpr double stalledPercent = 10.0;
  // The graver state is tested first, as both can hold at once. With full at 3.00 and some at
  // 12.50 the result is "warning"; a missing line counts as 0.
  if (average10(text, "full").value_or(0) >= stalledPercent)
    return QStringLiteral("critical");
  if (average10(text, "some").value_or(0) >= stalledPercent)
    return QStringLiteral("warning");
  return QStringLiteral("normal");
}

} // namespace VelkKernelMemoryText

namespace {

// A swap area keeps its pages off plain disk when it lives in memory (zram) or on a
// dm-crypt mapping.
bool isEncryptedSwapArea(const VelkSwapArea &area, const QString &sysRoot) {
  // Follows links, so that a /dev/mapper name becomes its dm-N node, which the tests below rely
  // on. A path that does not exist resolves to an empty string, and the name as listed is used.
  const QString resolved = QFileInfo(area.device).canonicalFilePath();
  const QString name = QFileInfo(resolved.isEmpty() ? area.device : resolved).fileName();
  if (name.startsWith(QLatin1String("zram")))
    return true;
  // Everything else counts as plain, including a swap file that lies on an encrypted file system.
  if (!name.startsWith(QLatin1String("dm-")))
    return false;
  // Device-mapper nodes also serve other uses, such as logical volumes, so the "dm-" name alone
  // proves nothing; the uuid prefix tells. Without a readable uuid the area counts as plain.
  const auto uuid = VelkSuiteFiles::readKernelText(sysRoot + QStringLiteral("/block/") + name + QStringLiteral("/dm/uuid"), 4096);
  return uuid && uuid->startsWith("CRYPT-");
}

} // namespace

VelkKernelMemory VelkKernelMemorySources::read() const {
  VelkKernelMemory result;
  const std::int64_t page = pageSize > 0 ? pageSize : static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));

  if (const auto meminfo = VelkSuiteFiles::readKernelText(procRoot + QStringLiteral("/meminfo"))) {
    const auto values = VelkKernelMemoryText::parseKeyValues(*meminfo);
    const std::int64_t totalKB = std::min<std::int64_t>(values.value("MemTotal", 0), INT64_MAX / 1024);
    result.physicalTotalBytes = totalKB * 1024;
    if (values.contains("MemAvailable")) {
      const std::int64_t availableKB = std::min<std::int64_t>(values.value("MemAvailable"), INT64_MAX / 1024);
      // The clamp covers an available figure above the total, which gives 0 used. Without
      // MemAvailable the used figure stays 0 even though the total is set.
      result.physicalUsedBytes = std::clamp<std::int64_t>(result.physicalTotalBytes - availableKB * 1024, 0,
                                                          result.physicalTotalBytes);
    }
  }
  if (const auto vmstat = VelkSuiteFiles::readKernelText(procRoot + QStringLiteral("/vmstat"))) {
    const std::int64_t pages = VelkKernelMemoryText::parseKeyValues(*vmstat).value("nr_zspages", 0);
    // The division tests whether the product would fit before it is formed; a count too large for
    // that gives 0.
    result.compressedBytes = page > 0 && pages <= INT64_MAX / page ? pages * page : 0;
  }
  if (const auto swaps = VelkSuiteFiles::readKernelText(procRoot + QStringLiteral("/swaps"))) {
    for (const VelkSwapArea &area : VelkKernelMemoryText::parseSwaps(*swaps)) {
      result.swapTotalBytes = VelkSaturating::add(result.swapTotalBytes, area.sizeBytes);
      result.swapUsedBytes = VelkSaturating::add(result.swapUsedBytes, area.usedBytes);
      // One plain area turns this false for good, and the short circuit then spares the remaining
      // lookups. With no swap area at all it stays true.
      result.swapEncrypted = result.swapEncrypted && isEncryptedSwapArea(area, sysRoot);
    }
  }
  if (const auto pressure = VelkSuiteFiles::readKernelText(procRoot + QStringLiteral("/pressure/memory")))
    result.pressureLevel = VelkKernelMemoryText::pressureLevel(*pressure);
  return result;
}
