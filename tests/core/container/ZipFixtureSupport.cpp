// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/container/ZipFixtureSupport.h"

#include <QProcess>

#include <zlib.h>

#include <algorithm>

namespace ZipFixture {

namespace {

// Assembles ZIP archives field by field, so that a header can be made to disagree with the data it
// describes. The entry helpers prepare payloads with zlib, and build lays out local headers with
// data, then the central directory, then the end record. That order is needed because each later
// part stores offsets or sizes of the earlier ones. The offsets returned with the bytes let a
// caller patch single fields afterwards through putU16 and putU32. Separately, run starts an
// outside program and collects its output.
void appendU16(QByteArray &out, quint16 value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>(value >> 8));
}

// Low byte first, so 0x04034B50 comes out as 50 4B 03 04, the "PK" signature.
void appendU32(QByteArray &out, quint32 value) {
  for (int i = 0; i < 4; ++i) {
    out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

quint32 crcOf(const QByteArray &data) {
  return static_cast<quint32>(crc32_z(0, reinterpret_cast<const Bytef *>(data.data()), static_cast<size_t>(data.size())));
}

}

Entry stored(const QByteArray &name, const QByteArray &data) {
  Entry entry;
  entry.name = name;
  entry.stored = data;
  entry.plain = data;
  return entry;
}

// Only the stored bytes are replaced; plain keeps the original, so the default CRC and declared
// size still describe the decoded data.
Entry deflated(const QByteArray &name, const QByteArray &data) {
  Entry entry = stored(name, data);
  entry.stored = rawDeflate(data);
  entry.method = 8;
  return entry;
}

// Plain stays empty, so the zeros are never held here. The compressed size is not overridden and
// remains truthful; only the declared size can mislead.
Entry zeroBomb(const QByteArray &name, qint64 count, quint32 declared) {
  Entry entry;
  entry.name = name;
  entry.stored = deflatedZeros(count);
  entry.method = 8;
  entry.crc = 0; // never compared
  entry.declaredSize = declared;
  return entry;
}

Built build(const Archive &archive) {
  Built built;
  QByteArray &out = built.bytes;
  for (const Entry &entry : archive.entries) {
    // An override wins; otherwise CRC and size come from the plain bytes and the compressed size
    // from the stored ones.
    const quint32 crc = entry.crc.value_or(crcOf(entry.plain));
    const quint32 size = entry.declaredSize.value_or(static_cast<quint32>(entry.plain.size()));
    const quint32 storedSize = entry.compressedSize.value_or(static_cast<quint32>(entry.stored.size()));
    // Taken before the signature is written, so it points at the header's first byte.
    built.localOffsets.append(out.size());
    appendU32(out, 0x04034B50);
    appendU16(out, 20);
    // Bit 11 (0x0800) marks UTF-8 names, and bit 3 (0x0008) says that CRC and sizes follow the
    // data.
    appendU16(out, entry.dataDescriptor ? 0x0808 : 0x0800);
    appendU16(out, entry.method);
    appendU32(out, 0); // time and date
    appendU32(out, entry.dataDescriptor ? 0 : crc);
    appendU32(out, entry.dataDescriptor ? 0 : storedSize);
    appendU32(out, entry.dataDescriptor ? 0 : size);
    appendU16(out, static_cast<quint16>(entry.name.size()));
    appendU16(out, 0);
    out.append(entry.name);
    out.append(entry.stored);
    if (entry.dataDescriptor) {
      appendU32(out, 0x08074B50);
      appendU32(out, crc);
      appendU32(out, storedSize);
      appendU32(out, size);
    }
  }
  const qint64 directoryOffset = out.size();
  for (int i = 0; i < archive.entries.size(); ++i) {
    const Entry &entry = archive.entries[i];
    // The index must name an existing entry. All local headers are already written at this point,
    // so its offset is known.
    const int localIndex = entry.shareLocalHeaderOf.value_or(i);
    const Entry &local = archive.entries[localIndex];
    const quint32 crc = local.crc.value_or(crcOf(local.plain));
    built.centralOffsets.append(out.size());
    appendU32(out, 0x02014B50);
    // The high byte is the host system and the low byte the version: host 3 gives 0x0314.
    appendU16(out, static_cast<quint16>((entry.host << 8) | 20));
    appendU16(out, 20);
    appendU16(out, entry.dataDescriptor ? 0x0808 : 0x0800);
    appendU16(out, local.method);
    appendU32(out, 0);
    appendU32(out, entry.crc.value_or(crc));
    // The entry's own override comes first, then that of the entry whose header it uses, then the
    // real length.
    appendU32(out, entry.compressedSize.value_or(local.compressedSize.value_or(static_cast<quint32>(local.stored.size()))));
    appendU32(out, entry.declaredSize.value_or(static_cast<quint32>(local.plain.size())));
    appendU16(out, static_cast<quint16>(entry.name.size()));
    appendU16(out, 0);
    appendU16(out, 0);
    appendU16(out, 0);
    appendU16(out, 0);
    appendU32(out, entry.externalAttributes);
    appendU32(out, static_cast<quint32>(built.localOffsets[localIndex]));
    out.append(entry.name);
  }
  // Measured before the end record is appended, which is not part of the directory.
  const qint64 directorySize = out.size() - directoryOffset;
  built.endOffset = out.size();
  // Used for both the per-disk and the total count. The field has 16 bits, so 65536 entries would
  // wrap to 0 by default.
  const quint16 count = archive.count.value_or(static_cast<quint16>(archive.entries.size()));
  appendU32(out, 0x06054B50);
  appendU16(out, 0);
  appendU16(out, 0);
  appendU16(out, count);
  appendU16(out, count);
  appendU32(out, archive.directorySize.value_or(static_cast<quint32>(directorySize)));
  appendU32(out, archive.directoryOffset.value_or(static_cast<quint32>(directoryOffset)));
  // Counts the comment alone. With comment "ab" and trailing "xyz" the record says 2 while five
  // bytes follow it.
  appendU16(out, static_cast<quint16>(archive.comment.size()));
  out.append(archive.comment);
  out.append(archive.trailing);
  return built;
}

// Overwrites in place, so both bytes must already exist.
void putU16(QByteArray &bytes, qint64 offset, quint16 value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>(value >> 8);
}

void putU32(QByteArray &bytes, qint64 offset, quint32 value) {
  for (int i = 0; i < 4; ++i) {
    bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

QByteArray deflatedZeros(qint64 count) {
  z_stream stream{};
  // Negative window bits select raw deflate without the zlib header and checksum, the form ZIP
  // method 8 stores.
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  const QByteArray zeros(1 << 20, '\0');
  QByteArray out;
  char buffer[1 << 16];
  qint64 left = count;
  int flush = Z_NO_FLUSH;
  // Feeds the same 1 MiB block repeatedly: 2.5 MiB goes in as 1, 1 and 0.5, the last with
  // Z_FINISH. The check comes at the end so that a count of 0 still gets one finishing pass and
  // yields a valid stream.
  do {
    const qint64 piece = std::min<qint64>(left, zeros.size());
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
    stream.avail_in = static_cast<uInt>(piece);
    left -= piece;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled buffer may mean more output is pending. Leaving early would replace
    // input that zlib has not consumed yet.
    do {
      stream.next_out = reinterpret_cast<Bytef *>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&stream);
  return out;
}

QByteArray rawDeflate(const QByteArray &data) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound depends on the stream's settings, so it is asked for after the init. With that much
  // room a single Z_FINISH call completes the stream.
  QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), '\0');
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  return out;
}

Run run(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  Run result;
  // A failed start, a run beyond 120 seconds and a crash all leave the exit code at -1, with
  // whatever was printed kept for the failure message.
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) {
    result.output = process.readAll();
    return result;
  }
  result.exitCode = process.exitCode();
  result.output = process.readAll();
  return result;
}

}
