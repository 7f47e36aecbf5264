// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"
#include "core/container/UDFZipArchive.h"
#include "core/container/limits.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/core/format/FormatTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using UDFZipArchive::NewEntry;

// A small document of our own, as content.xml bytes.
UDFDocument smallDocument(const QString &text = QStringLiteral("Sayın Mahkeme")) {
  UDFDocument document;
  document.blocks.push_back(
      UDFBlock::paragraph(FormatTestSupport::paragraphOf({UDFInlineNode::text(FormatTestSupport::run(text))})));
  return document;
}

// The serializer's own output serves as the valid content.xml throughout, so a test can compare
// stored bytes with it exactly instead of relying on hand-written XML.
const QByteArray kContent = UDFXMLSerializer::serializeToData(smallDocument());

// Entries go in as listed, repeated names included; the cases for ambiguous names and for the
// first signature depend on that order.
QByteArray archiveOf(const QList<NewEntry> &entries) {
  const auto archive = UDFZipArchive::createArchive(entries);
  // EXPECT rather than ASSERT, because ASSERT can only return from a void function. A failed build
  // is reported here and the caller goes on with empty bytes.
  EXPECT_TRUE(archive);
  return archive ? *archive : QByteArray();
}

// Folds success and every error type into one string, so that a table can hold both in a single
// column and a mismatch prints readable text.
std::string outcome(const UDFResult<UDFDocument, UDFDocumentOpenError> &result) {
  return result ? std::string("ok") : describeError(result.error()).toStdString();
}

// The marker keeps a file that cannot be opened apart from one that is empty, which a plain empty
// result would not.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns the tool's exit code, or -1 when it could not be started, crashed or ran longer than two
// minutes. A machine without the tool therefore fails a check for 0. On -1 the output argument is
// left untouched.
int runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr) {
  QProcess process;
  // Error messages of the tool land in the same output, so the failure text of a check shows them
  // too.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) {
    return -1;
  }
  if (output) {
    *output = process.readAll();
  }
  return process.exitCode();
}

