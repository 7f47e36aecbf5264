// SPDX-License-Identifier: LicenseRef-Proprietary
// inspect, text, xml and verify on the real samples; export and convert on documents made for
// the test, including the refusal to write over the input.
#include "tests/cli/CliRunSupport.h"

#include "core/container/UDFZipArchive.h"
#include "core/format/UDFDocumentService.h"
#include "core/sign/UDFDocumentServiceSignature.h"
#include "tests/support/DataBoundForm.h"
#include "tests/support/EmptyLinesForm.h"
#include "tests/support/FeeRecordForm.h"
#include "tests/support/FieldLineForm.h"
#include "tests/support/ParagraphLineFeeds.h"
#include "tests/support/ParagraphMarksForm.h"
#include "tests/support/TestPaths.h"
#include "tests/support/UnwrittenPipe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the tool's document commands on real samples and on small files made in temporary folders,
// and checks the exit status, both streams and the files written. Many expected values come from
// outside the tool's process: the library opens the same file through open, and unzipEntry takes
// out the stored bytes. Read failures are tested as a table of bad files crossed with a table of
// commands, while the CLI_export tests share a fixture that puts a two-line document in a fresh
// folder. Tests that render or convert pass the environment made here, so the tool has to manage
// without a display.
QProcessEnvironment withoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes as well, since a value set for the test run would choose Qt's platform in
  // the tool's place.
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  return environment;
}

// The tests that loop over this list expect each sample to be unsigned, and those of inspect also
// expect format 1.8 on A4 paper; a sample that differs cannot simply be added.
const QStringList kSamples{QStringLiteral("cover-letter.udf"), QStringLiteral("cover-letter.older.udf"),
                           QStringLiteral("fee-letter.udf"), QStringLiteral("authority-table-image.udf")};

// inspect --json gives the file as an absolute path. cleanPath folds any "." and ".." parts, so
// the two can be compared as text.
QString absoluteSample(const QString &name) { return QDir::cleanPath(QFileInfo(TestPaths::sample(name)).absoluteFilePath()); }

// Records a failure and hands back an empty document instead of reading a failed result, so the
// calling test goes on and shows its own differences. ASSERT could not be used, as it needs a
// function that returns void.
UDFDocument open(const QString &path) {
  auto opened = UDFDocumentService::openFile(path);
  EXPECT_TRUE(opened.ok()) << path.toStdString();
  return opened.ok() ? *opened : UDFDocument{};
}

// Each arg call fills the lowest marker still left, so the calls must stay in the order words,
// characters, paragraphs, tables, images.
QString statsLine(const UDFDocumentStats &s) {
  return QStringLiteral("İstatistik : %1 kelime, %2 karakter, %3 paragraf, %4 tablo, %5 görsel")
      .arg(s.wordCount)
      .arg(s.characterCount)
      .arg(s.paragraphCount)
      .arg(s.tableCount)
      .arg(s.imageCount);
}

// Builds the whole output anew and compares it as a list, so an extra, missing or misplaced line
// fails as surely as a wrong value.
TEST(CLI_inspect, samplesGiveSixLabelledLines) {
  VELK_NEEDS_SAMPLES();
  for (const QString &name : kSamples) {
    SCOPED_TRACE(name.toStdString());
    const QString file = TestPaths::sample(name);
    const UDFDocument document = open(file);
    const CliRun run = runVelkudf({QStringLiteral("inspect"), file});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_TRUE(run.err.isEmpty());
    // The digest expected is that of content.xml as unpacked, not of the archive around it.
    const QByteArray sha = QCryptographicHash::hash(unzipEntry(file, QStringLiteral("content.xml")), QCryptographicHash::Sha256)
                               .toHex();
    const bool portrait = document.pageFormat.paperOrientation == UDFPaperOrientation::portrait;
    // Seven items for six lines: the last, empty one is what split finds after the final line
    // feed, so a missing line feed at the end fails as well.
    const QStringList expected{
        QStringLiteral("Dosya      : ") + name,
        QStringLiteral("UDF Sürüm  : 1.8"),
        QStringLiteral("Sayfa      : A4 (210 × 297 mm) (") + (portrait ? QStringLiteral("Dikey)") : QStringLiteral("Yatay)")),
        statsLine(document.stats()),
        QStringLiteral("E-İmza     : imzasız — ") + UDFDocumentService::verifySignature(document).detailMessage,
        QStringLiteral("SHA-256    : ") + QString::fromLatin1(sha),
        QString()};
    EXPECT_EQ(run.outText().split(QLatin1Char('\n')), expected);
  }
}

