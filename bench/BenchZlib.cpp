// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchZlib.h"

#include <QtEndian>

#include <zlib.h>

namespace BenchZlib {

QByteArray deflateRaw(QByteArrayView data) {
  z_stream stream{};
  // Negative window bits leave out the zlib header and checksum, as ZIP entries store their data.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound depends on the settings just made, so it comes after the init. It covers the worst
  // case, which lets one Z_FINISH call write everything.
  QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FINISH);
  out.truncate(qsizetype(stream.total_out));
  deflateEnd(&stream);
  return out;
}

QByteArray inflateFirstEntry(QByteArrayView archive) {
  const auto *header = reinterpret_cast<const uchar *>(archive.data());
  const qsizetype nameLength = qFromLittleEndian<quint16>(header + 26);
  const qsizetype extraLength = qFromLittleEndian<quint16>(header + 28);
  const qsizetype declared = qFromLittleEndian<quint32>(header + 22);
  // The fixed header takes 30 bytes: with an 11-byte name and no extra field, data starts at 41.
  const qsizetype start = 30 + nameLength + extraLength;
  QByteArray out(declared > 0 ? declared : archive.size() * 4, Qt::Uninitialized);
  z_stream stream{};
  inflateInit2(&stream, -MAX_WBITS);
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(archive.data() + start));
  // The input runs on past the entry to the archive's end; the DEFLATE stream marks its own end,
  // where inflate stops.
  stream.avail_in = uInt(archive.size() - start);
  int status = Z_OK;
  while (status == Z_OK) {
    // Taken anew on each pass, since resizing can move the buffer; total_out is where writing
    // resumes.
    stream.next_out = reinterpret_cast<Bytef *>(out.data() + stream.total_out);
    stream.avail_out = uInt(out.size() - qsizetype(stream.total_out));
    status = inflate(&stream, Z_NO_FLUSH);
    // A full buffer doubles, say 4000 to 8000 bytes, and Z_BUF_ERROR becomes Z_OK to keep looping.
    // With room left, Z_BUF_ERROR means the input ran out, and the loop ends with what was
    // decoded.
    if ((status == Z_OK || status == Z_BUF_ERROR) && stream.avail_out == 0) {
      out.resize(out.size() * 2);
      status = Z_OK;
    }
  }
  out.truncate(qsizetype(stream.total_out));
  inflateEnd(&stream);
  return out;
}

}