// Temporaries of a save start with a dot, so without the Hidden filter this list would be empty
// even when one was left behind.
QStringList siblingLeftovers(const QString &folder) {
  return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Each row is an archive and the outcome of opening it. The name matches in any case and inside a
// folder, a top-level entry wins over one in a folder, and two candidates on the same level that
// differ at most in case are refused.
TEST(DocumentService_openData, whichEntryHoldsTheDocument) {
  // Expected when the archive holds no file at all: it is empty or has only folder entries. As
  // soon as there is some other file, the message starting with otherZip applies instead.
  const std::string missing = "UDF arşivi içerisinde 'content.xml' bulunamadı.";
  const std::string otherZip = "Bu dosya bir UDF belgesi değil, başka türden bir ZIP arşivi: ";
  // This entry is what makes an archive count as an Office package. With it, the folder xl, word
  // or ppt picks the wording; without it, xl/workbook.xml alone gets the general message.
  const QString types = QStringLiteral("[Content_Types].xml");
  // The name that follows is the later of the two clashing entries as it is spelled in the
  // archive: content.xml and then CONTENT.xml reports CONTENT.xml.
  const std::string ambiguous = "Geçersiz ZIP/UDF arşivi: Aynı adı taşıyan birden çok girdi var: ";
  // Two rows are built so that a wrong choice shows. The folder copy that must lose comes first
  // and is not XML, so picking it would fail to parse. The damaged container is cut to 40 bytes,
  // which ends inside the first local header (30 fixed bytes and an 11-byte name); it still starts
  // like a ZIP, so the error must come from the ZIP reader and not from the XML parser.
  const struct {
    const char *what;
    QByteArray bytes;
    std::string expected;
  } cases[] = {
      {"upper-case name", archiveOf({{QStringLiteral("Content.XML"), kContent}}), "ok"},
      {"in a folder", archiveOf({{QStringLiteral("docs/content.xml"), kContent}}), "ok"},
      {"top level beside a folder copy",
       archiveOf({{QStringLiteral("docs/content.xml"), "not xml"}, {QStringLiteral("content.xml"), kContent}}), "ok"},
      {"only a look-alike", archiveOf({{QStringLiteral("mycontent.xml"), kContent}}), otherZip + "içinde 'content.xml' yok."},
      {"only folders", archiveOf({{QStringLiteral("a/"), ""}, {QStringLiteral("a/b/"), ""}}), missing},
      {"a workbook", archiveOf({{types, "<Types/>"}, {QStringLiteral("xl/workbook.xml"), "<workbook/>"}}),
       otherZip + "bir Excel çalışma kitabı (.xlsx). İçinde 'content.xml' yok."},
      {"a Word document", archiveOf({{types, "<Types/>"}, {QStringLiteral("word/document.xml"), "<w/>"}}),
       otherZip + "bir Word belgesi (.docx). İçinde 'content.xml' yok."},
      {"a presentation", archiveOf({{types, "<Types/>"}, {QStringLiteral("ppt/presentation.xml"), "<p/>"}}),
       otherZip + "bir PowerPoint sunusu (.pptx). İçinde 'content.xml' yok."},
      {"another Office package", archiveOf({{types, "<Types/>"}, {QStringLiteral("visio/document.xml"), "<v/>"}}),
       otherZip + "bir Office belgesi. İçinde 'content.xml' yok."},
      {"Office folders without the content types", archiveOf({{QStringLiteral("xl/workbook.xml"), "<workbook/>"}}),
       otherZip + "içinde 'content.xml' yok."},
      {"empty archive", archiveOf({}), missing},
      {"two content entries differing in case",
       archiveOf({{QStringLiteral("content.xml"), kContent}, {QStringLiteral("CONTENT.xml"), "<x/>"}}),
       ambiguous + "CONTENT.xml"},
      {"the same name twice", archiveOf({{QStringLiteral("content.xml"), kContent}, {QStringLiteral("content.xml"), kContent}}),
       ambiguous + "content.xml"},
      {"two folder content entries differing in case",
       archiveOf({{QStringLiteral("docs/content.xml"), kContent}, {QStringLiteral("Docs/Content.xml"), kContent}}),
       ambiguous + "Docs/Content.xml"},
      {"two signatures of one name",
       archiveOf(
           {{QStringLiteral("content.xml"), kContent}, {QStringLiteral("sign.sgn"), "a"}, {QStringLiteral("Sign.SGN"), "b"}}),
       ambiguous + "Sign.SGN"},
      {"signatures of different names",
       archiveOf({{QStringLiteral("content.xml"), kContent}, {QStringLiteral("a.p7s"), "a"}, {QStringLiteral("sign.sgn"), "b"}}),
       "ok"},
      {"damaged container is never read as XML", archiveOf({{QStringLiteral("content.xml"), kContent}}).left(40),
       "Geçersiz ZIP/UDF arşivi: ZIP son dizin kaydı (EOCD) bulunamadı."},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(outcome(UDFDocumentService::openData(c.bytes)), c.expected) << c.what;
  }
}

// The open error is a variant. Callers can tell a container error, an XML error and an error of
// the service itself apart by the alternative it holds, so none may be turned into another.
TEST(DocumentService_openData, errorsOfTheReadersPassThroughUnchanged) {
  // The leading ZIP signature is enough to send these bytes to the archive reader, although
  // nothing after it is a valid archive.
  const auto zip = UDFDocumentService::openData(QByteArray("PK\x03\x04 broken"));
  ASSERT_FALSE(zip);
  ASSERT_TRUE(std::holds_alternative<UDFZipError>(zip.error()));

  const auto xml = UDFDocumentService::openData(archiveOf({{QStringLiteral("content.xml"), "<template><a></b>"}}));
  ASSERT_FALSE(xml);
  EXPECT_TRUE(std::holds_alternative<UDFXMLParserError>(xml.error()));

  const auto missing = UDFDocumentService::openData(archiveOf({{QStringLiteral("x.txt"), "x"}}));
  ASSERT_FALSE(missing);
  // An archive with a file of no known kind gives the error with an empty description. std::get
  // throws if another alternative is held, which also fails the test.
  EXPECT_EQ(std::get<UDFDocumentServiceError>(missing.error()), UDFDocumentServiceError::notUDFArchive({}));
}

// With several candidates the first in archive order counts: a.p7s supplies the signature and
// META/Properties.xml the properties. The second properties file is not merged in, so its key
// other must be missing from the result.
TEST(DocumentService_openData, signaturePropertiesAndSummaries) {
  // Covers both ways to write a property, as attributes and as element text. The text of city has
  // a space before it and a line break after it, and both must be trimmed away.
  const QByteArray firstProperties = "<props>\n  <e key=\"k\" value=\"v\"/>\n  <city> Ankara\n</city>\n</props>";
  const QByteArray secondProperties = "<props><other>x</other></props>";
  const QByteArray bytes = archiveOf({{QStringLiteral("content.xml"), kContent},
                                      {QStringLiteral("a.p7s"), "first signature"},
                                      {QStringLiteral("sign.sgn"), "second signature"},
                                      {QStringLiteral("META/Properties.xml"), firstProperties},
                                      {QStringLiteral("properties.xml"), secondProperties}});
  const auto opened = UDFDocumentService::openData(bytes);
  ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
  EXPECT_EQ(opened->signatureData(), QByteArray("first signature"));
  const QMap<QString, QString> expected{{QStringLiteral("k"), QStringLiteral("v")},
                                        {QStringLiteral("city"), QStringLiteral("Ankara")}};
  EXPECT_EQ(UDFDocumentService::documentProperties(*opened), expected);
  EXPECT_EQ(opened->rawContentXMLData, kContent);
  EXPECT_FALSE(opened->wasRawXMLFallback);

  // The archive is read a second time without the document service, to check that the summaries
  // list all five entries in archive order, including the ones the document does not use.
  const auto entries = UDFZipArchive::readEntries(bytes);
  ASSERT_TRUE(entries);
  const std::vector<UDFArchiveEntrySummary> listed = opened->archiveEntries();
  ASSERT_EQ(listed.size(), 5u);
  for (qsizetype i = 0; i < entries->size(); ++i) {
    const UDFZipEntry &entry = entries->at(i);
    const UDFArchiveEntrySummary &summary = listed[static_cast<size_t>(i)];
    EXPECT_EQ(summary.name, entry.name());
    EXPECT_EQ(summary.compressedSize, entry.compressedSize());
    EXPECT_EQ(summary.uncompressedSize, entry.data().size());
    // The checksum is shown as eight upper-case hex digits with leading zeros: 0x1a2b becomes
    // 00001A2B. Without the padding a small checksum would come out shorter.
    EXPECT_EQ(summary.crc32Hex,
              QString::number(UDFZipArchive::computeCRC32(entry.data()), 16).toUpper().rightJustified(8, QLatin1Char('0')));
  }
}

// An image may name an archive entry instead of carrying its data. The test serializes an embedded
// image, swaps the data attribute for a reference and expects the bytes of the entry back.
TEST(DocumentService_openData, imagesComeFromEntriesByLowerCaseName) {
  UDFInlineImage image;
  image.base64Data = QStringLiteral("iVBORw0KGgo=");
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(FormatTestSupport::paragraphOf({UDFInlineNode::image(image)})));
  QString xml = UDFXMLSerializer::serialize(document);
  // Guards the replacement below: if the serializer wrote the attribute differently, replace would
  // change nothing and no reference would be tested.
  ASSERT_TRUE(xml.contains(QStringLiteral("imageData=\"iVBORw0KGgo=\"")));
  xml.replace(QStringLiteral("imageData=\"iVBORw0KGgo=\""), QStringLiteral("imageSource=\"IMG/Logo.PNG\""));
  const QByteArray logo("\x89PNG\r\n\x1a\n logo bytes", 20);
  const auto opened = UDFDocumentService::openData(
      archiveOf({{QStringLiteral("content.xml"), xml.toUtf8()}, {QStringLiteral("IMG/Logo.PNG"), logo}}));
  ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
  ASSERT_EQ(opened->blocks.size(), 1u);
  const UDFParagraph *paragraph = opened->blocks[0].asParagraph();
  ASSERT_TRUE(paragraph);
  ASSERT_FALSE(paragraph->inlines.empty());
  const UDFInlineImage *read = paragraph->inlines[0].asImage();
  ASSERT_TRUE(read);
  // The bytes of the entry end up as base64 in the same field that embedded data uses, so later
  // code need not know where the image came from.
  EXPECT_EQ(read->base64Data, QString::fromLatin1(logo.toBase64()));
}