TEST(CLI_inspect, jsonHasEveryKeyAndTheArchiveAsUnzipListsIt) {
  VELK_NEEDS_SAMPLES();
  for (const QString &name : kSamples) {
    SCOPED_TRACE(name.toStdString());
    const QString file = TestPaths::sample(name);
    // The option is given both before and after the file: neither its place nor its repetition may
    // matter, and it must not be taken for the file.
    const CliRun run = runVelkudf({QStringLiteral("inspect"), QStringLiteral("--json"), file, QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    const QJsonObject output = run.json().toObject();
    QStringList keys = output.keys();
    // QJsonObject returns its keys sorted, so the list is alphabetical and says nothing about
    // their order in the output.
    EXPECT_EQ(keys, (QStringList{"contentSHA256", "entries", "file", "formatID", "isSigned", "orientation", "pageSize",
                                 "signatureStatus", "signers", "stats", "summary"}));
    EXPECT_EQ(output.value("file").toString(), absoluteSample(name));
    EXPECT_EQ(output.value("formatID").toString(), QStringLiteral("1.8"));
    EXPECT_EQ(output.value("pageSize").toString(), QStringLiteral("A4 (210 × 297 mm)"));
    // The default of true stands in for a missing or non-boolean value, so the check passes only
    // when isSigned is there and false.
    EXPECT_FALSE(output.value("isSigned").toBool(true));
    EXPECT_EQ(output.value("signatureStatus").toString(), QStringLiteral("unsigned"));
    EXPECT_EQ(output.value("signers").toArray().size(), 0);
    const UDFDocumentStats stats = open(file).stats();
    EXPECT_EQ(output.value("summary").toString(),
              name + QStringLiteral(" — %1 kelime, %2 tablo, imza: imzasız").arg(stats.wordCount).arg(stats.tableCount));
    EXPECT_EQ(output.value("stats").toObject().value("wordCount").toInteger(), stats.wordCount);
    // Seven figures are expected, though the text form shows five. Only the word count is compared
    // by value.
    EXPECT_EQ(output.value("stats").toObject().size(), 7);
    QStringList entryNames;
    for (const QJsonValue &entry : output.value("entries").toArray()) {
      entryNames.append(entry.toObject().value("name").toString());
      // A CRC-32 is 32 bits and so 8 hexadecimal digits; a shorter text would mean that leading
      // zeros were dropped.
      EXPECT_EQ(entry.toObject().value("crc32Hex").toString().size(), 8);
    }
    // Compared as lists, so the entries must also come in the order in which unzip gives them.
    EXPECT_EQ(entryNames, unzipEntries(file));
    // Pretty-printed: one member per line.
    EXPECT_GT(run.out.count('\n'), 20);
  }
}

// One page setting: the size name as the document stores it, the orientation, and the text that
// must follow the label.
struct PageCase {
  const char *mediaSizeName;
  UDFPaperOrientation orientation;
  const char *shown;
};

// A size may be stored as a number or as a name: "1" is shown as A4, "2" as A5, "4" as Legal, and
// iso-a3 as A3. B5 comes out as A4 instead of failing. Landscape changes only the word at the end;
// the measures are not swapped, so A5 stays 148 × 210 mm beside Yatay.
TEST(CLI_inspect, pageLineNamesThePaperAndOrientation) {
  QTemporaryDir dir;
  const PageCase cases[] = {
      {"1", UDFPaperOrientation::portrait, "A4 (210 × 297 mm) (Dikey)"},
      {"2", UDFPaperOrientation::landscape, "A5 (148 × 210 mm) (Yatay)"},
      {"letter", UDFPaperOrientation::portrait, "Letter (216 × 279 mm) (Dikey)"},
      {"4", UDFPaperOrientation::landscape, "Legal (216 × 356 mm) (Yatay)"},
      {"iso-a3", UDFPaperOrientation::portrait, "A3 (297 × 420 mm) (Dikey)"},
      {"B5", UDFPaperOrientation::portrait, "A4 (210 × 297 mm) (Dikey)"},
  };
  for (const PageCase &c : cases) {
    UDFDocument document = documentOfLines({QStringLiteral("Sayfa")});
    document.pageFormat.mediaSizeName = QString::fromLatin1(c.mediaSizeName);
    document.pageFormat.paperOrientation = c.orientation;
    const QString file = dir.filePath(QStringLiteral("page.udf"));
    writeContainer(document, file);
    const CliRun run = runVelkudf({QStringLiteral("inspect"), file});
    // Sections count from 0, so 2 is the third line, the one about the page.
    EXPECT_EQ(run.outText().section(QLatin1Char('\n'), 2, 2), QStringLiteral("Sayfa      : ") + QString::fromUtf8(c.shown))
        << c.mediaSizeName;
  }
}

TEST(CLI_inspect, bareContentXMLIsOneRawEntryAndFileNamesLoseControlCharacters) {
  VELK_NEEDS_SAMPLES();
  QTemporaryDir dir;
  // The name holds a terminal's title sequence, from the escape character to the bell, and then
  // U+0085, a control character that takes two bytes in UTF-8. Printed raw, it could act on the
  // terminal. Only the control characters go: the visible "]0;" stays, as the expected line shows.
  const QString file = dir.filePath(QString::fromUtf8("ham\x1b]0;başlık\x07\xc2\x85.xml"));
  writeFile(file, unzipEntry(TestPaths::sample(QStringLiteral("fee-letter.udf")), QStringLiteral("content.xml")));
  const CliRun text = runVelkudf({QStringLiteral("inspect"), file});
  ASSERT_EQ(text.exitCode, 0) << testing::PrintToString(text);
  EXPECT_EQ(text.outText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Dosya      : ham]0;başlık.xml"));
  const CliRun json = runVelkudf({QStringLiteral("inspect"), file, QStringLiteral("--json")});
  const QJsonArray entries = json.json().toObject().value("entries").toArray();
  // Guards the at(0) below, which must not be called on an empty array.
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries.at(0).toObject().value("name").toString(), QStringLiteral("content.xml (Ham XML)"));
}

// The two commands end differently: text adds one line feed after the document's text, while xml
// adds nothing, so its output can be compared byte for byte with the stored entry.
TEST(CLI_textAndXml, printTheDocumentRaw) {
  VELK_NEEDS_SAMPLES();
  for (const QString &name : kSamples) {
    SCOPED_TRACE(name.toStdString());
    const QString file = TestPaths::sample(name);
    const CliRun text = runVelkudf({QStringLiteral("text"), file});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.outText(), open(file).plainText() + QLatin1Char('\n'));
    const CliRun xml = runVelkudf({QStringLiteral("xml"), file});
    ASSERT_EQ(xml.exitCode, 0);
    EXPECT_EQ(xml.out, unzipEntry(file, QStringLiteral("content.xml")));
  }
}

