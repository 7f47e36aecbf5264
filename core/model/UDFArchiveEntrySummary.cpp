// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFArchiveEntrySummary.h"

#include "base/UDFNumberFormat.h"
#include "core/model/UDFUnicodeText.h"

#include <QHashFunctions>

// Builds a listing entry from numbers and defines when two entries are equal. The CRC is written
// from its top byte down, so 0xBEEF is stored as "0000BEEF". Equality compares texts through
// UDFUnicodeText and the hash takes their canonical form; the two must change together, or equal
// entries could hash differently.
UDFArchiveEntrySummary UDFArchiveEntrySummary::make(QString name, qint64 compressedSize, qint64 uncompressedSize, quint32 crc32) {
  const QString hex = UDFNumberFormat::hexByte(crc32 >> 24) + UDFNumberFormat::hexByte(crc32 >> 16) +
                      UDFNumberFormat::hexByte(crc32 >> 8) + UDFNumberFormat::hexByte(crc32);
  return UDFArchiveEntrySummary{std::move(name), compressedSize, uncompressedSize, hex};
}

bool UDFArchiveEntrySummary::operator==(const UDFArchiveEntrySummary &other) const {
  return UDFUnicodeText::equal(name, other.name) && compressedSize == other.compressedSize &&
         uncompressedSize == other.uncompressedSize && UDFUnicodeText::equal(crc32Hex, other.crc32Hex);
}

size_t qHash(const UDFArchiveEntrySummary &summary, size_t seed) noexcept {
  return qHashMulti(seed, UDFUnicodeText::canonical(summary.name), summary.compressedSize, summary.uncompressedSize,
                    UDFUnicodeText::canonical(summary.crc32Hex));
}