// Bytes that are plain XML and not a ZIP open too, marked by wasRawXMLFallback. The byte order
// mark is accepted by the parser but stays in rawContentXMLData, which keeps the input exactly.
TEST(DocumentService_openData, bareContentXml) {
  const QByteArray withBom = QByteArray("\xEF\xBB\xBF") + kContent;
  const auto opened = UDFDocumentService::openData(withBom);
  ASSERT_TRUE(opened) << describeError(opened.error()).toStdString();
  EXPECT_TRUE(opened->wasRawXMLFallback);
  EXPECT_EQ(opened->rawContentXMLData, withBom);
  EXPECT_FALSE(opened->signatureData());
  EXPECT_TRUE(UDFDocumentService::documentProperties(*opened).isEmpty());
  ASSERT_EQ(opened->archiveEntries().size(), 1u);
  // There is no archive here, so a single summary is made up for the list. Nothing was compressed,
  // so both sizes are the length of the input, byte order mark included.
  EXPECT_EQ(opened->archiveEntries()[0], UDFArchiveEntrySummary::make(QStringLiteral("content.xml (Ham XML)"), withBom.size(),
                                                                      withBom.size(), UDFZipArchive::computeCRC32(withBom)));
  // The same bytes inside a container give the same content.
  const auto contained = UDFDocumentService::openData(archiveOf({{QStringLiteral("content.xml"), withBom}}));
  ASSERT_TRUE(contained);
  EXPECT_EQ(FormatTestSupport::contentOnly(*opened), FormatTestSupport::contentOnly(*contained));
}