// The labels of list items are part of the text a lawyer copies: text and the text export
// give them.
TEST(CLI_textAndXml, listLabelsAreText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  UDFDocument document = documentOfLines(
      {QStringLiteral("Talepler:"), QStringLiteral("Davanın kabulü"), QStringLiteral("Masrafların davalıya yükletilmesi")});
  // Starts at 1 so that the heading stays a plain paragraph. The two paragraphs after it become
  // the items, and their numbers begin at 1 and not at their place in the document.
  for (std::size_t k = 1; k < document.blocks.size(); ++k) {
    UDFParagraph &item = std::get<UDFParagraph>(document.blocks[k].value);
    item.numbered = true;
    // This number type is the one whose label is the number with a dash, "1- ".
    item.numberType = UDFNumberType::numberTre;
  }
  const QString file = dir.filePath(QStringLiteral("liste.udf"));
  writeContainer(document, file);
  const QString expected = QStringLiteral("Talepler:\n1- Davanın kabulü\n2- Masrafların davalıya yükletilmesi");
  const CliRun text = runVelkudf({QStringLiteral("text"), file});
  ASSERT_EQ(text.exitCode, 0) << testing::PrintToString(text);
  // The command adds the last line feed; the exported file further down must end without one.
  EXPECT_EQ(text.outText(), expected + QLatin1Char('\n'));
  const QString txt = dir.filePath(QStringLiteral("liste.txt"));
  const CliRun exported = runVelkudf(
      {QStringLiteral("export"), file, QStringLiteral("--to"), QStringLiteral("txt"), QStringLiteral("-o"), txt});
  ASSERT_EQ(exported.exitCode, 0) << testing::PrintToString(exported);
  QFile written(txt);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(written.readAll()), expected);
}

// A content.xml stored in windows-1254 is printed in windows-1254, as stored.
TEST(CLI_textAndXml, xmlPrintsTheStoredBytesOfAnyEncoding) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // In windows-1254 the single bytes fe and fd are ş and ı, which shows whether the declared
  // encoding was used. The letter after each escape is no hexadecimal digit, or it would be read
  // as part of the escape. The element covers the 6 characters of Başlık, and the line feed after
  // them lies outside it.
  const QByteArray stored = QByteArray("<?xml version=\"1.0\" encoding=\"windows-1254\" ?>\n<template format_id=\"1.8\">"
                                       "<content><![CDATA[Ba\xfel\xfdk\n]]></content><elements resolver=\"hvl-default\">"
                                       "<paragraph><content startOffset=\"0\" length=\"6\" /></paragraph></elements></template>");
  const QString file = dir.filePath(QStringLiteral("eski.xml"));
  writeFile(file, stored);
  const CliRun text = runVelkudf({QStringLiteral("text"), file});
  ASSERT_EQ(text.exitCode, 0) << testing::PrintToString(text);
  // The text command decodes the file and prints UTF-8, unlike xml below.
  EXPECT_EQ(text.outText(), QStringLiteral("Başlık\n"));
  const CliRun xml = runVelkudf({QStringLiteral("xml"), file});
  ASSERT_EQ(xml.exitCode, 0);
  // Compared as bytes, because comparing decoded text would hide a change of encoding.
  EXPECT_EQ(xml.out, stored);
}

// For verify, "unsigned" is an answer and not an error, so the status stays 0.
TEST(CLI_verify, unsignedSamplesReportUnsignedWithStatusZero) {
  VELK_NEEDS_SAMPLES();
  for (const QString &name : kSamples) {
    const QString file = TestPaths::sample(name);
    const CliRun run = runVelkudf({QStringLiteral("verify"), file});
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = run.outText().split(QLatin1Char('\n'));
    // Three lines and the empty rest after the last line feed. ASSERT keeps the at calls below
    // within the list.
    ASSERT_EQ(lines.size(), 4) << run.outText().toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Durum   : unsigned"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Detay   : ") + UDFDocumentService::verifySignature(open(file)).detailMessage);
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("SHA-256 : ")));
  }
}

// A file that gives a command no document, and how the error exit names it: the file's
// absolute path, then " okunamadı: " and the system's reason when it could not be read, or ": "
// and what the reader found in it. `reason` is the message's end, or its start when it ends
// in a parser's or the system's own words.
struct ReadFailure {
  const char *what;
  const char *file;
  // Starts with its own separator, a colon or a space, because it is joined straight onto the
  // path.
  const char *reason;
  // True compares the whole of standard error, false only its start. As true is the default, only
  // rows with an open ending spell it out.
  bool wholeReason = true;
};

// Every command that opens a document, with the file it opens last in its arguments (diff reads
// a good document first, sign reads the document before its key).
const QStringList kReadingCommands[] = {
    {QStringLiteral("inspect")},
    {QStringLiteral("inspect"), QStringLiteral("--json")},
    {QStringLiteral("verify")},
    {QStringLiteral("text")},
    {QStringLiteral("xml")},
    {QStringLiteral("export"), QStringLiteral("--to"), QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("cikti.txt")},
    {QStringLiteral("export"), QStringLiteral("--to"), QStringLiteral("udf"), QStringLiteral("-o"), QStringLiteral("cikti.udf")},
    {QStringLiteral("kvkk")},
    {QStringLiteral("kvkk"), QStringLiteral("--redact"), QStringLiteral("-o"), QStringLiteral("anonim.udf")},
    {QStringLiteral("sign"), QStringLiteral("--p12"), QStringLiteral("yok.p12"), QStringLiteral("--pass-env"),
     QStringLiteral("VELKUDF_TEST_READ_PASS"), QStringLiteral("-o"), QStringLiteral("imzali.udf")},
    {QStringLiteral("diff"), QStringLiteral("iyi.udf")},
};

