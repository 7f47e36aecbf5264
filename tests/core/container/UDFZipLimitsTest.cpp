// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipArchive.h"
#include "core/container/UDFZipInternals.h"
#include "core/container/limits.h"
#include "tests/core/container/ZipFixtureSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace ZipFixture;
using UDFLimits::kZipMaxEntrySize;
using UDFLimits::kZipMaxTotalSize;

constexpr qint64 kMiB = 1024 * 1024;
const std::string kTotalText = "Arşiv güvenlik boyut sınırını aşıyor: Toplam açılmış boyut > 250 MB";

std::string limitOutcome(const QByteArray &bytes) {
  const auto result = UDFZipArchive::readEntries(bytes);
  return result ? "ok:" + std::to_string(result->size()) : result.error().describe().toStdString();
}

// `count` central records that all inflate the one stored stream of `each` zero bytes while
// declaring a single byte each: the declared total stays tiny.
QByteArray sharedBomb(int count, qint64 each) {
  Archive archive;
  archive.entries.append(zeroBomb("e0", each, 1));
  for (int i = 1; i < count; ++i) {
    Entry entry = zeroBomb("e" + QByteArray::number(i), 0, 1);
    entry.shareLocalHeaderOf = 0;
    archive.entries.append(entry);
  }
  return build(archive).bytes;
}