// An element with a value attribute gives a pair named by key, or by name if there is no key; with
// both, key wins. Otherwise a leaf element gives its tag name and trimmed text. An element with
// children gives nothing itself, and blank text is dropped.
TEST(DocumentService_properties, keyValuePairsFromEitherForm) {
  // The later rows fix the edge cases: a repeated key keeps its last value, so a is 2; CDATA and
  // plain text join to cd; and after a syntax error the pairs completed before it are kept.
  const struct {
    const char *xml;
    QMap<QString, QString> expected;
  } cases[] = {
      {"<p><e key=\"k\" value=\"v\"/><city>Ankara</city></p>", {{"k", "v"}, {"city", "Ankara"}}},
      {"<p><e name=\"n\" value=\"1\"/></p>", {{"n", "1"}}},
      {"<p><e key=\"k\" name=\"n\" value=\"1\"/></p>", {{"k", "1"}}},
      // Without a value the element is a leaf like any other; attribute names keep their case.
      {"<p><e key=\"k\">text</e><f Key=\"K\" Value=\"V\">leaf</f></p>", {{"e", "text"}, {"f", "leaf"}}},
      {"<p><outer><inner> x </inner></outer></p>", {{"inner", "x"}}},
      {"<p><a>1</a><a>2</a><blank>  \n </blank></p>", {{"a", "2"}}},
      {"<p><a><![CDATA[c]]>d</a></p>", {{"a", "cd"}}},
      {"<p><a>kept</a><b>lost</c></p>", {{"a", "kept"}}},
      {"not xml at all", {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFDocumentService::parseSimpleKeyValueXML(c.xml), c.expected) << c.xml;
  }
}

// The system's reason follows the Turkish prefix in Turkish, whatever language the C library
// speaks.
TEST(DocumentService_openFile, readFailuresSayTheSystemsReasonInTurkish) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString big = dir.filePath(QStringLiteral("big.udf"));
  QFile(big).open(QIODevice::WriteOnly);
  // Extends the empty file to one byte over the limit without writing the content, so the test
  // needs neither the time nor, on most file systems, the space for 300 MB.
  ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), UDFLimits::kMaxDocumentFileSize + 1), 0);
  const struct {
    QString path;
    std::string expected;
  } cases[] = {
      {big, "Dosya okunamadı: dosya çok büyük (sınır 300 MB)"},
      {dir.filePath(QStringLiteral("missing.udf")), "Dosya okunamadı: Böyle bir dosya ya da klasör yok"},
      {dir.path(), "Dosya okunamadı: Bir klasör"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(outcome(UDFDocumentService::openFile(c.path)), c.expected) << c.path.toStdString();
  }
}