// Crosses 10 bad files with 11 commands, 110 runs in all. A new kind of bad file needs one row and
// a new reading command one entry in kReadingCommands, and each is then tested against all of the
// others.
TEST(CLI_readFailures, nameTheFileInEveryCommandWithTheirReason) {
  VELK_NEEDS_SAMPLES();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray sample = TestPaths::readFile(TestPaths::sample(QStringLiteral("cover-letter.udf")));
  writeFile(dir.filePath(QStringLiteral("iyi.udf")), sample);
  writeFile(dir.filePath(QStringLiteral("bos.udf")), QByteArray());
  // A ZIP keeps its central directory at the end, so the first half still begins like an archive
  // but has lost the list of its entries.
  writeFile(dir.filePath(QStringLiteral("yarim.udf")), sample.left(sample.size() / 2));
  // A well-formed archive with a workbook's entry and no content.xml, so the message can say what
  // kind of file it is.
  writeFile(dir.filePath(QStringLiteral("tablo.udf")),
            *UDFZipArchive::createArchive(
                {{QStringLiteral("[Content_Types].xml"), "<Types/>"}, {QStringLiteral("xl/workbook.xml"), "<workbook/>"}}));
  // Here the archive is whole and the XML inside it is not: neither element is closed.
  writeFile(dir.filePath(QStringLiteral("bozuk.udf")),
            *UDFZipArchive::createArchive({{QStringLiteral("content.xml"), "<template><content>"}}));
  // The 4-byte signature and 18 zero bytes make up the 22-byte end record of a ZIP without
  // entries. The archive is valid, so the error has to be about content.xml and not about a broken
  // ZIP.
  writeFile(dir.filePath(QStringLiteral("icsiz.udf")), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
  writeFile(dir.filePath(QStringLiteral("metin.udf")), QByteArray("bu bir belge değil"));
  // Past the size limit without taking the disk: a sparse file.
  QFile large(dir.filePath(QStringLiteral("buyuk.udf")));
  // 301 MB is just above the limit of 300 MB that the message names. resize sets the length
  // without writing any data.
  ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(301 * 1024 * 1024));
  large.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("klasor.udf")));
  // Opening a named pipe for reading normally waits until someone opens it for writing, so a tool
  // that did not look at the file's type first would hang here.
  const UnwrittenPipe pipe(dir.filePath(QStringLiteral("boru.udf")));
  const ReadFailure failures[] = {
      {"missing", "yok.udf", " okunamadı: Böyle bir dosya ya da klasör yok"},
      {"empty", "bos.udf", ": Bu dosya bir UDF belgesi değil: dosya boş."},
      {"truncated", "yarim.udf", ": Geçersiz ZIP/UDF arşivi: ", false},
      {"a workbook, not a UDF", "tablo.udf",
       ": Bu dosya bir UDF belgesi değil, başka türden bir ZIP arşivi: bir Excel çalışma kitabı (.xlsx). İçinde "
       "'content.xml' yok."},
      {"broken XML", "bozuk.udf", ": content.xml ayrıştırılamadı: ", false},
      {"a ZIP without content.xml", "icsiz.udf", ": UDF arşivi içerisinde 'content.xml' bulunamadı."},
      {"neither ZIP nor XML", "metin.udf", ": content.xml ayrıştırılamadı: ", false},
      {"too large", "buyuk.udf", " okunamadı: dosya çok büyük (sınır 300 MB)"},
      {"a folder", "klasor.udf", " okunamadı: ", false},
      {"a named pipe no one writes to", "boru.udf", " okunamadı: Normal bir dosya değil"},
  };
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Takes sign past its password check and on to the document. Its key, yok.p12, does not exist,
  // so if the key were read first the error would name the wrong file.
  environment.insert(QStringLiteral("VELKUDF_TEST_READ_PASS"), QStringLiteral("parola"));
  for (const ReadFailure &failure : failures) {
    const QString expected = QStringLiteral("Hata: ") + dir.filePath(QString::fromUtf8(failure.file)) +
                             QString::fromUtf8(failure.reason);
    for (const QStringList &command : kReadingCommands) {
      QStringList arguments = command;
      // The bad file goes in right after the command word, before the options. For diff that place
      // belongs to iyi.udf, so it goes in at index 2 as the second document.
      arguments.insert(command.first() == QLatin1String("diff") ? 2 : 1, QString::fromUtf8(failure.file));
      SCOPED_TRACE(std::string(failure.what) + ": " + arguments.join(u' ').toStdString());
      // The tool runs inside the temporary folder and is given bare names, yet the message must
      // show the absolute path.
      const CliRun run = runVelkudf(arguments, dir.path(), environment);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_TRUE(run.out.isEmpty()) << run.outText().toStdString();
      if (failure.wholeReason) {
        EXPECT_EQ(run.errText(), expected + QLatin1Char('\n'));
      } else {
        EXPECT_TRUE(run.errText().startsWith(expected)) << run.errText().toStdString();
        // Even where the ending is left open, the message must be one line: a parser's words may
        // not spread over several.
        EXPECT_EQ(run.err.count('\n'), 1) << run.errText().toStdString();
      }
    }
  }
  // Checked once after all the runs: the patterns cover the names that the writing commands above
  // were given, so a single file left by any failed run is found.
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("cikti.*"), QStringLiteral("anonim.udf"), QStringLiteral("imzali.udf")}),
            QStringList());
}

// An option's value is the first positional: "export --to docx a.udf" reads "docx", and says so.
TEST(CLI_readFailures, anOptionValueTakenForTheInputIsNamed) {
  QTemporaryDir dir;
  // Neither docx nor a.udf exists in the folder, so the name in the error shows which of the two
  // words was taken for the input.
  const CliRun run = runVelkudf(
      {QStringLiteral("export"), QStringLiteral("--to"), QStringLiteral("docx"), QStringLiteral("a.udf")}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errText(), QStringLiteral("Hata: ") + dir.filePath(QStringLiteral("docx")) +
                               QStringLiteral(" okunamadı: Böyle bir dosya ya da klasör yok\n"));
}

