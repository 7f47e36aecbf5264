// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipArchive.h"
#include "tests/core/container/ZipFixtureSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

// Runs the reader on real document files and on altered copies of them. Python's zipfile serves as
// an independent reference for names, sizes and CRCs, so a mistake shared by our own reader and
// writer would still show. Further tests change bytes of a sample to see that damage is reported,
// and pass entries through createArchive and back. The two samples named "broken" are expected to
// be sound as archives: like the others they must open and start with a deflated content.xml.
const char *const kSamples[] = {
    "authority-table-image.udf", "broken-overlapping-offsets.udf", "broken-uncovered-text.udf", "cover-letter.older.udf",
    "cover-letter.udf",          "cover-letter.v26.udf",           "fee-letter.older.udf",      "fee-letter.udf",
};

// Python's own reader lists each entry as "name size compressed-size CRC".
QStringList pythonListing(const QString &path) {
  const auto listing = ZipFixture::run(QStringLiteral("python3"),
                                       {QStringLiteral("-c"),
                                        QStringLiteral("import sys, zipfile\n"
                                                       "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                                       "  print(i.filename, i.file_size, i.compress_size, '%08X' % i.CRC)\n"),
                                        path});
  EXPECT_EQ(listing.exitCode, 0) << listing.output.toStdString();
  // Trimming removes the newline after the last line, which would otherwise add an empty item to
  // the list.
  return QString::fromUtf8(listing.output).trimmed().split(QLatin1Char('\n'));
}

TEST(ZipSamples_read, entriesMatchAnOutsideReader) {
  VELK_NEEDS_SAMPLES();
  for (const char *sample : kSamples) {
    const QString name = QString::fromLatin1(sample);
    const QByteArray bytes = TestPaths::readSample(name);
    ASSERT_TRUE(UDFZipArchive::isZIPData(bytes)) << sample;
    const auto entries = UDFZipArchive::readEntries(bytes);
    ASSERT_TRUE(entries) << sample << ": " << entries.error().describe().toStdString();

    QStringList ours;
    for (const UDFZipEntry &entry : *entries) {
      // The format must equal Python's to the character: upper-case hexadecimal padded to eight
      // digits, so a CRC of 0xABC becomes 00000ABC.
      ours.append(entry.name() + QLatin1Char(' ') + QString::number(entry.uncompressedSize()) + QLatin1Char(' ') +
                  QString::number(entry.compressedSize()) + QLatin1Char(' ') +
                  QString::number(entry.crc32(), 16).toUpper().rightJustified(8, QLatin1Char('0')));
    }
    // Comparing whole lists also checks count and order. Python lists directory entries while
    // readEntries skips them, so a sample holding one would fail here.
    EXPECT_EQ(ours, pythonListing(TestPaths::sample(name))) << sample;

    // first() needs a non-empty list, so this has to stop the test rather than just record a
    // failure.
    ASSERT_FALSE(entries->isEmpty());
    const UDFZipEntry &content = entries->first();
    EXPECT_EQ(content.name(), QStringLiteral("content.xml")) << sample;
    EXPECT_TRUE(content.data().startsWith("<?xml")) << sample;
    EXPECT_TRUE(content.data().contains("<template")) << sample;
    EXPECT_EQ(content.compressionMethod(), 8) << sample;
  }
}

// The editor's files carry their CRC only in the data descriptor and in the central directory.
TEST(ZipSamples_read, damagedSampleCrcIsNoticed) {
  VELK_NEEDS_SAMPLES();
  QByteArray bytes = TestPaths::readSample(QStringLiteral("cover-letter.udf"));
  const auto entries = UDFZipArchive::readEntries(bytes);
  ASSERT_TRUE(entries);
  const QByteArray data = entries->first().data();
  // Flip one bit of the stored CRC in the central directory.
  const qsizetype central = bytes.indexOf("PK\x01\x02");
  // indexOf gives -1 when nothing is found, and a central record cannot be at 0, where the first
  // local header stands.
  ASSERT_GT(central, 0);
  // The CRC is at offset 16 of a central record, low byte first. The first record found describes
  // content.xml, the entry the error must name.
  bytes[central + 16] = static_cast<char>(bytes[central + 16] ^ 0x01);
  const auto damaged = UDFZipArchive::readEntries(bytes);
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error(), UDFZipError::crcMismatch(QStringLiteral("content.xml")));
}

TEST(ZipSamples_read, rewrittenSampleReadsTheSame) {
  VELK_NEEDS_SAMPLES();
  const auto original = UDFZipArchive::readEntries(TestPaths::readSample(QStringLiteral("fee-letter.udf")));
  ASSERT_TRUE(original);
  QList<UDFZipArchive::NewEntry> input;
  for (const UDFZipEntry &entry : *original) {
    input.append({entry.name(), entry.data()});
  }
  const auto rewritten = UDFZipArchive::createArchive(input);
  ASSERT_TRUE(rewritten);
  const auto again = UDFZipArchive::readEntries(*rewritten);
  ASSERT_TRUE(again);
  // The sizes must agree before the loop indexes both lists. Compressed sizes are not compared,
  // since the same data may deflate to a different length.
  ASSERT_EQ(again->size(), original->size());
  for (qsizetype i = 0; i < again->size(); ++i) {
    EXPECT_EQ(again->at(i).name(), original->at(i).name());
    EXPECT_EQ(again->at(i).data(), original->at(i).data());
    EXPECT_EQ(again->at(i).crc32(), original->at(i).crc32());
  }
}

}

namespace {

// Every single-byte change of a real archive either reads or fails cleanly; what reads holds
// entries whose recorded size and CRC describe their data.
TEST(ZipSamples_damaged, singleByteChangesNeverOverrun) {
  VELK_NEEDS_SAMPLES();
  const QByteArray original = TestPaths::readSample(QStringLiteral("cover-letter.udf"));
  ASSERT_FALSE(original.isEmpty());
  int failures = 0;
  for (qsizetype at = 0; at < original.size(); ++at) {
    for (const int change : {0x00, 0xFF, 0x80}) {
      // A fresh copy for each change keeps the damage to a single byte.
      QByteArray damaged = original;
      // 0x00 and 0xFF replace the byte, while 0x80 flips its top bit: 0x50 becomes 0x00, 0xFF and
      // 0xD0 in turn. Where the byte already has the new value the archive is unchanged and still
      // reads.
      damaged[at] = static_cast<char>(change == 0x80 ? damaged[at] ^ 0x80 : change);
      const auto entries = UDFZipArchive::readEntries(damaged);
      if (!entries) {
        ++failures;
        EXPECT_FALSE(entries.error().describe().isEmpty());
        // A failed result holds no entries, so the loop below must not be reached.
        continue;
      }
      for (const UDFZipEntry &entry : *entries) {
        EXPECT_EQ(entry.uncompressedSize(), entry.data().size()) << at;
        EXPECT_EQ(entry.crc32(), UDFZipArchive::computeCRC32(entry.data())) << at;
      }
    }
  }
  EXPECT_GT(failures, 0); // the changes did reach the structures that are checked
}

}
