// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipInternals.h"

#include "base/UDFLargePages.h"
#include "core/container/UDFBoundedCursor.h"
#include "core/container/limits.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace UDFZipInternals {

namespace {

// zlib counts input in 32-bit units; no archive we read or write holds a larger range.
bool fitsZlibInput(QByteArrayView data) { return static_cast<quint64>(data.size()) <= std::numeric_limits<uInt>::max(); }

// Makes room for one more zlib call that writes at most `chunk` bytes at the end of `out`,
// growing geometrically but never past `cap`, so that a hostile stream cannot make us hold much
// more than the limit it is allowed to reach.
char *appendRoom(QByteArray &out, qint64 chunk, qint64 cap) {
  const qint64 before = out.size();
  const qint64 needed = before + chunk;
  if (needed > out.capacity()) {
    out.reserve(std::min(cap, std::max(needed, 2 * out.capacity())));
  }
  out.resize(needed);
  return out.data() + before;
}

}

QString sizeDetail(const QString &name, quint64 size) {
  return name + QStringLiteral(" (") + QString::number(size) + QStringLiteral(" bayt)");
}

std::optional<qint64> findEndOfCentralDirectory(QByteArrayView bytes) {
  const qint64 n = bytes.size();
  const qint64 lowest = std::max<qint64>(0, n - UDFLimits::kZipEndRecordSearchWindow);
  for (qint64 offset = n - UDFLimits::kZipEndRecordSize; offset >= lowest; --offset) {
    UDFBoundedCursor record(bytes, offset);
    if (record.u32(0) == kEndRecordSignature && offset + UDFLimits::kZipEndRecordSize + record.u16(20) == n && record.ok()) {
      return offset;
    }
  }
  return std::nullopt;
}

UDFResult<QByteArray, UDFZipError> inflateRaw(QByteArrayView data, qint64 expectedSize, qint64 limit, const QString &name,
                                              quint32 *crc) {
  if (data.isEmpty()) {
    return QByteArray();
  }
  if (!fitsZlibInput(data) || limit < 0) {
    return UDFZipError::decompressionFailed(name);
  }
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    return UDFZipError::decompressionFailed(name);
  }
  struct End {
    z_stream *stream;
    ~End() { inflateEnd(stream); }
  } end{&stream};

  QByteArray out;
  // Room for the declared size plus the last chunk's slack, so that an honest entry is never
  // copied into a doubled buffer on its final chunk.
  out.reserve(std::min(limit + 1, std::max<qint64>(expectedSize, 1024) + UDFLimits::kZlibChunkSize));
  UDFLargePages::advise(out.data(), out.capacity());
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());

  uLong running = crc32_z(0L, Z_NULL, 0);
  int status = Z_OK;
  do {
    // Room for one byte past the limit is enough to tell an oversized stream from one that ends
    // exactly at the limit.
    const qint64 chunk = std::min(UDFLimits::kZlibChunkSize, limit - out.size() + 1);
    const qint64 before = out.size();
    stream.next_out = reinterpret_cast<Bytef *>(appendRoom(out, chunk, limit + 1));
    stream.avail_out = static_cast<uInt>(chunk);
    status = inflate(&stream, Z_NO_FLUSH);
    out.resize(before + chunk - stream.avail_out);
    if (crc) {
      running = crc32_z(running, reinterpret_cast<const Bytef *>(out.constData() + before),
                        static_cast<size_t>(out.size() - before));
    }
    if (out.size() > limit) {
      return UDFZipError::archiveTooLarge(name);
    }
  } while (status == Z_OK);

  if (status == Z_STREAM_END) {
    if (crc) {
      *crc = static_cast<quint32>(running);
    }
    if (out.capacity() - out.size() > UDFLimits::kZlibChunkSize) {
      out.squeeze(); // the declared size was larger than the data: give the rest back
    }
    return out;
  }
  if (status == Z_BUF_ERROR && out.size() >= limit) {
    return UDFZipError::archiveTooLarge(name);
  }
  return UDFZipError::decompressionFailed(name);
}

UDFResult<QByteArray, UDFZipError> deflateRaw(QByteArrayView data, const QString &name) {
  if (data.isEmpty()) {
    return QByteArray();
  }
  if (!fitsZlibInput(data)) {
    return UDFZipError::compressionFailed(name);
  }
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return UDFZipError::compressionFailed(name);
  }
  struct End {
    z_stream *stream;
    ~End() { deflateEnd(stream); }
  } end{&stream};

  QByteArray out;
  out.reserve(std::max<qint64>(data.size() / 2, 256));
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());

  int status = Z_OK;
  do {
    const qint64 before = out.size();
    const qint64 chunk = UDFLimits::kZlibChunkSize;
    stream.next_out = reinterpret_cast<Bytef *>(appendRoom(out, chunk, std::numeric_limits<qint64>::max()));
    stream.avail_out = static_cast<uInt>(chunk);
    status = deflate(&stream, Z_FINISH);
    out.resize(before + chunk - stream.avail_out);
  } while (status == Z_OK || status == Z_BUF_ERROR);

  if (status != Z_STREAM_END) {
    return UDFZipError::compressionFailed(name);
  }
  return out;
}

std::pair<quint16, quint16> dosTimeAndDate(const QDateTime &moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  const int year = std::clamp(date.year(), 1980, 2107);
  const auto dosTime = static_cast<quint16>(time.hour() * 2048 + time.minute() * 32 + time.second() / 2);
  const auto dosDate = static_cast<quint16>((year - 1980) * 512 + date.month() * 32 + date.day());
  return {dosTime, dosDate};
}

std::pair<quint16, quint16> currentDOSTimeAndDate() { return dosTimeAndDate(QDateTime::currentDateTime()); }

void appendUInt16LE(QByteArray &out, quint16 value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>(value >> 8));
}

void appendUInt32LE(QByteArray &out, quint32 value) {
  for (int i = 0; i < 4; ++i) {
    out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

}