// A fresh container of a data-bound form carries what the reader passed over, as the file
// wrote it: the form's <data> block, its <webID> and its <tabLength>.
TEST(CLI_exportUdf, aDataBoundFormKeepsTheElementsTheReaderPassesOver) {
  QTemporaryDir dir;
  const QString written = dir.filePath(QStringLiteral("temiz.udf"));
  const CliRun run = runVelkudf({QStringLiteral("export"), DataBoundForm::path(), QStringLiteral("--to"), QStringLiteral("udf"),
                                 QStringLiteral("-o"), written});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  ASSERT_TRUE(unzipAccepts(written));
  EXPECT_EQ(unzipEntries(written), QStringList{QStringLiteral("content.xml")});
  const QByteArray content = unzipEntry(written, QStringLiteral("content.xml"));
  for (const QByteArray &element : DataBoundForm::keptElements()) {
    // A count of exactly 1 catches both an element that was lost and one that was written twice.
    EXPECT_EQ(content.count(element), 1) << element.toStdString();
  }
}

// A fresh container gives back what the file had, with nothing to warn about: a form that
// declares a document type keeps its <data> block as the reader read it (entities expanded), and
// a record's paragraph ends keep the fonts the file gave them.
TEST(CLI_exportUdf, keepsAFormsDataAndItsParagraphEnds) {
  QTemporaryDir dir;
  const struct {
    const char *name;
    QByteArray contentXML;
    // Each case brings its own check, because what has to survive differs: one block, the list of
    // paragraph ends, or the entire content.xml.
    std::function<void(const QByteArray &written)> check;
  } cases[] = {
      {"a form that declares a document type", DataBoundForm::sourceXMLWithDocumentType(),
       [](const QByteArray &written) {
         EXPECT_EQ(written.count(DataBoundForm::dataAsReadWithDocumentType()), 1) << written.toStdString();
       }},
      {"a record's empty lines", EmptyLinesForm::contentXML(),
       [](const QByteArray &written) {
         EXPECT_EQ(EmptyLinesForm::paragraphEnds(written), EmptyLinesForm::paragraphEnds(EmptyLinesForm::contentXML()))
             << written.toStdString();
       }},
      // The pool, its offsets and the elements as the file had them: no line feed after the
      // field that covers its line's.
      {"a heading's line of only a field over its line feed", FieldLineForm::contentXML(),
       [](const QByteArray &written) { EXPECT_EQ(written.toStdString(), FieldLineForm::contentXML().toStdString()); }},
      // Likewise for a run over two line feeds, a field before a line feed under no element and a
      // mark folded into its run.
      {"paragraph marks where court files put them", ParagraphMarksForm::contentXML(),
       [](const QByteArray &written) { EXPECT_EQ(written.toStdString(), ParagraphMarksForm::contentXML().toStdString()); }},
      // A last line that ends in a field with no line feed keeps having none.
      {"a fee record whose last line ends in a field", FeeRecordForm::contentXML(),
       [](const QByteArray &written) { EXPECT_EQ(written.toStdString(), FeeRecordForm::contentXML().toStdString()); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString input = dir.filePath(QStringLiteral("girdi.udf"));
    const QString output = dir.filePath(QStringLiteral("temiz.udf"));
    // Both file names are used again by the next case, so the input is removed to let zipContainer
    // start without an old archive.
    QFile::remove(input);
    zipContainer(input, c.contentXML, {});
    const CliRun run = runVelkudf(
        {QStringLiteral("export"), input, QStringLiteral("--to"), QStringLiteral("udf"), QStringLiteral("-o"), output});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_TRUE(run.err.isEmpty()) << run.errText().toStdString();
    ASSERT_TRUE(unzipAccepts(output));
    c.check(unzipEntry(output, QStringLiteral("content.xml")));
    // An empty text means that no fault was found. This holds for each case in addition to its own
    // check.
    EXPECT_EQ(ParagraphLineFeeds::faultsInFile(output), "");
  }
}

// Gives each test a fresh folder as the tool's working directory, with the same document under two
// names: report.udf, and report, which has no extension to replace when an output name is derived
// from it.
class CLI_export : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works in a folder that
    // was not created.
    ASSERT_TRUE(dir.isValid());
    writeContainer(documentOfLines(kLines), path(QStringLiteral("report.udf")));
    writeContainer(documentOfLines(kLines), path(QStringLiteral("report")));
  }
  // The tool prints clean absolute paths and the tests compare them as text, so this must give the
  // same spelling.
  QString path(const QString &name) const { return QDir::cleanPath(dir.path() + QLatin1Char('/') + name); }
  // Passes no environment. Tests that must run without a display call runVelkudf themselves.
  CliRun run(const QStringList &arguments) const { return runVelkudf(arguments, dir.path()); }

  // Serves as both the input and the expected text after a round trip. The letters ı and İ are not
  // in Latin-1, so a wrong encoding on the way shows up.
  const QStringList kLines{QStringLiteral("Birinci satır"), QStringLiteral("İkinci satır")};
  QTemporaryDir dir;
};

struct ExportCase {
  QStringList arguments;
  const char *written;
};

