// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Hand-made archives for reader tests: every field the reader looks at can be set, so that one
// fixture shows one defect.
namespace ZipFixture {

struct Entry {
  QByteArray name;   // raw name bytes, as stored
  QByteArray stored; // the bytes after the local header
  QByteArray plain;  // what `stored` decodes to; gives the default CRC and declared size
  quint16 method = 0;
  std::optional<quint32> crc;
  std::optional<quint32> declaredSize;
  std::optional<quint32> compressedSize;
  quint8 host = 3;
  quint32 externalAttributes = 0x81A40000;
  // Written as the Java ZIP writer does: flag 0x808, CRC and sizes zero in the local header, a
  // PK 7 8 data descriptor after the data.
  bool dataDescriptor = false;
  // Points the central record at the local header of an earlier entry instead of its own.
  std::optional<int> shareLocalHeaderOf;
};

Entry stored(const QByteArray &name, const QByteArray &data);
Entry deflated(const QByteArray &name, const QByteArray &data);
// An entry that inflates to `count` zero bytes while declaring `declared`.
Entry zeroBomb(const QByteArray &name, qint64 count, quint32 declared);

struct Archive {
  QList<Entry> entries = {};
  QByteArray comment = {};
  QByteArray trailing = {}; // bytes after the end record that are not its comment
  std::optional<quint16> count = {};
  std::optional<quint32> directoryOffset = {};
  std::optional<quint32> directorySize = {};
};

struct Built {
  QByteArray bytes;
  QList<qint64> localOffsets;
  QList<qint64> centralOffsets;
  qint64 endOffset = 0;
};

Built build(const Archive &archive);

void putU16(QByteArray &bytes, qint64 offset, quint16 value);
void putU32(QByteArray &bytes, qint64 offset, quint32 value);

// Raw DEFLATE of `count` zero bytes, made without holding them in memory.
QByteArray deflatedZeros(qint64 count);
QByteArray rawDeflate(const QByteArray &data);

// Runs a program and returns its exit code (-1 when it could not run) and its output.
struct Run {
  int exitCode = -1;
  QByteArray output;
};
Run run(const QString &program, const QStringList &arguments);

}
