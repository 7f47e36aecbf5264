// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipArchive.h"
#include "core/container/UDFZipInternals.h"
#include "tests/core/container/ZipFixtureSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using UDFZipArchive::NewEntry;

// Checks the ZIP writer from several independent sides. Archives from createArchive are read back
// with readEntries, handed to unzip and Python, and walked byte by byte, so a mistake shared by
// our own writer and reader still shows. The DOS time packing and the raw deflate step are called
// directly, since their edge cases are hard to reach through a whole archive. The archive tests
// draw on sampleEntries, and no state passes between tests. The external check needs unzip and
// python3 to be runnable.
QByteArray randomBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  // The fixed seed gives the same bytes on each run, so the expectation that this noise does not
  // shrink cannot pass one day and fail the next.
  QRandomGenerator generator(42);
  for (char &byte : bytes) {
    byte = static_cast<char>(generator.bounded(256));
  }
  return bytes;
}

// The order is part of the contract. The round-trip test addresses indices 0 to 3 by position, and
// the external-tool test takes the first five, so the two entries that share a name have to stay
// last.
QList<NewEntry> sampleEntries() {
  return {
      {QStringLiteral("content.xml"), QByteArray("<?xml version=\"1.0\"?><template>").repeated(300)},
      {QStringLiteral("empty.txt"), QByteArray()},
      {QStringLiteral("one.txt"), QByteArray("x")},
      {QStringLiteral("noise.bin"), randomBytes(4096)},
      {QString::fromUtf8("klasör/İçerik ğüşıöç.txt"), QString::fromUtf8("Türkçe metin ").toUtf8().repeated(50)},
      {QStringLiteral("same"), QByteArray("first")},
      {QStringLiteral("same"), QByteArray("second")},
  };
}

// ZIP integers are little-endian: bytes 00 08 give 0x0800. The casts to quint8 matter where char
// is signed, because a byte such as 0xFF would otherwise widen to -1 and set all the upper bits.
quint16 u16(const QByteArray &bytes, qint64 at) {
  return static_cast<quint16>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8);
}

TEST(ZipWrite_roundTrip, namesDataCrcAndMethodsSurvive) {
  const QList<NewEntry> input = sampleEntries();
  const auto archive = UDFZipArchive::createArchive(input);
  ASSERT_TRUE(archive) << archive.error().describe().toStdString();
  const auto entries = UDFZipArchive::readEntries(*archive);
  ASSERT_TRUE(entries) << entries.error().describe().toStdString();
  ASSERT_EQ(entries->size(), input.size());
  for (qsizetype i = 0; i < input.size(); ++i) {
    const UDFZipEntry &entry = entries->at(i);
    EXPECT_EQ(entry.name(), input[i].first);
    EXPECT_EQ(entry.data(), input[i].second);
    EXPECT_EQ(entry.crc32(), UDFZipArchive::computeCRC32(input[i].second));
    // Deflated only when strictly smaller.
    const bool shrinks = entry.compressedSize() < input[i].second.size();
    // Method 8 is deflate and 0 is stored. The expectation follows from the sizes the reader
    // reports, so duplicates and empty entries need no special case.
    EXPECT_EQ(entry.compressionMethod(), shrinks ? 8 : 0) << entry.name().toStdString();
  }
  EXPECT_EQ(entries->at(0).compressionMethod(), 8);
  EXPECT_EQ(entries->at(1).compressionMethod(), 0);
  // CRC-32 over no bytes is 0.
  EXPECT_EQ(entries->at(1).crc32(), 0u);
  EXPECT_EQ(entries->at(2).compressionMethod(), 0); // one byte never shrinks
  EXPECT_EQ(entries->at(3).compressionMethod(), 0); // noise does not shrink
  EXPECT_EQ(entries->at(3).compressedSize(), 4096);
}