TEST(ZipLimits_declaredSize, refusedBeforeInflating) {
  const struct {
    quint32 first;
    quint32 second;
    std::string expected;
  } cases[] = {
      {static_cast<quint32>(kZipMaxEntrySize), 0, "ok:2"},
      {static_cast<quint32>(kZipMaxEntrySize + 1), 0, "Arşiv güvenlik boyut sınırını aşıyor: a.bin (157286401 bayt)"},
      {1'000'000'000, 0, "Arşiv güvenlik boyut sınırını aşıyor: a.bin (1000000000 bayt)"},
      {0xFFFFFFFF, 0, "Arşiv güvenlik boyut sınırını aşıyor: a.bin (4294967295 bayt)"},
      {static_cast<quint32>(kZipMaxEntrySize), static_cast<quint32>(kZipMaxTotalSize - kZipMaxEntrySize), "ok:2"},
      {static_cast<quint32>(kZipMaxEntrySize), static_cast<quint32>(kZipMaxTotalSize - kZipMaxEntrySize + 1), kTotalText},
  };
  for (const auto &c : cases) {
    Entry a = stored("a.bin", "x");
    a.declaredSize = c.first;
    Entry b = stored("b.bin", "y");
    b.declaredSize = c.second;
    EXPECT_EQ(limitOutcome(build({.entries = {a, b}}).bytes), c.expected) << c.first << "+" << c.second;
  }
}

// Info-ZIP writes an entry in ZIP64 form when told to: its size field holds the marker
// 0xFFFFFFFF and the real size stands in the extra field. Its end record points at the ZIP64
// end record, which we do not read; given the directory's place there, as a writer that needs
// ZIP64 only for the entry writes it, the entry is refused with the size it has, or, when that
// is within the limit, because ZIP64 is not read.
QByteArray zip64EntryOf(qint64 bytes, const QString &path) {
  // The entry's bytes come from a sparse file: zeros that take no room on the disk.
  QFile zeros(path + QStringLiteral(".bin"));
  EXPECT_TRUE(zeros.open(QIODevice::WriteOnly) && zeros.resize(bytes));
  zeros.close();
  const auto zipped = run(QStringLiteral("zip"),
                          {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-fz"), path, zeros.fileName()});
  EXPECT_EQ(zipped.exitCode, 0) << zipped.output.toStdString();
  QFile file(path);
  QByteArray archive = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  const qsizetype zip64End = archive.lastIndexOf("PK\x06\x06");
  const qsizetype end = archive.lastIndexOf("PK\x05\x06");
  if (zip64End < 0 || end < 0) {
    ADD_FAILURE() << "no ZIP64 end record";
    return {};
  }
  const auto u32At = [&](qsizetype at) { return qFromLittleEndian<quint32>(archive.constData() + at); };
  putU32(archive, end + 12, u32At(zip64End + 40)); // the directory's size
  putU32(archive, end + 16, u32At(zip64End + 48)); // and its offset
  return archive;
}

TEST(ZipLimits_zip64, refusedWithTheRealSize) {
  QTemporaryDir dir;
  EXPECT_EQ(outcome(zip64EntryOf(200'000'000, dir.filePath(QStringLiteral("large.zip")))),
            "Arşiv güvenlik boyut sınırını aşıyor: large.zip.bin (200000000 bayt)");
  EXPECT_EQ(outcome(zip64EntryOf(3, dir.filePath(QStringLiteral("small.zip")))),
            "Geçersiz ZIP/UDF arşivi: ZIP64 biçimindeki girdiler desteklenmiyor: small.zip.bin");
}

TEST(ZipLimits_inflateRaw, stopsOneBytePastTheLimit) {
  const QByteArray small = QByteArray(1000, 'a');
  const QByteArray large = QByteArray("0123456789abcdef").repeated(5000); // 80,000 bytes, > one chunk
  const struct {
    QByteArray plain;
    qint64 expected;
    qint64 limit;
    bool fits;
  } cases[] = {
      {small, 1000, 1000, true}, {small, 1000, 999, false},      {small, 0, 0, false},      {small, 5, 1000, true},
      {large, 1, 80'000, true},  {large, 80'000, 79'999, false}, {large, 0, 65'536, false}, {QByteArray(), 100, 0, true},
  };
  for (const auto &c : cases) {
    const auto result = UDFZipInternals::inflateRaw(rawDeflate(c.plain), c.expected, c.limit, QStringLiteral("n"));
    if (c.fits) {
      ASSERT_TRUE(result) << c.limit;
      EXPECT_EQ(*result, c.plain);
    } else {
      ASSERT_FALSE(result) << c.limit;
      EXPECT_EQ(result.error(), UDFZipError::archiveTooLarge(QStringLiteral("n"))) << c.limit;
    }
  }
}

TEST(ZipLimits_entryBomb, oneEntryInflatingPastTheEntryLimit) {
  EXPECT_EQ(limitOutcome(build({.entries = {zeroBomb("bomb.bin", kZipMaxEntrySize + 1, 1)}}).bytes),
            "Arşiv güvenlik boyut sınırını aşıyor: bomb.bin");
}

TEST(ZipLimits_storedEntry, storedBytesAreHeldToTheEntryLimit) {
  Entry entry = stored("stored.bin", QByteArray(kZipMaxEntrySize + 1, '\0'));
  entry.declaredSize = 1;
  entry.crc = 0;
  EXPECT_EQ(limitOutcome(build({.entries = {entry}}).bytes), "Arşiv güvenlik boyut sınırını aşıyor: stored.bin");
}

// What the entries actually produce counts against the total, whatever they declared.
TEST(ZipLimits_totalBomb, manyEntriesInflatingPastTheTotal) {
  EXPECT_EQ(limitOutcome(sharedBomb(25, 10 * kMiB)), "ok:25"); // exactly 250 MiB
  EXPECT_EQ(limitOutcome(sharedBomb(26, 10 * kMiB)), kTotalText);
  // The second entry may still inflate 150 MiB on its own, but only 110 MiB remain of the total.
  EXPECT_EQ(limitOutcome(sharedBomb(2, 140 * kMiB)), kTotalText);
}

TEST(ZipLimits_totalBomb, overlappingStoredEntries) {
  Archive archive;
  Entry first = stored("s0", QByteArray(kMiB, 'x'));
  archive.entries.append(first);
  for (int i = 1; i < 251; ++i) {
    Entry entry = stored("s" + QByteArray::number(i), "");
    entry.shareLocalHeaderOf = 0;
    entry.declaredSize = 1;
    archive.entries.append(entry);
  }
  EXPECT_EQ(limitOutcome(build(archive).bytes), kTotalText);
}

TEST(ZipLimits_writer, entryCountAndNameLength) {
  QList<UDFZipArchive::NewEntry> entries;
  for (int i = 0; i < UDFLimits::kZipMaxEntryCount; ++i) {
    entries.append({QString::number(i), QByteArray()});
  }
  const auto most = UDFZipArchive::createArchive(entries);
  ASSERT_TRUE(most);
  const auto readBack = UDFZipArchive::readEntries(*most);
  ASSERT_TRUE(readBack);
  EXPECT_EQ(readBack->size(), UDFLimits::kZipMaxEntryCount);
  EXPECT_EQ(readBack->last().name(), QString::number(UDFLimits::kZipMaxEntryCount - 1));

  entries.append({QStringLiteral("one-too-many"), QByteArray()});
  const auto tooMany = UDFZipArchive::createArchive(entries);
  ASSERT_FALSE(tooMany);
  EXPECT_EQ(tooMany.error().describe().toStdString(), "Arşiv güvenlik boyut sınırını aşıyor: Girdi sayısı çok fazla (65536)");

  const QString longest(UDFLimits::kZipMaxNameBytes, QLatin1Char('n'));
  const auto longName = UDFZipArchive::createArchive({{longest, "x"}});
  ASSERT_TRUE(longName);
  const auto longRead = UDFZipArchive::readEntries(*longName);
  ASSERT_TRUE(longRead);
  EXPECT_EQ(longRead->at(0).name(), longest);
  // Two-byte characters: fewer characters than the limit, more UTF-8 bytes.
  const auto tooLong = UDFZipArchive::createArchive({{QString(UDFLimits::kZipMaxNameBytes / 2 + 1, QChar(0x11F)), "x"}});
  ASSERT_FALSE(tooLong);
  EXPECT_EQ(tooLong.error().describe().toStdString(), "Arşiv güvenlik boyut sınırını aşıyor: Dosya adı çok uzun (65536 bayt)");
}

}
