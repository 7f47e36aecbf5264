// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipStreamWriter.h"

#include "core/container/UDFZipArchive.h"
#include "core/container/UDFZipInternals.h"
#include "core/container/limits.h"

#include <QtEndian>

#include <zlib.h>

#include <utility>

using namespace UDFZipInternals;

namespace {

// Gathers local headers and entry data in one buffer and central-directory records in another,
// which finish() joins and closes with an end record. Both kinds of entry pass startEntry() first
// and closeEntry() last. addEntry() knows CRC and sizes before it writes the header; beginEntry()
// writes zeros there, write() collects pieces for deflatePending(), and endEntry() patches the
// real values in. A streamed entry has to be ended before finish() is called.
constexpr quint16 kVersionNeeded = 20;
constexpr quint16 kVersionMadeByUnix = 0x0314;
constexpr quint16 kFlagUTF8Name = 0x0800;
constexpr quint32 kRegularFileAttributes = 0x81A40000; // Unix mode 0100644 in the high 16 bits
// Where the CRC-32 and the two sizes sit in a local header.
constexpr qint64 kLocalCRCOffset = 14;
// 14 bytes up to the CRC, 12 for the CRC and two sizes, 4 for the two lengths: 14 + 12 + 4 = 30.
// endEntry() relies on this when it works out the stored size.
constexpr qint64 kLocalHeaderSize = 30;

bool fitsZip32(qint64 value) { return value <= UDFLimits::kZipMaxSizeOrOffset; }

QString archiveTooBig() { return QStringLiteral("Arşiv 4 GB sınırını aşıyor"); }

// The fields that the local header and the central-directory header share, from the version
// needed to the extra length.
void appendCommonFields(QByteArray &out, quint16 time, quint16 date, quint16 method, quint32 crc, qint64 storedSize, qint64 size,
                        qint64 nameLength) {
  // The order and widths are the ZIP layout itself. The casts below drop high bits silently, so
  // callers check the ranges first.
  appendUInt16LE(out, kVersionNeeded);
  appendUInt16LE(out, kFlagUTF8Name);
  appendUInt16LE(out, method);
  appendUInt16LE(out, time);
  appendUInt16LE(out, date);
  appendUInt32LE(out, crc);
  appendUInt32LE(out, static_cast<quint32>(storedSize));
  appendUInt32LE(out, static_cast<quint32>(size));
  appendUInt16LE(out, static_cast<quint16>(nameLength));
  appendUInt16LE(out, 0); // extra length
}

// Overwrites four bytes in place and never grows the buffer, so offset + 4 must lie within `out`.
void putUInt32LE(QByteArray &out, qint64 offset, quint32 value) { qToLittleEndian(value, out.data() + offset); }

}

// Kept on the heap because zlib's internal state points back to its z_stream, which therefore must
// not move between calls.
struct UDFZipStreamWriter::Deflation {
  z_stream stream{};
  bool started = false;

  ~Deflation() {
    // deflateEnd() is due only after deflateInit2() succeeded; beginEntry() sets the flag.
    if (started) {
      deflateEnd(&stream);
    }
  }
};

UDFZipStreamWriter::UDFZipStreamWriter() {
  const auto [time, date] = currentDOSTimeAndDate();
  m_time = time;
  m_date = date;
}

// Defined here because the unique_ptr can delete a Deflation only where that type is complete.
UDFZipStreamWriter::~UDFZipStreamWriter() = default;

void UDFZipStreamWriter::fail(UDFZipError error) {
  if (!m_failure) {
    m_failure = std::move(error);
  }
  // Without a stream, write() and endEntry() return at their first check.
  m_deflation.reset();
  m_pending.clear();
}

bool UDFZipStreamWriter::startEntry(const QString &name, quint16 method) {
  if (m_failure) {
    return false;
  }
  m_entryName = name.toUtf8();
  if (UDFZipArchive::isUnsafeEntryPath(name)) {
    fail(UDFZipError::unsafeEntryPath(name));
    return false;
  }
  // The limit counts UTF-8 bytes, not characters: "ş" takes two. The header's length field has 16
  // bits.
  if (m_entryName.size() > UDFLimits::kZipMaxNameBytes) {
    fail(UDFZipError::archiveTooLarge(QStringLiteral("Dosya adı çok uzun (") + QString::number(m_entryName.size()) +
                                      QStringLiteral(" bayt)")));
    return false;
  }
  // The current end of the archive becomes this entry's header offset, a 32-bit field in the
  // directory.
  if (!fitsZip32(m_archive.size())) {
    fail(UDFZipError::archiveTooLarge(archiveTooBig()));
    return false;
  }
  m_headerOffset = m_archive.size();
  m_method = method;
  return true;
}

