// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFJavaProperties.h"
#include "core/format/UDFUncoveredTextNotice.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/core/format/FormatTestSupport.h"
#include "tests/support/CarriedEntriesForm.h"
#include "tests/support/DataBoundForm.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Entry = CarriedEntriesForm::Entry;

UDFDocument letter(const QString &text = QStringLiteral("Sayın Mahkeme")) {
  UDFDocument document;
  document.blocks.push_back(
      UDFBlock::paragraph(FormatTestSupport::paragraphOf({UDFInlineNode::text(FormatTestSupport::run(text))})));
  return document;
}

// Bytes that deflate cannot shrink, so that the writer stores them as they are.
QByteArray pictureBytes() {
  QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
  quint32 state = 2463534242u;
  for (int i = 0; i < 3000; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes.append(char(state & 0xFF));
  }
  return bytes;
}

QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
  return path;
}

QStringList namesOf(const QList<Entry> &entries) {
  QStringList names;
  for (const Entry &entry : entries) {
    names.append(entry.first);
  }
  return names;
}

std::string saveOutcome(const UDFResult<UDFDocument, UDFDocumentSaveError> &saved) {
  return saved ? std::string("ok") : describeError(saved.error()).toStdString();
}

}

// A save writes content.xml where the file had it and gives every other entry back under its name
// with its bytes, where it stood: the court's editor's properties with the verification code, an
// info entry, a picture stored as it is, an entry ahead of content.xml. unzip reads the result;
// saving the saved document again keeps them too.
TEST(ContainerEntries_save, givesBackEveryEntryItDoesNotWriteWhereItStood) {
  const Entry picture{QStringLiteral("resimler/logo.png"), pictureBytes()};
  const Entry ahead{QStringLiteral("mimetype"), QByteArray("application/x-uyap-udf")};
  const QString props = CarriedEntriesForm::documentProperties().first;
  const QString info = CarriedEntriesForm::documentInformation().first;
  const struct {
    const char *what;
    QList<Entry> before;
    QList<Entry> after;
    QStringList order;
  } cases[] = {
      {"after content.xml", {}, {}, {QStringLiteral("content.xml"), props, info}},
      {"a picture stored as it is", {}, {picture}, {QStringLiteral("content.xml"), props, info, picture.first}},
      {"one ahead of content.xml", {ahead}, {}, {ahead.first, QStringLiteral("content.xml"), props, info}},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString source = written(dir, QStringLiteral("kaynak.udf"),
                                   CarriedEntriesForm::container(UDFXMLSerializer::serializeToData(letter()), c.before, c.after));
    const QList<Entry> carried = CarriedEntriesForm::entriesBesideContent(source);
    ASSERT_EQ(carried.size(), c.order.size() - 1);

    auto opened = UDFDocumentService::openFile(source);
    ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
    UDFDocument edited = *opened;
    edited.blocks.push_back(
        UDFBlock::paragraph(FormatTestSupport::paragraphOf({UDFInlineNode::text(FormatTestSupport::run("Ek beyan"))})));
    const QString target = dir.filePath(QStringLiteral("kaydedilen.udf"));
    const auto saved = UDFDocumentService::save(edited, target);
    ASSERT_EQ(saveOutcome(saved), "ok");

    EXPECT_TRUE(DataBoundForm::unzipAccepts(target));
    EXPECT_EQ(namesOf(CarriedEntriesForm::entriesOf(target)), c.order);
    EXPECT_EQ(CarriedEntriesForm::entriesBesideContent(target), carried);
    const auto reopened = UDFDocumentService::openFile(target);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->plainText().endsWith(QStringLiteral("Ek beyan")));
    // What the save says it wrote is what opening the file finds.
    EXPECT_EQ(saved->archiveEntries(), reopened->archiveEntries());
    EXPECT_EQ(saved->carriedEntries, reopened->carriedEntries);

    const QString again = dir.filePath(QStringLiteral("yine.udf"));
    ASSERT_EQ(saveOutcome(UDFDocumentService::save(*saved, again)), "ok");
    EXPECT_EQ(CarriedEntriesForm::entriesBesideContent(again), carried);
  }
}