// The rows fix these rules: -o beats --output wherever it stands, and the first -o beats a later
// one. An -o that ends the line has no value and is passed over, which leaves --output or the
// default name. The word after -o is taken as it is, so "-o --json" writes a file called --json.
// The default name is the input's with the format's extension: report.udf and report both give
// report.txt.
TEST_F(CLI_export, exportChoosesTheOutputByTheOptionRules) {
  const ExportCase cases[] = {
      {{"export", "report.udf", "--to", "txt"}, "report.txt"},
      {{"export", "report", "--to", "TXT"}, "report.txt"},
      {{"export", "report.udf", "--to", "txt", "-o", "a.txt", "-o", "b.txt"}, "a.txt"},
      {{"export", "report.udf", "--to", "txt", "--output", "b.txt", "-o", "a.txt"}, "a.txt"},
      {{"export", "report.udf", "--to", "txt", "--output", "b.txt"}, "b.txt"},
      {{"export", "report.udf", "--to", "txt", "--output", "b.txt", "-o"}, "b.txt"},
      {{"export", "report.udf", "--to", "txt", "-o"}, "report.txt"},
      {{"export", "report.udf", "--to", "txt", "-o", "--json"}, "--json"},
      {{"export", "report.udf", "--to", "udf", "-o", "copy.udf"}, "copy.udf"},
  };
  for (const ExportCase &c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const QString written = path(QString::fromUtf8(c.written));
    // Several rows write the same name, so a file left by an earlier row could otherwise pass for
    // this row's output.
    QFile::remove(written);
    const CliRun result = run(c.arguments);
    ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
    const QByteArray bytes = TestPaths::readFile(written);
    ASSERT_FALSE(bytes.isEmpty());
    // The size reported is compared with the bytes actually on the disk, not with a fixed number.
    EXPECT_EQ(result.outText(), QStringLiteral("Dışa aktarıldı: %1 (%2 bayt)\n").arg(written).arg(bytes.size()));
    if (written.endsWith(QStringLiteral(".udf"))) {
      EXPECT_TRUE(unzipAccepts(written));
      EXPECT_EQ(open(written).plainText(), kLines.join(QLatin1Char('\n')));
    } else {
      EXPECT_EQ(bytes, kLines.join(QLatin1Char('\n')).toUtf8()) << "plain UTF-8, no byte-order mark";
    }
  }
}