// Runs once the entry's data is complete, since the directory record takes the final CRC and
// sizes. It also relies on m_headerOffset, m_entryName and m_method still describing this entry.
void UDFZipStreamWriter::closeEntry(quint32 crc, qint64 storedSize, qint64 size) {
  appendUInt32LE(m_directory, kCentralHeaderSignature);
  appendUInt16LE(m_directory, kVersionMadeByUnix);
  appendCommonFields(m_directory, m_time, m_date, m_method, crc, storedSize, size, m_entryName.size());
  appendUInt16LE(m_directory, 0); // comment length
  appendUInt16LE(m_directory, 0); // disk number start
  appendUInt16LE(m_directory, 0); // internal attributes
  appendUInt32LE(m_directory, kRegularFileAttributes);
  appendUInt32LE(m_directory, static_cast<quint32>(m_headerOffset));
  m_directory.append(m_entryName);
  ++m_entryCount;
  m_lastStoredSize = storedSize;
  m_lastCRC = crc;
}

void UDFZipStreamWriter::addEntry(const QString &name, QByteArrayView data) {
  if (!startEntry(name, kMethodStored)) {
    return;
  }
  if (!fitsZip32(data.size())) {
    fail(UDFZipError::archiveTooLarge(sizeDetail(name, data.size())));
    return;
  }
  const quint32 crc = UDFZipArchive::computeCRC32(data);
  auto deflated = deflateRaw(data, name);
  if (!deflated) {
    fail(deflated.error());
    return;
  }
  // Equal size counts as no gain: 1000 bytes that deflate to 1000 are stored. Empty data is stored
  // too, as 0 < 0 is false.
  const bool shrinks = deflated->size() < data.size();
  const QByteArrayView chosen = shrinks ? QByteArrayView(*deflated) : data;
  // Set before either header is written, because the local header and closeEntry() both read
  // m_method.
  m_method = shrinks ? kMethodDeflated : kMethodStored;
  appendUInt32LE(m_archive, kLocalHeaderSignature);
  appendCommonFields(m_archive, m_time, m_date, m_method, crc, chosen.size(), data.size(), m_entryName.size());
  m_archive.append(m_entryName);
  m_archive.append(chosen);
  closeEntry(crc, chosen.size(), data.size());
}