// The court's editor's properties are a Java properties file whatever their name says: the open
// reads its pairs and keeps every entry but content.xml to be written back.
TEST(ContainerEntries_open, readsTheCourtEditorsPropertiesAndCarriesTheOtherEntries) {
  const QByteArray bytes = CarriedEntriesForm::container(
      UDFXMLSerializer::serializeToData(letter()), {{QStringLiteral("mimetype"), "x"}}, {{QStringLiteral("sign.sgn"), "imza"}});
  const auto opened = UDFDocumentService::openData(bytes);
  ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
  const QMap<QString, QString> expected{{QStringLiteral("uyapdogrulamakodu"), CarriedEntriesForm::verificationCode()},
                                        {QStringLiteral("birim"), QStringLiteral("Çankaya")},
                                        {QStringLiteral("uyapsicil"), QStringLiteral("123456")}};
  EXPECT_EQ(UDFDocumentService::documentProperties(*opened), expected);
  const std::vector<UDFCarriedEntry> carried{
      {QStringLiteral("mimetype"), "x", true},
      {CarriedEntriesForm::documentProperties().first, CarriedEntriesForm::documentProperties().second, false},
      {CarriedEntriesForm::documentInformation().first, CarriedEntriesForm::documentInformation().second, false},
      {QStringLiteral("sign.sgn"), "imza", false}};
  std::vector<UDFCarriedEntry> read = opened->carriedEntries;
  for (UDFCarriedEntry &entry : read) {
    EXPECT_EQ(entry.summary().crc32Hex, UDFArchiveEntrySummary::make({}, 0, 0, UDFZipArchive::computeCRC32(entry.data)).crc32Hex)
        << entry.name.toStdString();
    // How the archive stored them is the archive's affair; the entries are their names and bytes.
    entry.storedSize = 0;
    entry.crc32 = 0;
  }
  EXPECT_EQ(read, carried);
  EXPECT_EQ(opened->signatureData(), QByteArray("imza"));
}

