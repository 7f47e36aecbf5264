// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/UDFZipError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

// The steps the archive functions are built from; public only so that tests can drive them.
namespace UDFZipInternals {

// Record signatures and compression methods that the reader and the writer share.
inline constexpr quint32 kLocalHeaderSignature = 0x04034B50;
inline constexpr quint32 kCentralHeaderSignature = 0x02014B50;
inline constexpr quint32 kEndRecordSignature = 0x06054B50;
inline constexpr quint16 kMethodStored = 0;
inline constexpr quint16 kMethodDeflated = 8;

// "name (size bayt)", as size refusals name an entry.
QString sizeDetail(const QString &name, quint64 size);

// The offset of the end record: the highest offset within the search window whose record,
// with its comment, ends exactly at the end of the buffer.
std::optional<qint64> findEndOfCentralDirectory(QByteArrayView bytes);

// Raw DEFLATE (window bits -15) in and out. Inflating produces at most `limit` bytes: a stream
// that would produce more fails with archiveTooLarge(name). With `crc`, it also receives the
// CRC-32 of the bytes produced, taken chunk by chunk while they are still in the cache.
UDFResult<QByteArray, UDFZipError> inflateRaw(QByteArrayView data, qint64 expectedSize, qint64 limit, const QString &name,
                                              quint32 *crc = nullptr);
UDFResult<QByteArray, UDFZipError> deflateRaw(QByteArrayView data, const QString &name);

// DOS time and date of a moment in its own time zone; years before 1980 count as 1980 and years
// after 2107, which the 7-bit year cannot hold, as 2107.
std::pair<quint16, quint16> dosTimeAndDate(const QDateTime &moment);
std::pair<quint16, quint16> currentDOSTimeAndDate();

void appendUInt16LE(QByteArray &out, quint16 value);
void appendUInt32LE(QByteArray &out, quint32 value);

}