TEST(ZipWrite_oracles, unzipAndPythonAcceptAndExtractTheArchive) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QList<NewEntry> input = sampleEntries().mid(0, 5); // tools overwrite duplicate names
  const auto archive = UDFZipArchive::createArchive(input);
  ASSERT_TRUE(archive);
  const QString path = dir.filePath(QStringLiteral("out.udf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(*archive);
  // Closing flushes the buffered bytes; the child processes below open the file by path and could
  // otherwise see a truncated archive.
  file.close();

  const auto unzip = ZipFixture::run(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
  EXPECT_EQ(unzip.exitCode, 0) << unzip.output.toStdString();
  const auto python = ZipFixture::run(QStringLiteral("python3"),
                                      {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-t"), path});
  EXPECT_EQ(python.exitCode, 0) << python.output.toStdString();

  // Python's reader as a second opinion on every header field we promise.
  const auto fields = ZipFixture::run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, zipfile\n"
                      "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                      "  print(i.filename, i.create_system, i.create_version, i.extract_version,\n"
                      "        hex(i.flag_bits), oct(i.external_attr >> 16), i.date_time, i.compress_type)\n"),
       path});
  ASSERT_EQ(fields.exitCode, 0) << fields.output.toStdString();
  // Trimming drops the newline after the last print, which would otherwise add an empty line and
  // break the count.
  const QStringList lines = QString::fromUtf8(fields.output).trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), input.size());
  QString firstStamp;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString &line = lines[i];
    // The whole prefix is compared instead of split fields because one sample name contains a
    // space. The values are Unix as creating system, version 2.0 twice, the UTF-8 name flag alone,
    // and a regular file with mode 0644.
    EXPECT_TRUE(line.startsWith(input[i].first + QStringLiteral(" 3 20 20 0x800 0o100644 "))) << line.toStdString();
    // Python prints date_time as a tuple, so the stamp is the text between the parentheses. The
    // compression type after it is left out because it differs between entries.
    const QString stamp = line.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    if (i == 0) {
      firstStamp = stamp;
    }
    EXPECT_EQ(stamp, firstStamp) << "every entry carries the one time stamp";
  }

  const QString extracted = dir.filePath(QStringLiteral("x"));
  const auto extract = ZipFixture::run(QStringLiteral("python3"),
                                       {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-e"), path, extracted});
  ASSERT_EQ(extract.exitCode, 0) << extract.output.toStdString();
  // The name with a folder in it also proves that its separator is stored in a form Python turns
  // into a directory.
  for (const auto &[name, data] : input) {
    QFile out(QDir(extracted).filePath(name));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(out.readAll(), data) << name.toStdString();
  }
}

TEST(ZipWrite_layout, fixedHeaderFieldsAndOneStamp) {
  const auto archive = UDFZipArchive::createArchive(sampleEntries());
  ASSERT_TRUE(archive);
  const QByteArray &bytes = *archive;
  // Walk the local headers: no data descriptors, so each header is followed by exactly its data.
  qint64 at = 0;
  // Stays empty until the first header supplies the stamp that the later ones must equal.
  std::optional<std::pair<quint16, quint16>> stamp;
  for (int i = 0; i < sampleEntries().size(); ++i) {
    ASSERT_EQ(bytes.mid(at, 4), QByteArray("PK\x03\x04"));
    EXPECT_EQ(u16(bytes, at + 4), 20);
    EXPECT_EQ(u16(bytes, at + 6), 0x0800);
    const std::pair<quint16, quint16> own{u16(bytes, at + 10), u16(bytes, at + 12)};
    if (!stamp) {
      stamp = own;
    }
    EXPECT_EQ(own, *stamp);
    // The compressed size is 32 bits at offset 18, read as two halves. The upper half is widened
    // before the shift, since a 16-bit value promoted to int could overflow when moved up by 16.
    const qint64 storedSize = u16(bytes, at + 18) | (qint64(u16(bytes, at + 20)) << 16);
    // Steps over the 30 fixed bytes, the name and the data: "one.txt" holding "x" takes 30 + 7 + 1
    // = 38. The extra field length is not added, so a header with an extra field would make the
    // next signature check fail.
    at += 30 + u16(bytes, at + 26) + storedSize;
  }
  // After the last entry the walk must land exactly on the central directory, which proves there
  // is no gap or padding.
  EXPECT_EQ(bytes.mid(at, 4), QByteArray("PK\x01\x02"));
  // The end record is 22 bytes only when the archive comment is empty, so this also pins the
  // missing comment.
  EXPECT_EQ(bytes.right(22).left(4), QByteArray("PK\x05\x06"));
}

TEST(ZipWrite_unsafeNames, refusedBeforeWriting) {
  // Covers parent steps and absolute paths with either slash, the empty name and an embedded NUL.
  // The NUL goes in through arg.
  const QString names[] = {QStringLiteral("a/../b"),
                           QStringLiteral("..\\x"),
                           QStringLiteral("/etc/x"),
                           QStringLiteral("\\x"),
                           QString(),
                           QString(QStringLiteral("a%1b")).arg(QChar(0))};
  for (const QString &name : names) {
    // The harmless first entry shows that one bad name refuses the whole archive instead of being
    // skipped.
    const auto result = UDFZipArchive::createArchive({{QStringLiteral("ok.txt"), "x"}, {name, "y"}});
    ASSERT_FALSE(result) << name.toStdString();
    EXPECT_EQ(result.error(), UDFZipError::unsafeEntryPath(name));
  }
  // Only a path component that is exactly two dots is refused; dots inside a name, or three of
  // them, are ordinary characters.
  EXPECT_TRUE(UDFZipArchive::createArchive({{QStringLiteral("a..b"), "x"}, {QStringLiteral("x/.../y"), "y"}}));
}

TEST(ZipWrite_dosTime, fieldsAndYearClamp) {
  // Time packs as hour * 2048 + minute * 32 + second / 2, and date as (year - 1980) * 512 + month
  // * 32 + day. So 13:45:31 stores 15 for the seconds, and 2026 stores 46. Years outside 1980 to
  // 2107 are clamped to the nearer end while month, day and time are kept: 1970 gives 0 and 2300
  // gives 127.
  const struct {
    QDateTime moment;
    quint16 time;
    quint16 date;
  } cases[] = {
      {QDateTime(QDate(2026, 12, 13), QTime(13, 45, 31)), 13 * 2048 + 45 * 32 + 15, 46 * 512 + 12 * 32 + 13},
      {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)), 0, 1 * 32 + 1},
      {QDateTime(QDate(1970, 6, 15), QTime(23, 59, 59)), 23 * 2048 + 59 * 32 + 29, 6 * 32 + 15},
      {QDateTime(QDate(2107, 12, 31), QTime(1, 2, 3)), 1 * 2048 + 2 * 32 + 1, 127 * 512 + 12 * 32 + 31},
      {QDateTime(QDate(2300, 2, 1), QTime(1, 2, 3)), 1 * 2048 + 2 * 32 + 1, 127 * 512 + 2 * 32 + 1},
  };
  for (const auto &c : cases) {
    const auto [time, date] = UDFZipInternals::dosTimeAndDate(c.moment);
    EXPECT_EQ(time, c.time) << c.moment.toString().toStdString();
    EXPECT_EQ(date, c.date) << c.moment.toString().toStdString();
  }
}

TEST(ZipWrite_deflateRaw, emptyInputAndInflateInverse) {
  // Empty input must give no bytes at all, although a finished raw deflate stream of nothing would
  // still hold an empty final block.
  const auto empty = UDFZipInternals::deflateRaw(QByteArray(), QStringLiteral("e"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isEmpty());
  // Larger than several zlib chunks even after compression.
  const QByteArray big = randomBytes(300'000);
  const auto deflated = UDFZipInternals::deflateRaw(big, QStringLiteral("b"));
  ASSERT_TRUE(deflated);
  // Passes the exact plain length for both sizes, so inflating must succeed with no room to spare.
  const auto inflated = UDFZipInternals::inflateRaw(*deflated, big.size(), big.size(), QStringLiteral("b"));
  ASSERT_TRUE(inflated);
  EXPECT_EQ(*inflated, big);
}

}
