// SPDX-License-Identifier: LicenseRef-Proprietary
// Hostile files through the one door every deliverable opens documents by: each fails with the
// error of the reader that refuses it, or opens with what is safe to keep.
#include "core/container/limits.h"
#include "core/format/UDFDocumentService.h"
#include "tests/core/container/ZipFixtureSupport.h"
#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ZipFixture;

std::string outcome(const QByteArray &bytes) {
  const auto opened = UDFDocumentService::openData(bytes);
  return opened ? "ok" : describeError(opened.error()).toStdString();
}

const Entry kContent = stored("content.xml", "<template><content><![CDATA[metin]]></content><elements><paragraph><content "
                                             "startOffset=\"0\" length=\"5\"/></paragraph></elements></template>");

// The most entries the format can count, `each` bytes apiece: all after the first share the
// local header (and so the data) of the second, and each declares `declared` bytes.
QByteArray entriesSharingOneStream(const Entry &shared, std::optional<quint32> declared) {
  Archive archive;
  archive.entries.append(kContent);
  archive.entries.append(shared);
  for (qint64 i = 2; i < UDFLimits::kZipMaxEntryCount; ++i) {
    Entry entry = shared;
    entry.name = "e" + QByteArray::number(i) + ".bin";
    entry.shareLocalHeaderOf = 1;
    entry.declaredSize = declared ? declared : shared.declaredSize;
    archive.entries.append(entry);
  }
  return build(archive).bytes;
}

TEST(HostileDocument_entries, tensOfThousandsOfSmallEntries) {
  const std::string tooLarge = "Arşiv güvenlik boyut sınırını aşıyor: Toplam açılmış boyut > 250 MB";
  // 65,534 × 4 KiB is just past the total: refused on what is declared, before inflating, ...
  EXPECT_EQ(outcome(entriesSharingOneStream(zeroBomb("e1.bin", 4096, 4096), std::nullopt)), tooLarge);
  // ... and, declared as one byte each, on what the entries produce.
  EXPECT_EQ(outcome(entriesSharingOneStream(zeroBomb("e1.bin", 4096, 1), std::nullopt)), tooLarge);
  // Small enough in total, they all open and are listed.
  const auto opened = UDFDocumentService::openData(entriesSharingOneStream(stored("e1.bin", "küçük"), std::nullopt));
  ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
  EXPECT_EQ(opened->archiveEntries().size(), std::size_t(UDFLimits::kZipMaxEntryCount));
  EXPECT_EQ(opened->plainText(), QStringLiteral("metin"));
}

// Cut anywhere, a real file fails with the ZIP reader's error; it is never read as XML.
TEST(HostileDocument_truncated, everyPrefixOfTheRealSamplesFailsCleanly) {
  VELK_NEEDS_SAMPLES();
  for (const char *sample : {"cover-letter.udf", "fee-letter.older.udf", "authority-table-image.udf"}) {
    const QByteArray bytes = TestPaths::readSample(QString::fromLatin1(sample));
    ASSERT_TRUE(UDFDocumentService::openData(bytes)) << sample;
    for (qsizetype length = 4; length < bytes.size(); ++length) {
      const auto opened = UDFDocumentService::openData(bytes.left(length));
      ASSERT_FALSE(opened) << sample << " cut at " << length;
      EXPECT_TRUE(std::holds_alternative<UDFZipError>(opened.error()))
          << sample << " cut at " << length << ": " << describeError(opened.error()).toStdString();
    }
  }
}

TEST(HostileDocument_notAContainer, filesNamedUdfThatAreSomethingElse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char *name;
    QByteArray bytes;
    const char *description; // a prefix of the error's text
  } cases[] = {
      {"metin.udf", "Sayın Mahkeme,\nDilekçemizin kabulünü arz ederiz.\n", "content.xml ayrıştırılamadı: "},
      {"pk-ile-baslayan.udf", "PK harfleriyle başlayan bir not", "content.xml ayrıştırılamadı: "},
      {"resim.udf", QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"),
       "content.xml ayrıştırılamadı: "},
      {"yalniz-xml.udf", "<?xml version=\"1.0\"?><belge><metin>x</metin></belge>",
       "Geçerli UYAP <template> kök öğesi bulunamadı."},
  };
  for (const auto &c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    const auto opened = UDFDocumentService::openFile(path);
    ASSERT_FALSE(opened) << c.name;
    EXPECT_TRUE(std::holds_alternative<UDFXMLParserError>(opened.error())) << c.name;
    EXPECT_TRUE(describeError(opened.error()).startsWith(QString::fromUtf8(c.description)))
        << c.name << ": " << describeError(opened.error()).toStdString();
  }
}