// Many real files hold the court's editor's properties in Java's XML form: the open reads the
// same pairs from it as from the text form, and carries the entry as it is.
TEST(ContainerEntries_open, readsTheCourtEditorsPropertiesInEitherForm) {
  const QMap<QString, QString> expected{{QStringLiteral("uyapdogrulamakodu"), CarriedEntriesForm::verificationCode()},
                                        {QStringLiteral("birim"), QStringLiteral("Çankaya")},
                                        {QStringLiteral("uyapsicil"), QStringLiteral("123456")}};
  const struct {
    const char *form;
    Entry properties;
  } cases[] = {
      {"text", CarriedEntriesForm::documentProperties()},
      {"XML", CarriedEntriesForm::documentPropertiesInXML()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    const auto opened = UDFDocumentService::openData(
        CarriedEntriesForm::container(UDFXMLSerializer::serializeToData(letter()), {}, {}, c.properties));
    ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
    EXPECT_EQ(UDFDocumentService::documentProperties(*opened), expected);
    ASSERT_FALSE(opened->carriedEntries.empty());
    EXPECT_EQ(opened->carriedEntries.front().data, c.properties.second);
  }
}

// A signature covers the exact content.xml bytes it was made over: a save keeps every signature
// entry where it stood while it writes those very bytes (a copy of a file we signed, saved as it
// is), and drops them all once the content has changed; the other entries stay either way.
TEST(ContainerEntries_save, aSignatureStaysOnlyOverTheContentItCovers) {
  const QByteArray content = UDFXMLSerializer::serializeToData(letter());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = written(
      dir, QStringLiteral("imzali.udf"),
      CarriedEntriesForm::container(content, {}, {{QStringLiteral("sign.sgn"), "imza"}, {QStringLiteral("ek.p7s"), "ek imza"}}));
  const auto opened = UDFDocumentService::openFile(source);
  ASSERT_TRUE(opened);
  UDFDocument edited = *opened;
  edited.blocks = letter(QStringLiteral("Sayın Başkanlık")).blocks;
  const QStringList carriedNames{CarriedEntriesForm::documentProperties().first, CarriedEntriesForm::documentInformation().first};
  const struct {
    const char *what;
    UDFDocument document;
    QStringList order;
    bool signedAfter;
  } cases[] = {
      {"unchanged", *opened, QStringList{QStringLiteral("content.xml")} + carriedNames + QStringList{"sign.sgn", "ek.p7s"}, true},
      {"edited", edited, QStringList{QStringLiteral("content.xml")} + carriedNames, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString target = dir.filePath(QStringLiteral("kopya.udf"));
    const auto saved = UDFDocumentService::save(c.document, target);
    ASSERT_EQ(saveOutcome(saved), "ok");
    const QList<Entry> entries = CarriedEntriesForm::entriesOf(target);
    EXPECT_EQ(namesOf(entries), c.order);
    EXPECT_EQ(saved->isSigned(), c.signedAfter);
    const auto reopened = UDFDocumentService::openFile(target);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->signatureData(), saved->signatureData());
    if (c.signedAfter) {
      EXPECT_EQ(entries.front().second, content) << "the bytes the signature covers";
    }
  }
}

// Save As of a document unchanged since it was opened writes the file it was opened from byte for
// byte while that file still holds what was read: its signature, properties and the content.xml
// bytes another program wrote (an XML prolog ours does not write, text no element covers). A file
// changed, removed or never a container since gives a container of the content.xml bytes as they
// were read, which the signature covers, and of every other entry as it was.
TEST(ContainerEntries_saveUnchanged, writesTheFileAsItIsOrTheBytesItWasReadWith) {
  QByteArray content = UDFXMLSerializer::serializeToData(letter());
  content.replace("?>", " ?>\n\n");
  const QList<Entry> signatures{{QStringLiteral("sign.sgn"), "imza"}, {QStringLiteral("ek.p7s"), "ek imza"}};
  // An archive comment, which our writer never writes, tells the file from any we write.
  QByteArray signedFile = CarriedEntriesForm::container(content, {}, signatures);
  const QByteArray comment("UYAP");
  signedFile[signedFile.size() - 2] = char(comment.size());
  signedFile.append(comment);
  const QString props = CarriedEntriesForm::documentProperties().first;
  const QString info = CarriedEntriesForm::documentInformation().first;
  const QStringList everyEntry{QStringLiteral("content.xml"), props, info, QStringLiteral("sign.sgn"), QStringLiteral("ek.p7s")};
  const auto rewriteWith = [](const QByteArray &bytes) {
    return [bytes](const QString &path) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(bytes);
    };
  };
  const struct {
    const char *what;
    QByteArray file;
    std::function<void(const QString &)> afterOpening;
    bool byteForByte;
    QStringList order;
  } cases[] = {
      {"the file as it was opened", signedFile, [](const QString &) {}, true, everyEntry},
      {"the file since written over by another program", signedFile,
       rewriteWith(CarriedEntriesForm::container(UDFXMLSerializer::serializeToData(letter(QStringLiteral("Başka metin"))))),
       false, everyEntry},
      {"the file since removed", signedFile, [](const QString &path) { QFile::remove(path); }, false, everyEntry},
      {"a bare content.xml", content, [](const QString &) {}, false, {QStringLiteral("content.xml")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = written(dir, QStringLiteral("imzali.udf"), c.file);
    const auto opened = UDFDocumentService::openFile(source);
    ASSERT_TRUE(opened);
    c.afterOpening(source);
    const QString target = dir.filePath(QStringLiteral("kopya.udf"));

    const auto saved = UDFDocumentService::saveUnchanged(*opened, source, target);
    ASSERT_EQ(saveOutcome(saved), "ok");
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll() == c.file, c.byteForByte);
    const QList<Entry> entries = CarriedEntriesForm::entriesOf(target);
    EXPECT_EQ(namesOf(entries), c.order);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.front().second, content) << "the bytes the signature covers";
    const auto reopened = UDFDocumentService::openFile(target);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->signatureData(), opened->signatureData());
    EXPECT_EQ(reopened->carriedEntries, saved->carriedEntries);
    EXPECT_EQ(reopened->uncoveredText, opened->uncoveredText);
  }
}

