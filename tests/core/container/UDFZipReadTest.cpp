// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipArchive.h"
#include "core/container/limits.h"
#include "tests/core/container/ZipFixtureSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ZipFixture;

// Feeds byte arrays to UDFZipArchive::readEntries and compares either the entries or the exact
// error text with what is expected. Many cases start from an archive made by build and bend it in
// one of two ways: by setting a field of the Entry or Archive before building, or by patching
// header fields in the finished bytes at fixed offsets. describeOutcome reduces a result to one
// string, "ok:" with the entry count or the described error, so one table can hold successes and
// failures, and the text shows which check stopped the read. The last tests call the entry
// constructor, isZIPData and computeCRC32 directly.
std::string describeOutcome(const QByteArray &bytes) {
  const auto result = UDFZipArchive::readEntries(bytes);
  if (result) {
    return "ok:" + std::to_string(result->size());
  }
  return result.error().describe().toStdString();
}

// The inner braces fill the archive's entry list, its first field; the other fields keep their
// defaults.
QByteArray oneEntry(Entry entry) { return build({{std::move(entry)}}).bytes; }

const QByteArray kText = "Merhaba dünya, merhaba dünya, merhaba dünya.";

TEST(ZipRead_structure, malformedArchivesFailWithTheirExactText) {
  // The bytes are held as a function, so an archive is built only when the loop reaches its case.
  // The texts must match to the letter, including the entry name where the error carries one.
  const struct {
    const char *what;
    std::function<QByteArray()> bytes;
    std::string expected;
  } cases[] = {
      {"21 bytes", [] { return QByteArray(21, 'P'); }, "Geçersiz ZIP/UDF arşivi: Arşiv boyutu çok küçük."},
      {"no end record", [] { return QByteArray(100, 'x'); }, "Geçersiz ZIP/UDF arşivi: ZIP son dizin kaydı (EOCD) bulunamadı."},
      {"trailing bytes after the end record",
       [] { return build({.entries = {stored("a.txt", kText)}, .trailing = "junk"}).bytes; },
       "Geçersiz ZIP/UDF arşivi: ZIP son dizin kaydı (EOCD) bulunamadı."},
      {"comment length one short of the end",
       [] { return build({.entries = {stored("a.txt", kText)}, .comment = "abc", .trailing = "d"}).bytes; },
       "Geçersiz ZIP/UDF arşivi: ZIP son dizin kaydı (EOCD) bulunamadı."},
      {"truncated archive", [] { return oneEntry(stored("a.txt", kText)).left(60); },
       "Geçersiz ZIP/UDF arşivi: ZIP son dizin kaydı (EOCD) bulunamadı."},
      {"directory past the end of the buffer",
       [] { return build({.entries = {stored("a.txt", kText)}, .directoryOffset = 0xFFFFFF00}).bytes; },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin (Central Directory) sınırları geçersiz."},
      {"directory size past the end", [] { return build({.entries = {stored("a.txt", kText)}, .directorySize = 5000}).bytes; },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin (Central Directory) sınırları geçersiz."},
      {"directory offset and size that overflow 32 bits",
       [] {
         return build({.entries = {stored("a.txt", kText)}, .directoryOffset = 0xFFFFFFFF, .directorySize = 0xFFFFFFFF}).bytes;
       },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin (Central Directory) sınırları geçersiz."},
      {"more records announced than fit",
       [] {
         Built built = build({.entries = {stored("a.txt", kText)}});
         // In the end record the total count is at 10, the directory size at 12 and its offset at
         // 16. An empty directory placed at the end record itself lies within the buffer, but the
         // one record announced needs 46 fixed bytes and only the 22 of the end record are left.
         putU16(built.bytes, built.endOffset + 10, 1);
         putU32(built.bytes, built.endOffset + 16, static_cast<quint32>(built.endOffset));
         putU32(built.bytes, built.endOffset + 12, 0);
         return built.bytes;
       },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin başlığı kesilmiş."},
      {"second record would run into the end record",
       [] { return build({.entries = {stored("a.txt", kText)}, .count = 2}).bytes; },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin başlığı kesilmiş."},
      {"directory offset at a local header",
       [] { return build({.entries = {stored("a.txt", kText)}, .directoryOffset = 0}).bytes; },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin imzası eşleşmiyor."},
      {"name longer than the buffer",
       [] {
         Built built = build({.entries = {stored("a.txt", kText)}});
         // The name length is at offset 28 of a central record; 65,535 bytes run far past this
         // small buffer.
         putU16(built.bytes, built.centralOffsets[0] + 28, 0xFFFF);
         return built.bytes;
       },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin dosya adı sınırları geçersiz."},
      {"comment length past the end",
       [] {
         Built built = build({.entries = {stored("a.txt", kText)}});
         // The comment length is at offset 32 of a central record. Only the 22-byte end record
         // follows this one, so 200 more bytes leave the buffer although the name itself still
         // fits.
         putU16(built.bytes, built.centralOffsets[0] + 32, 200);
         return built.bytes;
       },
       "Geçersiz ZIP/UDF arşivi: Merkezi dizin dosya adı sınırları geçersiz."},
      {"local header offset past the end",
       [] {
         Built built = build({.entries = {stored("a.txt", kText)}});
         // The local header's offset is at 42. The check must not add in 32 bits: 0xFFFFFFF0 plus
         // the 30 bytes of a local header would wrap to 14 and seem to lie inside the buffer.
         putU32(built.bytes, built.centralOffsets[0] + 42, 0xFFFFFFF0);
         return built.bytes;
       },
       "Geçersiz ZIP/UDF arşivi: Yerel başlık konumu geçersiz: a.txt"},
      {"local header signature wrong",
       [] {
         Built built = build({.entries = {stored("a.txt", kText)}});
         // The first local header starts at byte 0, so this breaks its signature while the central
         // directory stays intact.
         built.bytes[0] = 'Q';
         return built.bytes;
       },
       "Geçersiz ZIP/UDF arşivi: Yerel dosya başlığı imzası hatalı: a.txt"},
      {"compressed size past the end",
       [] {
         Entry entry = stored("a.txt", kText);
         entry.compressedSize = 0xFFFFFFFF;
         return oneEntry(entry);
       },
       "Geçersiz ZIP/UDF arşivi: Sıkıştırılmış veri aralığı geçersiz: a.txt"},
      {"local extra length past the end",
       [] {
         Built built = build({.entries = {stored("a.txt", kText)}});
         // Byte 28 is the extra length in the first local header. The data begins after the local
         // name and extra field, so this length moves its start past the end even though the
         // central record is unchanged.
         putU16(built.bytes, 28, 0xFFFF);
         return built.bytes;
       },
       "Geçersiz ZIP/UDF arşivi: Sıkıştırılmış veri aralığı geçersiz: a.txt"},
      {"bzip2",
       [] {
         Entry e = stored("a.txt", kText);
         e.method = 12;
         return oneEntry(e);
       },
       "Desteklenmeyen sıkıştırma yöntemi (12): a.txt"},
      {"CRC mismatch",
       [] {
         Entry e = stored("a.txt", kText);
         // A wrong CRC must be non-zero to be refused here: a recorded 0 is accepted, as the
         // zero-crc.txt entry further down shows.
         e.crc = 0x12345678;
         return oneEntry(e);
       },
       "Arşiv bütünlük (CRC-32) doğrulaması başarısız: a.txt"},
      {"CRC mismatch after inflating",
       [] {
         Entry e = deflated("a.txt", kText);
         e.crc = 1;
         return oneEntry(e);
       },
       "Arşiv bütünlük (CRC-32) doğrulaması başarısız: a.txt"},
      {"deflate stream cut short",
       [] {
         Entry e = deflated("a.txt", QByteArray(5000, 'z') + kText);
         // Without its last three bytes the stream never reaches its end marker, so inflating has
         // to fail before a CRC could be compared.
         e.stored.chop(3);
         return oneEntry(e);
       },
       "Arşiv girdisi açılamadı: a.txt"},
      {"deflated garbage",
       [] {
         Entry e = stored("a.txt", QByteArray(64, '\xff'));
         // Method 8 is deflate. The low three bits of 0xFF announce a final block of type 3, which
         // deflate reserves, so the stream is invalid from its first byte.
         e.method = 8;
         return oneEntry(e);
       },
       "Arşiv girdisi açılamadı: a.txt"},
      // The first failure ends the read: a good entry before a bad one is not returned.
      {"good entry then a bad one",
       [] {
         Entry bad = stored("b.txt", kText);
         bad.crc = 7;
         return build({.entries = {stored("a.txt", kText), bad}}).bytes;
       },
       "Arşiv bütünlük (CRC-32) doğrulaması başarısız: b.txt"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(describeOutcome(c.bytes()), c.expected) << c.what;
  }
}

TEST(ZipRead_endRecord, emptyArchiveAndLongestCommentAreFound) {
  const QByteArray lone = build({}).bytes;
  ASSERT_EQ(lone.size(), 22);
  EXPECT_TRUE(UDFZipArchive::isZIPData(lone));
  EXPECT_EQ(describeOutcome(lone), "ok:0");

  // A comment of the largest size the 16-bit length allows, itself full of end-record signatures
  // that do not qualify.
  QByteArray comment;
  while (comment.size() < UDFLimits::kZipMaxCommentLength) {
    comment.append("PK\x05\x06");
  }
  // With a limit of 65,535 the loop stops at 65,536 bytes and this drops one. An end record counts
  // only if its comment reaches exactly to the end of the buffer. A false one at comment offset n
  // reads its length from a later "PK", 0x4B50 or 19,280, so n + 22 + 19,280 would have to equal
  // 65,535. That makes n 46,233, which is not a multiple of 4, where the signatures stand.
  comment.truncate(UDFLimits::kZipMaxCommentLength);
  const QByteArray withComment = build({.entries = {stored("a.txt", kText)}, .comment = comment}).bytes;
  const auto entries = UDFZipArchive::readEntries(withComment);
  ASSERT_TRUE(entries) << entries.error().describe().toStdString();
  ASSERT_EQ(entries->size(), 1);
  EXPECT_EQ(entries->at(0).data(), kText);

  // Past the search window: the same record followed by one byte more than a comment can cover.
  QByteArray past = build({.entries = {stored("a.txt", kText)}}).bytes;
  past.append(QByteArray(UDFLimits::kZipMaxCommentLength + 1, '\0'));
  EXPECT_EQ(describeOutcome(past), "Geçersiz ZIP/UDF arşivi: ZIP son dizin kaydı (EOCD) bulunamadı.");
}

// A name is refused when it is empty, holds a NUL, starts with a slash or backslash, or has ".."
// as a whole component between separators of either kind. Dots inside a longer component, as in
// "a..b" or "...", are ordinary characters. The NUL case passes its length of 3 because a plain
// literal would end at "a".
TEST(ZipRead_paths, unsafeNamesAreRefusedAndOddSafeOnesPass) {
  const struct {
    QByteArray name;
    bool refused;
  } cases[] = {
      {"a/../b", true}, {"..\\x", true}, {"/etc/x", true},   {"\\x", true},   {"", true},         {QByteArray("a\0b", 3), true},
      {"..", true},     {"a/..", true},  {"x\\..\\y", true}, {"a..b", false}, {"x/.../y", false}, {"C:/x", false},
      {"a//b", false},  {"./a", false},
  };
  for (const auto &c : cases) {
    const std::string outcome = describeOutcome(oneEntry(stored(c.name, kText)));
    if (c.refused) {
      // The error quotes the name as it stood in the archive, with backslashes and NUL kept.
      EXPECT_EQ(outcome, "Güvenli olmayan arşiv dosya yolu engellendi: " + QString::fromUtf8(c.name).toStdString())
          << c.name.toStdString();
    } else {
      EXPECT_EQ(outcome, "ok:1") << c.name.toStdString();
    }
  }
}

TEST(ZipRead_specialFiles, unixFileTypesDecideUnderUnixHostOnly) {
  const struct {
    quint8 host;
    quint8 type;
    std::string expected;
  } cases[] = {
      {3, 10, "Arşiv içi sembolik bağlantı güvenlik nedeniyle engellendi: s"},
      {3, 1, "Güvenli olmayan arşiv dosya yolu engellendi: s"},
      {3, 2, "Güvenli olmayan arşiv dosya yolu engellendi: s"},
      {3, 6, "Güvenli olmayan arşiv dosya yolu engellendi: s"},
      {3, 12, "ok:1"}, // socket
      {3, 8, "ok:1"},  // regular file
      {3, 4, "ok:1"},  // directory bits on a file name
      {0, 10, "ok:1"}, // MS-DOS host: the attributes mean nothing
      {0, 2, "ok:1"},
  };
  for (const auto &c : cases) {
    Entry entry = stored("s", kText);
    entry.host = c.host;
    // Under a Unix host the upper 16 bits hold the file mode, whose top four bits are the type.
    // Type 10 gives 0xA1ED0000, so mode 0xA1ED, octal 120755: a symbolic link with permissions
    // 755. The cast comes first because 10 << 28 does not fit a signed int.
    entry.externalAttributes = static_cast<quint32>(c.type) << 28 | 0x01ED0000;
    // Without the int casts the quint8 values would be printed as characters.
    EXPECT_EQ(describeOutcome(oneEntry(entry)), c.expected) << int(c.host) << "/" << int(c.type);
  }
}

TEST(ZipRead_entries, fieldsNamesAndDirectories) {
  Entry dir = stored("dir/", "");
  dir.declaredSize = 200'000'000; // skipped before any size is counted
  Entry big = stored("dir/big.txt", "");
  big.declaredSize = 100'000'000; // declared, not produced: 300 MB would fail if the directory counted
  big.crc = 0;
  Entry java = deflated("java.xml", kText.repeated(40));
  // With a data descriptor the local header may leave CRC and sizes at zero, so the values checked
  // below have to come from the central directory.
  java.dataDescriptor = true;
  Entry zeroCrc = stored("zero-crc.txt", kText);
  zeroCrc.crc = 0;
  // The byte 0xFC alone is not valid UTF-8, which sets off the Latin 1 fallback, so two different
  // byte names decode to the same text. Entries with equal names are both kept, in archive order.
  const QByteArray bytes = build({.entries = {dir, big, stored("\xc3\xbc.txt", "u"), stored("\xfc.txt", "l"), java, zeroCrc,
                                              stored("dup", "1"), stored("dup", "2")}})
                               .bytes;
  const auto entries = UDFZipArchive::readEntries(bytes);
  ASSERT_TRUE(entries) << entries.error().describe().toStdString();
  // Eight entries go in and the directory is dropped, so the indexes below are one less than the
  // positions in the list above.
  ASSERT_EQ(entries->size(), 7);
  EXPECT_EQ(entries->at(0).name(), "dir/big.txt");
  EXPECT_EQ(entries->at(0).uncompressedSize(), 0); // what was produced, not what was declared
  EXPECT_EQ(entries->at(1).name(), QString::fromUtf8("ü.txt"));
  EXPECT_EQ(entries->at(2).name(), QString::fromUtf8("ü.txt")); // Latin 1 fallback
  const UDFZipEntry &j = entries->at(3);
  EXPECT_EQ(j.data(), kText.repeated(40));
  EXPECT_EQ(j.compressionMethod(), 8);
  EXPECT_EQ(j.compressedSize(), java.stored.size());
  EXPECT_EQ(j.uncompressedSize(), kText.size() * 40);
  EXPECT_EQ(j.crc32(), UDFZipArchive::computeCRC32(kText.repeated(40)));
  EXPECT_EQ(entries->at(4).crc32(), UDFZipArchive::computeCRC32(kText)); // computed, not stored 0
  EXPECT_EQ(entries->at(5).data(), "1");
  EXPECT_EQ(entries->at(6).data(), "2");
}

TEST(ZipEntry_defaults, sizesAndCrcComeFromTheData) {
  const UDFZipEntry entry("a", "123456789");
  EXPECT_EQ(entry.compressedSize(), 9);
  EXPECT_EQ(entry.uncompressedSize(), 9);
  EXPECT_EQ(entry.crc32(), 0xCBF43926u);
  EXPECT_EQ(entry.compressionMethod(), 0);
  EXPECT_EQ(entry, UDFZipEntry("a", "123456789", 9, 9, 0xCBF43926u, 0));
  EXPECT_NE(entry, UDFZipEntry("a", "123456789", 9, 9, 0xCBF43926u, 8));
  // Equality covers the recorded numbers too: here the third argument is 4 where the default taken
  // from the data is 9.
  EXPECT_NE(entry, UDFZipEntry("a", "123456789", 4));
}

// A local header or an end record signature is accepted, the latter because an empty archive
// starts with it. True does not mean that the archive can be read.
TEST(ZipArchive_isZIPData, onlyTheFirstFourBytesCount) {
  const struct {
    QByteArray bytes;
    bool expected;
  } cases[] = {{"PK\x03\x04", true}, {"PK\x05\x06rest", true}, {"PK\x01\x02", false}, {"PK\x03", false},
               {"", false},          {"<?xml", false}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFZipArchive::isZIPData(c.bytes), c.expected) << c.bytes.toHex().toStdString();
  }
}

TEST(ZipArchive_computeCRC32, knownValues) {
  EXPECT_EQ(UDFZipArchive::computeCRC32(QByteArray()), 0u);
  EXPECT_EQ(UDFZipArchive::computeCRC32("123456789"), 0xCBF43926u);
  EXPECT_EQ(UDFZipArchive::computeCRC32("a"), 0xE8B7BE43u);
}

}