TEST_F(CLI_export, exportWriteFailureLeavesNoFile) {
  // Hidden entries are listed too, so that a temporary file left behind in the folder is noticed.
  const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  // report.udf is a file, so a path that uses it as a folder cannot be created, whatever rights
  // the test runs with.
  const CliRun result = run({"export", "report.udf", "--to", "txt", "-o", "report.udf/klasor/x.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.out.isEmpty());
  EXPECT_TRUE(result.errText().startsWith(QStringLiteral("Hata: ")));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// Writing the output over the input would destroy it (its signature and every other entry):
// the tool refuses and asks for -o, whichever way the output names the input.
TEST_F(CLI_export, outputThatIsTheInputIsRefused) {
  // On Unix this makes a symbolic link, so the two names differ while the file is one. Comparing
  // paths as text would not notice it.
  ASSERT_TRUE(QFile::link(path(QStringLiteral("report.udf")), path(QStringLiteral("link.udf"))));
  writeFile(path(QStringLiteral("letter.txt")), "Sayın ilgili");
  const QByteArray before = TestPaths::readFile(path(QStringLiteral("report.udf")));
  // The rows "export report.udf --to udf" and "convert report.udf" give no -o: there the default
  // output name is the input itself. The others reach the input by a relative path, an absolute
  // path or the link, which is once the output and once the input.
  const QList<QStringList> cases{
      {"export", "report.udf", "--to", "udf"},
      {"export", "report.udf", "--to", "UDF", "-o", "./report.udf"},
      {"export", "report.udf", "--to", "udf", "-o", path(QStringLiteral("report.udf"))},
      {"export", "report.udf", "--to", "udf", "--output", "link.udf"},
      {"export", "link.udf", "--to", "txt", "-o", "report.udf"},
      {"convert", "report.udf"},
      {"convert", "letter.txt", "-o", "letter.txt"},
  };
  for (const QStringList &arguments : cases) {
    const CliRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.errText().startsWith(QStringLiteral("Hata: "))) << result.errText().toStdString();
    EXPECT_TRUE(result.errText().contains(QStringLiteral("-o"))) << result.errText().toStdString();
    EXPECT_EQ(result.err.count('\n'), 1);
  }
  // Compares the contents after all the refusals, so a file emptied by any run is found even if
  // that run's message was right.
  EXPECT_EQ(TestPaths::readFile(path(QStringLiteral("report.udf"))), before);
  EXPECT_EQ(TestPaths::readFile(path(QStringLiteral("letter.txt"))), QByteArray("Sayın ilgili"));
}

// export takes htm as another word for html and still writes report.html; batch-export refuses the
// same word. The page's title is expected to be the input's name without its extension.
TEST_F(CLI_export, exportToHtmWritesAnHtmlPage) {
  const CliRun result = run({"export", "report.udf", "--to", "htm"});
  ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
  const QString html = QString::fromUtf8(TestPaths::readFile(path(QStringLiteral("report.html"))));
  EXPECT_TRUE(html.contains(QStringLiteral("<html"), Qt::CaseInsensitive));
  EXPECT_TRUE(html.contains(QStringLiteral("İkinci satır")));
  EXPECT_TRUE(html.contains(QStringLiteral("<title>report</title>")));
}

// The long word markdown is accepted too, and the default file still ends in .md.
TEST_F(CLI_export, exportToMarkdownWritesTheBody) {
  const CliRun result = run({"export", "report.udf", "--to", "markdown"});
  ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
  const QString markdown = QString::fromUtf8(TestPaths::readFile(path(QStringLiteral("report.md"))));
  EXPECT_TRUE(markdown.contains(QStringLiteral("İkinci satır"))) << markdown.toStdString();
}

// PDF is the default format; with no display the tool renders off-screen (and, as root, with
// the web engine's sandbox off), on the document's paper, with its text.
TEST_F(CLI_export, pdfIsTheDefaultAndRendersWithoutADisplay) {
  UDFDocument landscape = documentOfLines(kLines);
  landscape.pageFormat.mediaSizeName = QStringLiteral("2");
  landscape.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  writeContainer(landscape, path(QStringLiteral("yatay.udf")));
  const struct {
    QStringList arguments;
    const char *written;
    // In points, 72 to the inch. A4 is 210 × 297 mm, and 210 / 25.4 × 72 gives 595.28. Size "2" is
    // A5, 148 × 210 mm; landscape puts the long side across, so its width is 595.28 and its height
    // 148 / 25.4 × 72 = 419.53.
    QSizeF size;
  } cases[] = {
      {{"export", "report.udf"}, "report.pdf", QSizeF(595.28, 841.89)},
      {{"export", "yatay.udf", "--to", "PDF", "-o", "cikti.pdf"}, "cikti.pdf", QSizeF(595.28, 419.53)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.written);
    const CliRun result = runVelkudf(c.arguments, dir.path(), withoutDisplay());
    ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
    const QString written = path(QString::fromLatin1(c.written));
    EXPECT_EQ(result.outText(), QStringLiteral("Dışa aktarıldı: %1 (%2 bayt)\n").arg(written).arg(QFileInfo(written).size()));
    EXPECT_TRUE(result.err.isEmpty()) << result.errText().toStdString();
    const QList<QSizeF> sizes = pdfPageSizes(written);
    // Two short lines must fit on one page. ASSERT also guards the reads of sizes[0] below.
    ASSERT_EQ(sizes.size(), 1);
    // A tolerance of one point allows for rounding of the paper size.
    EXPECT_NEAR(sizes[0].width(), c.size.width(), 1.0);
    EXPECT_NEAR(sizes[0].height(), c.size.height(), 1.0);
    const QString text = pdfText(written);
    EXPECT_TRUE(text.contains(QStringLiteral("Birinci satır\nİkinci satır"))) << text.toStdString();
  }
}

// RTF export lays the page out with Qt Gui: it must come up off-screen with no display, and
// what it writes reads back as the same lines.
TEST_F(CLI_export, rtfExportWithoutADisplayReadsBackThroughConvert) {
  const CliRun exported = runVelkudf({"export", "report.udf", "--to", "RTF"}, dir.path(), withoutDisplay());
  ASSERT_EQ(exported.exitCode, 0) << testing::PrintToString(exported);
  const QByteArray rtf = TestPaths::readFile(path(QStringLiteral("report.rtf")));
  EXPECT_EQ(exported.outText(),
            QStringLiteral("Dışa aktarıldı: %1 (%2 bayt)\n").arg(path(QStringLiteral("report.rtf"))).arg(rtf.size()));
  EXPECT_TRUE(exported.err.isEmpty());
  EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
  // An RTF file is a single group, so a missing last brace would mean that the output was cut
  // short. White space after the brace is allowed.
  EXPECT_TRUE(rtf.trimmed().endsWith('}'));

  const CliRun converted = runVelkudf({"convert", "report.rtf", "-o", "back.udf"}, dir.path(), withoutDisplay());
  ASSERT_EQ(converted.exitCode, 0) << testing::PrintToString(converted);
  EXPECT_TRUE(unzipAccepts(path(QStringLiteral("back.udf"))));
  // Blank lines at either end are left out of the comparison; the two lines and the break between
  // them must be exact.
  EXPECT_EQ(open(path(QStringLiteral("back.udf"))).plainText().trimmed(), kLines.join(QLatin1Char('\n')));
}

// The bytes go to the disk as they are, so each case can use its own encoding and line ends.
struct ConvertCase {
  const char *input;
  QByteArray bytes;
};

// Every importable kind, chosen by the extension in any case, with the default output next to
// the input; the written container passes unzip and opens with the lines it was given.
TEST_F(CLI_export, convertImportsByExtensionWithoutADisplay) {
  const QByteArray html = "<html><head><title>Mektup</title></head><body><p>Birinci satır</p>"
                          "<p>İkinci <b>satır</b></p></body></html>";
  const ConvertCase cases[] = {
      {"mektup.txt", "Birinci satır\r\nİkinci satır"},
      {"mektup-md.MD", "Birinci satır\nİkinci satır"},
      {"mektup-html.html", html},
      {"mektup-htm.HTM", html},
      {"mektup-rtf.rtf", "{\\rtf1\\ansi\\ansicpg1254 Birinci sat\\'fdr\\par \\u304?kinci {\\b sat\\'fdr}\\par}"},
  };
  for (const ConvertCase &c : cases) {
    SCOPED_TRACE(c.input);
    writeFile(path(QString::fromLatin1(c.input)), c.bytes);
    const CliRun run = runVelkudf({"convert", c.input}, dir.path(), withoutDisplay());
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    // Cuts at the first dot, so mektup-md.MD is expected to give mektup-md.udf.
    const QString written = path(QString::fromLatin1(c.input).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".udf"));
    EXPECT_EQ(run.outText(), QStringLiteral("UDF oluşturuldu: ") + written + QLatin1Char('\n'));
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_TRUE(unzipAccepts(written));
    EXPECT_EQ(unzipEntries(written), QStringList{QStringLiteral("content.xml")});
    EXPECT_EQ(open(written).plainText().trimmed(), kLines.join(QLatin1Char('\n')));
  }
}

// What an import left out is said on standard error, one "Uyarı: " line for each kind; the
// confirmation, the written file and the exit status are those of a clean import.
TEST_F(CLI_export, convertWarnsOnStandardErrorAndStillSucceeds) {
  const QString docx = TestPaths::sourceDir() + QStringLiteral("/tests/fixtures/docx/libreoffice-dropped.docx");
  // One image carries its data in the page but cannot be brought over, the other is given by its
  // address alone; each leads to its own warning. The table checks that text after them still
  // arrives.
  writeFile(path(QStringLiteral("resimli.html")), "<p>Birinci satır <img src=\"data:image/png;base64,iVBORw0KGgo=\">"
                                                  "<img src=\"http://127.0.0.1:9/resim.png\"></p>"
                                                  "<table><tr><td>İkinci satır</td></tr></table>");
  // Cut off in its second paragraph, with a footer whose page number, in Roman numerals, stands
  // above a line.
  writeFile(path(QStringLiteral("yarim.rtf")),
            R"({\rtf1\ansi{\footer\pard\qc{\field{\*\fldinst PAGE \\* ROMAN}{\fldrslt I}}\par\pard Gizlidir\par})"
            R"(Birinci sat\u305?r\par{\b \u304?kinci)");
  const struct {
    QStringList arguments;
    const char *written;
    // The whole of standard error, so the order of the warnings counts and a further one fails the
    // test.
    QString warnings;
  } cases[] = {
      {{"convert", "resimli.html"},
       "resimli.udf",
       QStringLiteral("Uyarı: Bazı görseller aktarılamadı.\n"
                      "Uyarı: Yalnızca adresiyle verilen görseller (internetteki ya da başka dosyalardaki) aktarılamadı.\n")},
      {{"convert", docx, "-o", "dipnotlu.udf"},
       "dipnotlu.udf",
       QStringLiteral("Uyarı: Dipnotlar ve son notlar aktarılamadı.\n"
                      "Uyarı: Açıklamalar aktarılamadı.\n"
                      "Uyarı: Dikey birleştirilmiş tablo hücreleri ayrı hücreler olarak aktarıldı.\n")},
      {{"convert", "yarim.rtf"},
       "yarim.udf",
       QStringLiteral("Uyarı: Dosya, açılan grupları kapanmadan bitiyor; belgenin sonu eksik olabilir.\n"
                      "Uyarı: Alt bilgide sayfa numarasının altındaki satırlar numaranın üstüne alındı.\n"
                      "Uyarı: Roma rakamı, harf ya da yazıyla verilen sayfa numaraları 1, 2, 3 biçiminde "
                      "gösteriliyor.\n")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.written);
    const CliRun run = runVelkudf(c.arguments, dir.path(), withoutDisplay());
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    const QString written = path(QString::fromLatin1(c.written));
    EXPECT_EQ(run.outText(), QStringLiteral("UDF oluşturuldu: ") + written + QLatin1Char('\n'));
    EXPECT_EQ(run.errText(), c.warnings);
    EXPECT_TRUE(unzipAccepts(written));
    EXPECT_FALSE(open(written).plainText().isEmpty());
  }
  EXPECT_TRUE(open(path(QStringLiteral("resimli.udf"))).plainText().contains(QStringLiteral("İkinci satır")));
  // İkinci is the paragraph in which the file breaks off, kept as far as it goes. Gizlidir is the
  // footer's line, which the plain text gives after the body; the page number does not appear in
  // it.
  EXPECT_EQ(open(path(QStringLiteral("yarim.udf"))).plainText(), QStringLiteral("Birinci satır\nİkinci\nGizlidir"));
}

TEST_F(CLI_export, convertFailuresSayWhyAndWriteNothing) {
  // Both files begin like a ZIP, but notlar.odt has to be refused for its extension and bozuk.docx
  // for its contents: it has an entry's signature and nothing after it.
  writeFile(path(QStringLiteral("notlar.odt")), "PK");
  writeFile(path(QStringLiteral("bozuk.docx")), "PK\x03\x04");
  const struct {
    QStringList arguments;
    // Compared with the start of standard error, because what is wrong inside the broken .docx is
    // told in words left open here.
    QString error;
  } cases[] = {
      {{"convert", "notlar.odt"},
       QStringLiteral("Hata: ") + path(QStringLiteral("notlar.odt")) +
           QStringLiteral(": Desteklenmeyen kaynak dosya biçimi: .odt\n")},
      {{"convert", "yok.txt", "-o", "yok.udf"},
       QStringLiteral("Hata: ") + path(QStringLiteral("yok.txt")) +
           QStringLiteral(" okunamadı: Böyle bir dosya ya da klasör yok\n")},
      {{"convert", "bozuk.docx", "-o", "bozuk.udf"},
       QStringLiteral("Hata: ") + path(QStringLiteral("bozuk.docx")) + QStringLiteral(": ")},
      {{"convert", "report.udf", "-o", "report.udf"}, QStringLiteral("Hata: ")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CliRun run = runVelkudf(c.arguments, dir.path());
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.errText().startsWith(c.error)) << run.errText().toStdString();
    EXPECT_EQ(run.err.count('\n'), 1);
  }
  // Looks for the output each of these cases would have written. notlar.udf is the default name,
  // as that case gives no -o.
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bozuk.udf"))));
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("notlar.udf"))));
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("yok.udf"))));
}