// A Java program's properties file, read as Java's Properties.load reads it.
TEST(JavaProperties_read, pairsAsJavaReadsThem) {
  const struct {
    const char *what;
    QByteArray text;
    QMap<QString, QString> expected;
  } cases[] = {
      {"the court's editor's file",
       CarriedEntriesForm::documentProperties().second,
       {{"uyapdogrulamakodu", CarriedEntriesForm::verificationCode()},
        {"birim", QStringLiteral("Çankaya")},
        {"uyapsicil", "123456"}}},
      {"separators",
       "a=1\nb:2\nc 3\nd = 4\ne\t:\t5\nf\n",
       {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", ""}}},
      {"comments and blank lines", "# yorum\n! yorum\n   \n  g=7\n", {{"g", "7"}}},
      {"line ends", "a=1\r\nb=2\rc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"a continued line", "uzun=bir \\\n    iki\\\n\n", {{"uzun", "bir iki"}}},
      {"an escaped backslash ends no line", "yol=C:\\\\\nsonraki=x\n", {{"yol", "C:\\"}, {"sonraki", "x"}}},
      {"escapes", "k\\=ey\\ x=t\\tn\\nq\\u0130\\q\n", {{"k=ey x", "t\tn\nq\u0130q"}}},
      {"a broken \\u is kept", "a=\\u12G4\nb=\\u12\n", {{"a", "\\u12G4"}, {"b", "\\u12"}}},
      {"a key given twice", "a=1\na=2\n", {{"a", "2"}}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFJavaProperties::read(c.text), c.expected) << c.what;
    EXPECT_TRUE(UDFJavaProperties::looksLikeProperties(c.text)) << c.what;
  }
  EXPECT_FALSE(UDFJavaProperties::looksLikeProperties("\n  <props><a>1</a></props>"));
  // A properties entry in XML is read as XML still.
  EXPECT_EQ(UDFDocumentService::parsePropertyEntry("<props><a>1</a></props>"), (QMap<QString, QString>{{"a", "1"}}));
}

// Java's XML form of a properties file, read as Properties.loadFromXML reads it; a file Java
// would refuse is read as far as it goes.
TEST(JavaProperties_readXML, pairsAsJavaReadsThem) {
  const struct {
    const char *what;
    QByteArray xml;
    QMap<QString, QString> expected;
  } cases[] = {
      {"the court's editor's file",
       CarriedEntriesForm::documentPropertiesInXML().second,
       {{"uyapdogrulamakodu", CarriedEntriesForm::verificationCode()},
        {"birim", QStringLiteral("Çankaya")},
        {"uyapsicil", "123456"}}},
      {"entities, character data and blanks as written",
       "<properties><entry key=\"a &amp; b\">  x &amp; y &lt;z&gt; &#x130;\n</entry>"
       "<entry key=\"c\"><![CDATA[<d>]]></entry><entry key=\"bos\"/><entry key=\"e\"></entry></properties>",
       {{"a & b", "  x & y <z> \u0130\n"}, {"c", "<d>"}, {"bos", ""}, {"e", ""}}},
      {"another encoding declared",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><properties><entry key=\"birim\">\xC7"
       "ankaya</entry></properties>",
       {{"birim", QStringLiteral("Çankaya")}}},
      {"a key given twice", "<properties><entry key=\"a\">1</entry><entry key=\"a\">2</entry></properties>", {{"a", "2"}}},
      {"the comment, an entry without a key and other elements are no pairs",
       "<properties><comment>yorum</comment><entry>anahtars\xC4\xB1z</entry><b key=\"k\">x</b>"
       "<entry key=\"k\">v</entry></properties>",
       {{"k", "v"}}},
      {"a file cut short", "<properties><entry key=\"a\">1</entry><entry key=\"b\">2", {{"a", "1"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(UDFJavaProperties::looksLikeProperties(c.xml));
    EXPECT_TRUE(UDFJavaProperties::isXMLForm(c.xml));
    EXPECT_EQ(UDFJavaProperties::readXML(c.xml), c.expected);
    EXPECT_EQ(UDFDocumentService::parsePropertyEntry(c.xml), c.expected);
  }
  EXPECT_FALSE(UDFJavaProperties::isXMLForm("<props><a>1</a></props>"));
}

// Text of the pool that no element covers is kept on the document as the reader found it, and a
// save says it is lost: the elements of the converter's file stop 192 characters short of its
// pool's end, the court's editor's files leave only the pool's closing line feed, and a tab's or a
// picture's character is covered by its element.
TEST(UncoveredText_open, isWhatNoElementCoversAndOnlyVisibleTextIsALoss) {
  VELK_NEEDS_SAMPLES();
  const auto paragraph = [](const QString &pool, const QString &elements) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\"><content><![CDATA[") + pool +
           QStringLiteral("]]></content><elements resolver=\"hvl-default\"><paragraph>") + elements +
           QStringLiteral("</paragraph></elements></template>");
  };
  const struct {
    const char *what;
    QString xml;
    QString uncovered;
  } cases[] = {
      {"a sentence after the last element",
       paragraph(QStringLiteral("Birinci.\nKAYIP CÜMLE.\n"), QStringLiteral("<content startOffset=\"0\" length=\"9\"/>")),
       QStringLiteral("KAYIP CÜMLE.\n")},
      {"a gap between elements",
       paragraph(QStringLiteral("Bir ara iki\n"),
                 QStringLiteral("<content startOffset=\"0\" length=\"4\"/><content startOffset=\"8\" length=\"4\"/>")),
       QStringLiteral("ara ")},
      {"a tab and a picture",
       paragraph(QStringLiteral("A\tB\uFFFC\n"),
                 QStringLiteral("<content startOffset=\"0\" length=\"1\"/><tab startOffset=\"1\" "
                                "length=\"1\"/><content startOffset=\"2\" length=\"1\"/>"
                                "<image startOffset=\"3\" length=\"1\" imageData=\"iVBORw0KGgo=\"/>"
                                "<content startOffset=\"4\" length=\"1\"/>")),
       QString()},
      {"overlapping and out of order",
       paragraph(QStringLiteral("abcdefgh\n"),
                 QStringLiteral("<content startOffset=\"4\" length=\"5\"/><content startOffset=\"0\" "
                                "length=\"3\"/><content startOffset=\"1\" length=\"2\"/>")),
       QStringLiteral("d")},
  };
  for (const auto &c : cases) {
    const auto opened = UDFDocumentService::openData(c.xml.toUtf8());
    ASSERT_TRUE(opened) << c.what;
    EXPECT_EQ(opened->uncoveredText, c.uncovered) << c.what;
  }

  for (const char *sample : {"cover-letter.udf", "fee-letter.udf", "court-minutes.udf", "authority-table-image.udf"}) {
    const auto opened = UDFDocumentService::openFile(TestPaths::sample(QString::fromLatin1(sample)));
    ASSERT_TRUE(opened) << sample;
    EXPECT_FALSE(UDFUncoveredTextNotice::of(*opened)) << sample << ": " << opened->uncoveredText.toStdString();
  }
  const auto broken = UDFDocumentService::openFile(TestPaths::sample(QStringLiteral("broken-uncovered-text.udf")));
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->uncoveredText.size(), 192);
  const auto notice = UDFUncoveredTextNotice::of(*broken);
  ASSERT_TRUE(notice);
  // The three closing line feeds are no text a reader misses.
  EXPECT_EQ(notice->characterCount, 189);
  EXPECT_EQ(notice->excerpt, QStringLiteral("ca, vekaletname yerine geçmek üzere, SADECE DURUŞMALARA…"));
  EXPECT_FALSE(broken->plainText().contains(QStringLiteral("Av. Murat Can KOPTAY")));
  EXPECT_TRUE(broken->uncoveredText.contains(QStringLiteral("Av. Murat Can KOPTAY")));
  EXPECT_EQ(notice->describeTR(), QStringLiteral("Dosyanın metnindeki 189 karakter hiçbir paragrafa bağlı olmadığından "
                                                 "kaydedilmedi: “ca, vekaletname yerine geçmek üzere, SADECE DURUŞMALARA…”"));

  // The file a save writes has no such text, and says nothing of it any more.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto saved = UDFDocumentService::save(*broken, dir.filePath(QStringLiteral("kayit.udf")));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->uncoveredText.isEmpty());
  const auto reopened = UDFDocumentService::openFile(dir.filePath(QStringLiteral("kayit.udf")));
  ASSERT_TRUE(reopened);
  EXPECT_FALSE(UDFUncoveredTextNotice::of(*reopened)) << reopened->uncoveredText.toStdString();
}