// A file of no bytes is no document of any kind, not an empty content.xml.
TEST(HostileDocument_notAContainer, anEmptyFileIsNoDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("bos.udf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const auto opened = UDFDocumentService::openFile(path);
  ASSERT_FALSE(opened);
  EXPECT_EQ(describeError(opened.error()), QStringLiteral("Bu dosya bir UDF belgesi değil: dosya boş."));
}

// The property entry goes through its own XML reading: entities are capped there too, and the
// pairs read before the fault are kept.
TEST(HostileDocument_properties, entityExpansionAndOutsideEntitiesInAPropertyEntry) {
  QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e0 \"aaaaaaaaaa\">";
  for (int level = 1; level <= 10; ++level) {
    laughs += "<!ENTITY e" + QByteArray::number(level) + " \"" + ("&e" + QByteArray::number(level - 1) + ";").repeated(10) +
              "\">";
  }
  laughs += "<!ENTITY dis SYSTEM \"file:///etc/passwd\">]><p><once>1</once><outside>x&dis;</outside><many>&e10;</many></p>";
  const auto opened = UDFDocumentService::openData(build({.entries = {kContent, stored("properties.xml", laughs)}}).bytes);
  ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
  EXPECT_EQ(UDFDocumentService::documentProperties(*opened).value(QStringLiteral("once")), QStringLiteral("1"));
  EXPECT_FALSE(UDFDocumentService::documentProperties(*opened).value(QStringLiteral("outside")).contains(QStringLiteral("root")));
  EXPECT_FALSE(UDFDocumentService::documentProperties(*opened).contains(QStringLiteral("many")));
}

QByteArray utf16(const QString &text) {
  QByteArray bytes("\xFF\xFE");
  bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
  return bytes;
}

// Text cut inside a character never puts half a character into the document: UTF-8 that is cut
// or that encodes a surrogate is refused, and the UTF-16 decoder puts U+FFFD for a lone half.
TEST(HostileDocument_encoding, cutCharactersNeverReachTheDocument) {
  const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><template><content>");
  const QString tail = QStringLiteral("</content></template>");
  const QByteArray whole = utf16(head + QStringLiteral("a\U0001F600b") + tail);
  const struct {
    QByteArray bytes;
    std::optional<QString> text; // nothing: refused by the content.xml reader
  } cases[] = {
      {whole, QStringLiteral("a\U0001F600b")},
      {utf16(head + QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + tail), QStringLiteral("a\uFFFDb")},
      {utf16(head + QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b") + tail), QStringLiteral("a\uFFFDb")},
      {whole.left(whole.size() - 1), std::nullopt},                                        // an odd number of bytes
      {"<template><content>a\xF0\x9F\x98</content></template>", std::nullopt},             // four-byte UTF-8 cut after three
      {"<template><content>a\xED\xA0\xBD\xED\xB8\x80</content></template>", std::nullopt}, // a pair as UTF-8
      {"<template><content>a&#xD83D;b</content></template>", std::nullopt},
  };
  for (const auto &c : cases) {
    const auto opened = UDFDocumentService::openData(c.bytes);
    if (c.text) {
      ASSERT_TRUE(opened) << c.bytes.toHex().toStdString() << ": " << describeError(opened.error()).toStdString();
      EXPECT_EQ(opened->plainText(), *c.text) << c.bytes.toHex().toStdString();
    } else {
      ASSERT_FALSE(opened) << c.bytes.toHex().toStdString() << ": " << opened->plainText().toStdString();
      EXPECT_TRUE(std::holds_alternative<UDFXMLParserError>(opened.error()));
    }
  }
}

}