TEST(DocumentService_samples, openSaveAndReopen) {
  VELK_NEEDS_SAMPLES();
  const char *const samples[] = {"authority-table-image.udf",      "cover-letter.older.udf",   "cover-letter.udf",
                                 "cover-letter.v26.udf",           "fee-letter.older.udf",     "fee-letter.udf",
                                 "broken-overlapping-offsets.udf", "broken-uncovered-text.udf"};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Each sample goes through open, save, open, save and open. The two broken ones must pass as
  // well: faulty offsets or uncovered text do not stop a document from opening.
  for (const char *sample : samples) {
    const QString name = QString::fromLatin1(sample);
    const auto opened = UDFDocumentService::openFile(TestPaths::sample(name));
    ASSERT_TRUE(opened) << sample << ": " << describeError(opened.error()).toStdString();
    EXPECT_FALSE(opened->wasRawXMLFallback);
    EXPECT_FALSE(opened->signatureData());
    ASSERT_EQ(opened->archiveEntries().size(), 1u) << sample;
    EXPECT_EQ(opened->archiveEntries()[0].name, QStringLiteral("content.xml"));
    // Opening keeps the content bytes of the sample as they are. Only the save below replaces them
    // with serialized ones, so later checks compare with saved and not with the sample.
    EXPECT_EQ(opened->rawContentXMLData, FormatTestSupport::contentXMLOfSample(name)) << sample;

    const QString target = dir.filePath(name);
    const auto saved = UDFDocumentService::save(*opened, target);
    ASSERT_TRUE(saved) << sample << ": " << describeError(saved.error()).toStdString();
    ASSERT_EQ(saved->archiveEntries().size(), 1u);
    EXPECT_EQ(saved->archiveEntries()[0].uncompressedSize, saved->rawContentXMLData->size());

    const auto reopened = UDFDocumentService::openFile(target);
    ASSERT_TRUE(reopened) << sample << ": " << describeError(reopened.error()).toStdString();
    EXPECT_EQ(reopened->rawContentXMLData, saved->rawContentXMLData) << sample;
    // What save reports about the archive must match what a reader finds in the file, compressed
    // size and checksum included.
    EXPECT_EQ(reopened->archiveEntries(), saved->archiveEntries()) << sample << ": the entries as written";
    // Once written in our fixed form, a document survives further saves unchanged.
    const auto savedAgain = UDFDocumentService::save(*reopened, target);
    ASSERT_TRUE(savedAgain);
    EXPECT_EQ(savedAgain->rawContentXMLData, saved->rawContentXMLData) << sample;
    const auto reopenedAgain = UDFDocumentService::openFile(target);
    ASSERT_TRUE(reopenedAgain);
    EXPECT_EQ(FormatTestSupport::contentOnly(*reopenedAgain), FormatTestSupport::contentOnly(*reopened)) << sample;

    // Outside tools accept what we wrote.
    QByteArray output;
    EXPECT_EQ(runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), target}, &output), 0) << output.toStdString();
    EXPECT_EQ(runTool(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-t"), target},
                      &output),
              0)
        << output.toStdString();
    EXPECT_EQ(FormatTestSupport::xmllintComplaints(*saved->rawContentXMLData), QString()) << sample;
  }
}