// LibreOffice reads the RTF of a real sample and finds its text (opt-in: it is slow).
TEST(CLI_exportRtf, libreOfficeReadsTheSampleText) {
  VELK_NEEDS_SAMPLES();
  if (qEnvironmentVariable("VELKUDF_LIBREOFFICE_TESTS") != QLatin1String("1")) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  QTemporaryDir dir;
  const QString sample = TestPaths::sample(QStringLiteral("fee-letter.udf"));
  const CliRun run = runVelkudf({"export", sample, "--to", "rtf", "-o", dir.filePath(QStringLiteral("fee.rtf"))});
  ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
  // The profile inside the temporary folder keeps this run apart from the user's own LibreOffice;
  // with a shared profile, an instance already running could take over the request.
  const CliRun office = runTool(QStringLiteral("soffice"),
                                {"--headless", "-env:UserInstallation=file://" + dir.filePath(QStringLiteral("profile")),
                                 "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.path(),
                                 dir.filePath(QStringLiteral("fee.rtf"))});
  ASSERT_EQ(office.exitCode, 0) << testing::PrintToString(office);
  // LibreOffice names its output after the input, so fee.rtf becomes fee.txt, in UTF-8 as the
  // filter options ask.
  const QString text = QString::fromUtf8(TestPaths::readFile(dir.filePath(QStringLiteral("fee.txt"))));
  // Compared word by word because LibreOffice sets line breaks and spaces in its own way. The
  // order of the words and how often each occurs are not checked.
  const QStringList words = open(sample).plainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  // Without a single word the loop below would pass without having checked anything.
  ASSERT_FALSE(words.isEmpty());
  for (const QString &word : words) {
    EXPECT_TRUE(text.contains(word)) << word.toStdString();
  }
}

}
