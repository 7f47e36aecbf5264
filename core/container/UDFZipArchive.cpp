// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipArchive.h"

#include "core/container/UDFBoundedCursor.h"
#include "core/container/UDFZipInternals.h"
#include "core/container/UDFZipStreamWriter.h"
#include "core/container/limits.h"

#include <QStringDecoder>

#include <zlib.h>

#include <algorithm>

using namespace UDFZipInternals;

namespace UDFZipArchive {

namespace {

constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kCentralHeaderSize = 46;
constexpr quint8 kHostUnix = 3;

// Unix file types (the high nibble of the mode) that must never come out of an archive.
constexpr quint8 kTypeFifo = 1;
constexpr quint8 kTypeCharDevice = 2;
constexpr quint8 kTypeBlockDevice = 6;
constexpr quint8 kTypeSymlink = 10;

const QString kTotalTooLarge = QStringLiteral("Toplam açılmış boyut > 250 MB");

// A 32-bit size field holding this says that the real size stands in the ZIP64 extra field.
constexpr qint64 kZip64Marker = UDFLimits::kZipMaxSizeOrOffset;
constexpr quint16 kZip64ExtraId = 0x0001;

// Names are UTF-8 whatever the flags say; bytes that are not valid UTF-8 are read as Latin 1.
QString decodeName(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString name = utf8(bytes);
  if (utf8.hasError()) {
    return QString::fromLatin1(bytes);
  }
  return name;
}

// One central-directory record, with only the fields the reader uses.
struct CentralRecord {
  quint8 host = 0;
  quint16 method = 0;
  quint32 crc = 0;
  qint64 compressedSize = 0;
  qint64 declaredSize = 0;
  quint8 fileType = 0;
  qint64 localOffset = 0;
  QString name;
  qint64 next = 0;
  // The uncompressed size a ZIP64 extra field gives when `declaredSize` is the ZIP64 marker.
  std::optional<quint64> zip64DeclaredSize;
};

// The uncompressed size in the ZIP64 extra field of a central record whose own size field holds
// the marker: the field's first value then.
std::optional<quint64> zip64UncompressedSize(QByteArrayView extra) {
  UDFBoundedCursor cursor(extra, 0);
  for (qint64 at = 0; cursor.fits(at, 4);) {
    const quint16 id = cursor.u16(at);
    const quint16 size = cursor.u16(at + 2);
    if (id == kZip64ExtraId && size >= 8 && cursor.fits(at + 4, 8)) {
      return quint64(cursor.u32(at + 4)) | (quint64(cursor.u32(at + 8)) << 32);
    }
    at += 4 + size;
  }
  return std::nullopt;
}

UDFResult<CentralRecord, UDFZipError> readCentralRecord(QByteArrayView bytes, qint64 position) {
  UDFBoundedCursor cursor(bytes, position);
  if (!cursor.fits(0, kCentralHeaderSize)) {
    return UDFZipError::invalidArchive(QStringLiteral("Merkezi dizin başlığı kesilmiş."));
  }
  if (cursor.u32(0) != kCentralHeaderSignature) {
    return UDFZipError::invalidArchive(QStringLiteral("Merkezi dizin imzası eşleşmiyor."));
  }
  CentralRecord record;
  record.host = cursor.u8(5);
  record.method = cursor.u16(10);
  record.crc = cursor.u32(16);
  record.compressedSize = cursor.u32(20);
  record.declaredSize = cursor.u32(24);
  const qint64 nameLength = cursor.u16(28);
  const qint64 extraLength = cursor.u16(30);
  const qint64 commentLength = cursor.u16(32);
  record.fileType = cursor.u8(41) >> 4;
  record.localOffset = cursor.u32(42);
  if (!cursor.fits(kCentralHeaderSize, nameLength + extraLength + commentLength)) {
    return UDFZipError::invalidArchive(QStringLiteral("Merkezi dizin dosya adı sınırları geçersiz."));
  }
  record.next = position + kCentralHeaderSize + nameLength + extraLength + commentLength;
  record.name = decodeName(cursor.bytes(kCentralHeaderSize, nameLength));
  if (record.declaredSize == kZip64Marker) {
    record.zip64DeclaredSize = zip64UncompressedSize(cursor.bytes(kCentralHeaderSize + nameLength, extraLength));
  }
  return record;
}

std::optional<UDFZipError> refuseSpecialFile(const CentralRecord &record) {
  if (record.host != kHostUnix) {
    return std::nullopt;
  }
  switch (record.fileType) {
  case kTypeSymlink:
    return UDFZipError::symlinkNotAllowed(record.name);
  case kTypeFifo:
  case kTypeCharDevice:
  case kTypeBlockDevice:
    return UDFZipError::unsafeEntryPath(record.name);
  default:
    return std::nullopt;
  }
}

// The stored bytes of an entry, found through its local header, whose own sizes, method and CRC
// are ignored (writers that append a data descriptor leave them zero).
UDFResult<QByteArrayView, UDFZipError> storedBytes(QByteArrayView bytes, const CentralRecord &record) {
  UDFBoundedCursor local(bytes, record.localOffset);
  if (!local.fits(0, kLocalHeaderSize)) {
    return UDFZipError::invalidArchive(QStringLiteral("Yerel başlık konumu geçersiz: ") + record.name);
  }
  if (local.u32(0) != kLocalHeaderSignature) {
    return UDFZipError::invalidArchive(QStringLiteral("Yerel dosya başlığı imzası hatalı: ") + record.name);
  }
  const qint64 dataOffset = kLocalHeaderSize + local.u16(26) + local.u16(28);
  const QByteArrayView stored = local.bytes(dataOffset, record.compressedSize);
  if (!local.ok()) {
    return UDFZipError::invalidArchive(QStringLiteral("Sıkıştırılmış veri aralığı geçersiz: ") + record.name);
  }
  return stored;
}

// The entry's data, produced within `limit` bytes, and its CRC-32. Stored entries are held to
// the same limit as inflated ones: several records may point at one large stored range.
UDFResult<QByteArray, UDFZipError> entryData(QByteArrayView stored, const CentralRecord &record, qint64 limit, quint32 &crc) {
  switch (record.method) {
  case kMethodDeflated:
    return inflateRaw(stored, record.declaredSize, limit, record.name, &crc);
  case kMethodStored:
    if (stored.size() > limit) {
      return UDFZipError::archiveTooLarge(record.name);
    }
    crc = computeCRC32(stored);
    return stored.toByteArray();
  default:
    return UDFZipError::unsupportedCompression(record.method, record.name);
  }
}

// Running totals of one read. The declared total is checked before inflating; the produced total
// bounds what the entries actually hold, whatever they declared.
struct Totals {
  qint64 declared = 0;
  qint64 produced = 0;
};

UDFResult<std::optional<UDFZipEntry>, UDFZipError> readEntry(QByteArrayView bytes, const CentralRecord &record, Totals &totals) {
  if (isUnsafeEntryPath(record.name)) {
    return UDFZipError::unsafeEntryPath(record.name);
  }
  if (auto refusal = refuseSpecialFile(record)) {
    return *refusal;
  }
  if (record.name.endsWith(QLatin1Char('/'))) {
    return std::optional<UDFZipEntry>();
  }
  // ZIP64 is not read; an entry that uses it is named with the size it really has.
  if (const std::optional<quint64> size = record.zip64DeclaredSize) {
    if (*size > quint64(UDFLimits::kZipMaxEntrySize)) {
      return UDFZipError::archiveTooLarge(sizeDetail(record.name, *size));
    }
    return UDFZipError::invalidArchive(QStringLiteral("ZIP64 biçimindeki girdiler desteklenmiyor: ") + record.name);
  }
  if (record.declaredSize > UDFLimits::kZipMaxEntrySize) {
    return UDFZipError::archiveTooLarge(sizeDetail(record.name, quint64(record.declaredSize)));
  }
  if (totals.declared + record.declaredSize > UDFLimits::kZipMaxTotalSize) {
    return UDFZipError::archiveTooLarge(kTotalTooLarge);
  }
  totals.declared += record.declaredSize;

  auto stored = storedBytes(bytes, record);
  if (!stored) {
    return stored.error();
  }
  const qint64 remaining = UDFLimits::kZipMaxTotalSize - totals.produced;
  const qint64 limit = std::min(UDFLimits::kZipMaxEntrySize, remaining);
  quint32 crc = 0;
  auto data = entryData(*stored, record, limit, crc);
  if (!data) {
    const bool totalBinds = remaining < UDFLimits::kZipMaxEntrySize;
    if (data.error().code == UDFZipError::Code::archiveTooLarge && totalBinds) {
      return UDFZipError::archiveTooLarge(kTotalTooLarge);
    }
    return data.error();
  }
  totals.produced += data->size();

  if (record.crc != 0 && record.crc != crc) {
    return UDFZipError::crcMismatch(record.name);
  }
  const qint64 size = data->size();
  return std::optional<UDFZipEntry>(UDFZipEntry(record.name, std::move(*data), record.compressedSize, size, crc, record.method));
}

}

bool isZIPData(QByteArrayView bytes) {
  UDFBoundedCursor cursor(bytes, 0);
  const quint32 signature = cursor.u32(0);
  return cursor.ok() && (signature == kLocalHeaderSignature || signature == kEndRecordSignature);
}

bool isUnsafeEntryPath(const QString &name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || name.contains(QChar(u'\0'))) {
    return true;
  }
  QString path = name;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const auto pieces = QStringView(path).split(QLatin1Char('/'));
  return std::any_of(pieces.begin(), pieces.end(), [](QStringView piece) { return piece == QLatin1String(".."); });
}