// A save writes a new archive with content.xml as its only entry. The returned document describes
// that file and not the one passed in, so the signature, which belonged to the earlier content, is
// gone and the fallback mark is cleared.
TEST(DocumentService_save, writesOnlyContentAndReturnsTheSavedDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  UDFDocument signedDocument = smallDocument();
  signedDocument.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("signature")});
  signedDocument.wasRawXMLFallback = true;
  // Neither new nor folder exists yet; the save has to create both.
  const QString target = dir.filePath(QStringLiteral("new/folder/belge.udf"));

  const auto saved = UDFDocumentService::save(signedDocument, target);
  ASSERT_TRUE(saved) << describeError(saved.error()).toStdString();
  const QString xml = UDFXMLSerializer::serialize(signedDocument);
  EXPECT_EQ(saved->rawContentXML, xml);
  EXPECT_EQ(saved->rawContentXMLData, xml.toUtf8());
  EXPECT_FALSE(saved->signatureData());
  EXPECT_FALSE(saved->wasRawXMLFallback);
  const QByteArray file = readFile(target);
  const auto entries = UDFZipArchive::readEntries(file);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1);
  // The compressed size is taken from the written file, because it depends on the compressor; the
  // other values follow from the serialized text.
  EXPECT_EQ(saved->archiveEntries(), std::vector<UDFArchiveEntrySummary>{UDFArchiveEntrySummary::make(
                                         QStringLiteral("content.xml"), entries->at(0).compressedSize(), xml.toUtf8().size(),
                                         UDFZipArchive::computeCRC32(xml.toUtf8()))});
  EXPECT_EQ(entries->at(0).name(), QStringLiteral("content.xml"));
  EXPECT_EQ(entries->at(0).data(), xml.toUtf8());
  EXPECT_TRUE(siblingLeftovers(dir.filePath(QStringLiteral("new/folder"))).isEmpty());
}

TEST(DocumentService_save, replacingKeepsModeAndLinks) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString real = dir.filePath(QStringLiteral("real.udf"));
  // Creates an empty file; the temporary QFile closes it at the end of the statement.
  QFile(real).open(QIODevice::WriteOnly);
  // A mode that a newly created file would not normally get: with the common umask 022 it would be
  // 0644. A save that swaps in a new file without copying the mode is caught by this.
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
  const QString link = dir.filePath(QStringLiteral("link.udf"));
  ASSERT_EQ(::symlink("real.udf", QFile::encodeName(link).constData()), 0);

  // Saving goes through the link. Renaming a temporary onto the link's own path would turn the
  // link into a regular file and leave real.udf empty, so the link has to be resolved first.
  ASSERT_TRUE(UDFDocumentService::save(smallDocument(), link));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
  // The mask removes the file type bits that st_mode also carries and leaves the permissions with
  // the setuid, setgid and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  const auto reopened = UDFDocumentService::openFile(real);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->rawContentXMLData, UDFXMLSerializer::serializeToData(smallDocument()));
}

TEST(DocumentService_save, readOnlyFolderFailsAndLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The child may run under another user id and needs search permission here to reach the folder
  // below; a temporary directory is otherwise open to its owner only.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString folder = dir.filePath(QStringLiteral("ro"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString target = folder + QStringLiteral("/belge.udf");
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  // The file itself is writable for everyone, so the expected failure can only come from the
  // folder, where no temporary can be created. Falling back to writing in place would succeed and
  // destroy the old content.
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  const UDFDocument document = smallDocument();
  const std::string expected = "Dosya kaydedilemedi: Erişim izni yok";
  // Root passes every permission check: the save runs in a child as an unprivileged user.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first: after setuid has given up root, the process may no longer change its
    // group. Exit code 2 keeps a failure here apart from a wrong save result, which gives 1.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(2);
    }
    // The child reports through its exit code alone. It leaves with _exit, which runs no
    // destructors, so its copy of dir does not delete the folder the parent still checks.
    const auto saved = UDFDocumentService::save(document, target);
    ::_exit(!saved && describeError(saved.error()).toStdString() == expected ? 0 : 1);
  }
  // The parent waits for the child before it makes the folder writable again, since doing so
  // earlier could let the save succeed. The mode must be restored so that the temporary directory
  // can be removed at the end.
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  // On failure the raw wait status is printed, with the exit code in the second byte on Linux: 256
  // means the save went wrong, 512 that root could not be given up.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(readFile(target), "old");
  EXPECT_TRUE(siblingLeftovers(folder).isEmpty());
}

}