void UDFZipStreamWriter::beginEntry(const QString &name) {
  Q_ASSERT(!m_deflation);
  if (!startEntry(name, kMethodDeflated)) {
    return;
  }
  m_deflation = std::make_unique<Deflation>();
  if (deflateInit2(&m_deflation->stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    fail(UDFZipError::compressionFailed(name));
    return;
  }
  m_deflation->started = true;
  m_crc = static_cast<quint32>(crc32(0L, Z_NULL, 0));
  m_size = 0;
  // The CRC and the sizes are filled in once the entry is complete.
  appendUInt32LE(m_archive, kLocalHeaderSignature);
  // Zeros hold the place of the CRC and both sizes, so the header keeps its length when endEntry()
  // patches it.
  appendCommonFields(m_archive, m_time, m_date, m_method, 0, 0, 0, m_entryName.size());
  m_archive.append(m_entryName);
}

void UDFZipStreamWriter::write(QByteArrayView piece) {
  if (!m_deflation || piece.isEmpty()) {
    return;
  }
  m_size += piece.size();
  // Tested before the piece is buffered, which also keeps m_pending within zlib's 32-bit input
  // count.
  if (!fitsZip32(m_size)) {
    fail(UDFZipError::archiveTooLarge(sizeDetail(QString::fromUtf8(m_entryName), m_size)));
    return;
  }
  m_crc = static_cast<quint32>(
      crc32_z(m_crc, reinterpret_cast<const Bytef *>(piece.data()), static_cast<z_size_t>(piece.size())));
  m_pending.append(piece);
  // Small pieces are collected up to a chunk, sparing zlib a call for each one.
  if (m_pending.size() >= UDFLimits::kZlibChunkSize) {
    deflatePending(false);
  }
}

void UDFZipStreamWriter::deflatePending(bool last) {
  z_stream &stream = m_deflation->stream;
  stream.next_in = reinterpret_cast<Bytef *>(m_pending.data());
  stream.avail_in = static_cast<uInt>(m_pending.size());
  const int flush = last ? Z_FINISH : Z_NO_FLUSH;
  int status = Z_OK;
  do {
    const qint64 before = m_archive.size();
    const qint64 chunk = UDFLimits::kZlibChunkSize;
    // Grows by a full chunk for zlib to write into, then trims what it left unused: with 65,536
    // offered and 60,000 unused, 5,536 bytes stay.
    m_archive.resize(before + chunk);
    stream.next_out = reinterpret_cast<Bytef *>(m_archive.data() + before);
    stream.avail_out = static_cast<uInt>(chunk);
    status = deflate(&stream, flush);
    m_archive.resize(before + chunk - stream.avail_out);
  } while (status == Z_OK && (stream.avail_out == 0 || (last && status != Z_STREAM_END)));
  m_pending.clear();
  // Z_BUF_ERROR is no failure midway: when the output filled exactly as the input ran out, the
  // extra call finds nothing to do. The last call must reach Z_STREAM_END.
  const bool done = last ? status == Z_STREAM_END : (status == Z_OK || status == Z_BUF_ERROR);
  if (!done) {
    // fail() frees the stream that `stream` refers to, so nothing may use it after this.
    fail(UDFZipError::compressionFailed(QString::fromUtf8(m_entryName)));
  }
}

void UDFZipStreamWriter::endEntry() {
  if (!m_deflation) {
    return;
  }
  deflatePending(true);
  if (m_failure) {
    return;
  }
  m_deflation.reset();
  // With the header at 100, a 5-byte name and the archive now 185 long, 185 - 100 - 30 - 5 = 50
  // bytes are stored.
  const qint64 storedSize = m_archive.size() - m_headerOffset - kLocalHeaderSize - m_entryName.size();
  if (!fitsZip32(storedSize)) {
    fail(UDFZipError::archiveTooLarge(archiveTooBig()));
    return;
  }
  putUInt32LE(m_archive, m_headerOffset + kLocalCRCOffset, m_crc);
  putUInt32LE(m_archive, m_headerOffset + kLocalCRCOffset + 4, static_cast<quint32>(storedSize));
  putUInt32LE(m_archive, m_headerOffset + kLocalCRCOffset + 8, static_cast<quint32>(m_size));
  closeEntry(m_crc, storedSize, m_size);
}

UDFResult<QByteArray, UDFZipError> UDFZipStreamWriter::finish() {
  Q_ASSERT(!m_deflation || m_failure);
  if (m_failure) {
    return *m_failure;
  }
  if (m_entryCount > UDFLimits::kZipMaxEntryCount) {
    return UDFZipError::archiveTooLarge(QStringLiteral("Girdi sayısı çok fazla (") + QString::number(m_entryCount) +
                                        QStringLiteral(")"));
  }
  // Taken before the directory is appended, while the archive's size is still the directory's
  // start.
  const qint64 directoryOffset = m_archive.size();
  if (!fitsZip32(directoryOffset) || !fitsZip32(m_directory.size())) {
    return UDFZipError::archiveTooLarge(archiveTooBig());
  }
  const qint64 directorySize = m_directory.size();
  QByteArray archive = std::move(m_archive);
  archive.append(std::exchange(m_directory, QByteArray()));
  appendUInt32LE(archive, kEndRecordSignature);
  appendUInt16LE(archive, 0); // this disk
  appendUInt16LE(archive, 0); // disk where the directory starts
  // Written twice: entries on this disk and entries in total, equal in a single-disk archive.
  appendUInt16LE(archive, static_cast<quint16>(m_entryCount));
  appendUInt16LE(archive, static_cast<quint16>(m_entryCount));
  appendUInt32LE(archive, static_cast<quint32>(directorySize));
  appendUInt32LE(archive, static_cast<quint32>(directoryOffset));
  appendUInt16LE(archive, 0); // comment length
  return archive;
}