UDFResult<QList<UDFZipEntry>, UDFZipError> readEntries(QByteArrayView bytes) {
  const qint64 n = bytes.size();
  if (n < UDFLimits::kZipEndRecordSize) {
    return UDFZipError::invalidArchive(QStringLiteral("Arşiv boyutu çok küçük."));
  }
  const auto endOffset = findEndOfCentralDirectory(bytes);
  if (!endOffset) {
    return UDFZipError::invalidArchive(QStringLiteral("ZIP son dizin kaydı (EOCD) bulunamadı."));
  }
  UDFBoundedCursor end(bytes, *endOffset);
  const qint64 count = end.u16(10);
  const qint64 directorySize = end.u32(12);
  const qint64 directoryOffset = end.u32(16);
  if (directoryOffset + directorySize > n) {
    return UDFZipError::invalidArchive(QStringLiteral("Merkezi dizin (Central Directory) sınırları geçersiz."));
  }

  QList<UDFZipEntry> entries;
  Totals totals;
  qint64 position = directoryOffset;
  for (qint64 i = 0; i < count; ++i) {
    auto record = readCentralRecord(bytes, position);
    if (!record) {
      return record.error();
    }
    auto entry = readEntry(bytes, *record, totals);
    if (!entry) {
      return entry.error();
    }
    if (*entry) {
      entries.append(std::move(**entry));
    }
    position = record->next;
  }
  return entries;
}

quint32 computeCRC32(QByteArrayView bytes) {
  const uLong initial = crc32_z(0L, Z_NULL, 0);
  return static_cast<quint32>(crc32_z(initial, reinterpret_cast<const Bytef *>(bytes.data()), static_cast<size_t>(bytes.size())));
}

namespace {}

UDFResult<QByteArray, UDFZipError> createArchive(const QList<NewEntry> &entries) {
  UDFZipStreamWriter writer;
  for (const auto &[name, data] : entries) {
    writer.addEntry(name, data);
  }
  return writer.finish();
}

}
