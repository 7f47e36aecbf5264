// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipStreamWriter.h"
#include "core/container/UDFZipArchive.h"
#include "tests/core/container/ZipFixtureSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Text of a few hundred kilobytes, so that a streamed entry crosses zlib's chunk size many times.
QByteArray longText() {
  QByteArray text;
  // The fixed seed gives the same text on each run, so a failure can be repeated.
  QRandomGenerator generator(7);
  for (int i = 0; i < 20'000; ++i) {
    text += "<w:p><w:r><w:t>Paragraf " + QByteArray::number(generator.bounded(1'000'000)) + " ğüşıöç</w:t></w:r></w:p>\n";
  }
  return text;
}

// `text` cut into pieces of 1 to 9,000 bytes, as a writer hands over its blocks.
QList<QByteArray> pieces(const QByteArray &text) {
  QList<QByteArray> out;
  QRandomGenerator generator(11);
  for (qsizetype at = 0; at < text.size();) {
    // bounded(9'000) yields 0 to 8,999, hence the added 1, which also guarantees that the loop
    // advances. The minimum cuts the last piece to what is left: with 10,000 bytes and a first
    // piece of 9,000, the next is at most 1,000. Empty text gives no pieces.
    const qsizetype length = std::min<qsizetype>(1 + generator.bounded(9'000), text.size() - at);
    out.append(text.mid(at, length));
    at += length;
  }
  return out;
}

// Calls nothing but the writer's own sequence: beginEntry, any number of writes, endEntry, with
// addEntry for whole entries in between. No step is checked here, because the writer keeps an
// error until finish returns it.
UDFResult<QByteArray, UDFZipError> streamed(const QByteArray &text) {
  UDFZipStreamWriter writer;
  writer.addEntry(QStringLiteral("[Content_Types].xml"), "<Types/>");
  writer.beginEntry(QStringLiteral("word/document.xml"));
  for (const QByteArray &piece : pieces(text)) {
    writer.write(piece);
  }
  writer.endEntry();
  // An entry that is begun and ended without a write must still appear, with no data.
  writer.beginEntry(QStringLiteral("bos.xml"));
  writer.endEntry();
  writer.addEntry(QStringLiteral("one.txt"), "x");
  return writer.finish();
}

TEST(ZipStreamWriter_entries, streamedAndWholeEntriesReadBackByUsAndByUnzip) {
  const QByteArray text = longText();
  const auto archive = streamed(text);
  ASSERT_TRUE(archive) << archive.error().describe().toStdString();

  const auto entries = UDFZipArchive::readEntries(*archive);
  ASSERT_TRUE(entries) << entries.error().describe().toStdString();
  ASSERT_EQ(entries->size(), 4);
  // Same order as the entries are added in streamed.
  const QByteArray expected[] = {"<Types/>", text, QByteArray(), "x"};
  for (qsizetype i = 0; i < entries->size(); ++i) {
    EXPECT_EQ(entries->at(i).data(), expected[i]) << entries->at(i).name().toStdString();
    EXPECT_EQ(entries->at(i).crc32(), UDFZipArchive::computeCRC32(expected[i]));
  }
  EXPECT_EQ(entries->at(1).compressionMethod(), 8);
  EXPECT_LT(entries->at(1).compressedSize(), text.size() / 3);
  EXPECT_EQ(entries->at(3).compressionMethod(), 0);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("out.docx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(*archive);
  // Closing flushes the buffered bytes, so unzip sees the complete file.
  file.close();
  const auto tested = ZipFixture::run(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
  EXPECT_EQ(tested.exitCode, 0) << tested.output.toStdString();
  // With -p unzip writes only the entry's contents to its output, which can therefore be compared
  // directly.
  const auto extracted = ZipFixture::run(QStringLiteral("unzip"),
                                         {QStringLiteral("-p"), path, QStringLiteral("word/document.xml")});
  EXPECT_EQ(extracted.output, text);
}

TEST(ZipStreamWriter_failures, theFirstFailureIsKeptAndLaterCallsDoNothing) {
  UDFZipStreamWriter writer;
  writer.addEntry(QStringLiteral("ok.txt"), "x");
  writer.beginEntry(QStringLiteral("../disari.xml"));
  writer.write("<w:p/>");
  writer.endEntry();
  // This path is unsafe as well, so the error finally returned shows which of the two failures was
  // kept.
  writer.addEntry(QStringLiteral("/mutlak"), "y");
  const auto archive = writer.finish();
  ASSERT_FALSE(archive);
  EXPECT_EQ(archive.error(), UDFZipError::unsafeEntryPath(QStringLiteral("../disari.xml")));
}

}
