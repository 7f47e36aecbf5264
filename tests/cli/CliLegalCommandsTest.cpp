// SPDX-License-Identifier: LicenseRef-Proprietary
// diff, kvkk and scan-to-udf end to end: the real samples, documents with personal data made
// for the test, and a scanned page.
#include "tests/cli/CliRunSupport.h"

#include "core/format/UDFDocumentService.h"
#include "tests/support/DataBoundForm.h"
#include "tests/support/ParagraphLineFeeds.h"
#include "tests/support/TestPaths.h"
#include "tests/support/UnwrittenPipe.h"

#include "core/analysis/UDFDiffEngine.h"
#include "core/analysis/UDFKVKKAnonymizer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks what the tool prints, writes and returns. Where a diff report or a list of KVKK findings
// is expected, the test calls the same engine in its own process and holds the tool's output to
// that answer; other expectations are fixed texts, counts and picture sizes. Documents the tool
// writes are read back through openDocument, or as raw XML where the exact bytes matter. The kvkk
// tests share a fixture that builds its input files afresh for each test, and the scan tests share
// a PDF assembled in memory.
UDFDocument openDocument(const QString &path) {
  auto opened = UDFDocumentService::openFile(path);
  // EXPECT and not ASSERT, because gtest's fatal assertions only compile in functions that return
  // void. A file that does not open marks the test as failed, and the caller goes on with an empty
  // document.
  EXPECT_TRUE(opened.ok()) << path.toStdString();
  return opened.ok() ? *opened : UDFDocument{};
}

// The first picture of the body's paragraphs.
const UDFInlineImage *firstImageOf(const UDFDocument &document) {
  for (const UDFBlock &block : document.blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      for (const UDFInlineNode &node : paragraph->inlines) {
        if (const UDFInlineImage *image = node.asImage()) {
          return image;
        }
      }
    }
  }
  return nullptr;
}

TEST(CLI_diff, samplePairsPrintTheReportSummaryAndIgnoreAThirdPath) {
  VELK_NEEDS_SAMPLES();
  // The last pair compares a file with itself, which is the case that must report no change at
  // all.
  const QStringList pairs[] = {
      {QStringLiteral("cover-letter.older.udf"), QStringLiteral("cover-letter.udf")},
      {QStringLiteral("fee-letter.older.udf"), QStringLiteral("fee-letter.udf")},
      {QStringLiteral("cover-letter.udf"), QStringLiteral("cover-letter.udf")},
  };
  for (const QStringList &pair : pairs) {
    const QString older = TestPaths::sample(pair.at(0));
    const QString newer = TestPaths::sample(pair.at(1));
    // The titles handed to the engine are bare file names while the tool gets full paths below, so
    // the outputs agree only if the tool titles its report by file name.
    const UDFDiffReport report = UDFDiffEngine::compare(openDocument(older), pair.at(0), openDocument(newer), pair.at(1));
    // The fourth argument names a file this test never creates; the run still has to succeed with
    // the report of the first two.
    const CliRun run = runVelkudf({QStringLiteral("diff"), older, newer, QStringLiteral("ignored.udf")});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_EQ(run.outText(), report.markdownSummary() + QLatin1Char('\n'));

    const CliRun json = runVelkudf({QStringLiteral("diff"), QStringLiteral("--json"), older, newer});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonObject object = json.json().toObject();
    EXPECT_EQ(object.value("leftTitle").toString(), pair.at(0));
    EXPECT_EQ(object.value("rightTitle").toString(), pair.at(1));
    // The default of -1 keeps a missing or non-numeric key from passing as a count of 0, which is
    // the right answer for the identical pair.
    EXPECT_EQ(object.value("addedCount").toInt(-1), report.addedCount);
    EXPECT_EQ(object.value("removedCount").toInt(-1), report.removedCount);
    EXPECT_EQ(object.value("lines").toArray().size(), static_cast<qsizetype>(report.lines.size()));
    // The checks above only show that tool and engine agree; this one pins the engine's own
    // answer, since both could be wrong in the same way.
    if (pair.at(0) == pair.at(1)) {
      EXPECT_EQ(report.addedCount + report.removedCount, 0);
    }
  }
}

TEST(CLI_diff, theOlderDocumentIsReadFirst) {
  VELK_NEEDS_SAMPLES();
  QTemporaryDir dir;
  // These 22 bytes are the end record of a ZIP archive with no entries: the signature and 18 zero
  // bytes. The file is thus a valid but empty archive, and the error is about the absent
  // content.xml rather than about a broken archive.
  writeFile(dir.filePath(QStringLiteral("bad.udf")), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
  // Both inputs are unusable in different ways, so the message tells which one was opened first:
  // only the missing older file may be named.
  const CliRun bothBad = runVelkudf(
      {QStringLiteral("diff"), dir.filePath(QStringLiteral("yok.udf")), dir.filePath(QStringLiteral("bad.udf"))});
  EXPECT_EQ(bothBad.exitCode, 1);
  EXPECT_EQ(bothBad.errText(), QStringLiteral("Hata: ") + dir.filePath(QStringLiteral("yok.udf")) +
                                   QStringLiteral(" okunamadı: Böyle bir dosya ya da klasör yok\n"));
  // With a good older document the run gets as far as the newer one, and nothing of a report may
  // have been printed by then.
  const CliRun newBad = runVelkudf(
      {QStringLiteral("diff"), TestPaths::sample(QStringLiteral("fee-letter.udf")), dir.filePath(QStringLiteral("bad.udf"))});
  EXPECT_EQ(newBad.exitCode, 1);
  EXPECT_EQ(newBad.errText(), QStringLiteral("Hata: ") + dir.filePath(QStringLiteral("bad.udf")) +
                                  QStringLiteral(": UDF arşivi içerisinde 'content.xml' bulunamadı.\n"));
  EXPECT_TRUE(newBad.out.isEmpty());
}

// The summary is read on a terminal: the file names in it lose control characters, while the
// JSON keeps them for programs.
TEST(CLI_diff, fileNamesLoseControlCharactersInTheSummaryOnly) {
  QTemporaryDir dir;
  // The name carries ESC followed by [2J, which clears a terminal, and U+009B, a one-character
  // form of ESC [ written here as its two UTF-8 bytes. Only the control characters are dropped, so
  // the summary shows eski[2J.udf with the harmless rest of the sequence left in.
  const QString older = QString::fromUtf8("eski\x1b[2J\xc2\x9b.udf");
  writeContainer(documentOfLines({QStringLiteral("bir"), QStringLiteral("iki")}), dir.filePath(older));
  writeContainer(documentOfLines({QStringLiteral("bir"), QStringLiteral("üç")}), dir.filePath(QStringLiteral("yeni.udf")));
  const CliRun text = runVelkudf({QStringLiteral("diff"), older, QStringLiteral("yeni.udf")}, dir.path());
  ASSERT_EQ(text.exitCode, 0) << testing::PrintToString(text);
  EXPECT_TRUE(text.outText().contains(QStringLiteral("eski[2J.udf"))) << text.outText().toStdString();
  EXPECT_FALSE(text.out.contains('\x1b'));
  // Searched in the decoded text, because byte 0x9B can also occur inside the UTF-8 form of other
  // characters. ESC can be searched in the raw bytes above, since an ASCII byte never stands
  // inside a longer sequence.
  EXPECT_FALSE(text.outText().contains(QChar(0x9B)));
  const CliRun json = runVelkudf({QStringLiteral("diff"), older, QStringLiteral("yeni.udf"), QStringLiteral("--json")},
                                 dir.path());
  EXPECT_EQ(json.json().toObject().value("leftTitle").toString(), older);
  // Only the second line differs, iki against üç, so exactly one line counts as added.
  EXPECT_EQ(json.json().toObject().value("addedCount").toInt(), 1);
}

// The address stands twice in one line, so that a value with more than one occurrence is among the
// findings.
const QStringList kPersonalLines{
    QStringLiteral("T.C. Kimlik No: 10000000146"),
    QStringLiteral("IBAN: TR33 0006 1005 1978 6457 8413 26"),
    QStringLiteral("E-posta: ali.veli@example.com ve yine ali.veli@example.com"),
    QStringLiteral("Cep: 0532 123 45 67"),
};
// Pieces of the lines above that must not survive masking; the IBAN is represented by its last two
// groups. Change them together with kPersonalLines, or the searches for them pass without proving
// anything.
const QStringList kRawValues{QStringLiteral("10000000146"), QStringLiteral("ali.veli@example.com"), QStringLiteral("8413 26")};

// Gives each test a fresh directory with one document full of personal data and one without. The
// tool runs with that directory as its working directory, so tests pass bare file names and use
// path() for the absolute form the tool prints.
class CLI_kvkk : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
    // directory.
    ASSERT_TRUE(dir.isValid());
    writeContainer(documentOfLines(kPersonalLines), path(QStringLiteral("kisisel.udf")));
    writeContainer(documentOfLines({QStringLiteral("Kişisel veri yok.")}), path(QStringLiteral("temiz.udf")));
  }
  // Cleaned because the result is compared character by character with paths in the tool's
  // messages.
  QString path(const QString &name) const { return QDir::cleanPath(dir.path() + QLatin1Char('/') + name); }
  CliRun run(const QStringList &arguments) const { return runVelkudf(arguments, dir.path()); }
  QTemporaryDir dir;
};

TEST_F(CLI_kvkk, listsMaskedFindingsAndNeverTheRawValues) {
  const auto findings = UDFKVKKAnonymizer::scan(openDocument(path(QStringLiteral("kisisel.udf"))));
  // A lower bound only, which keeps the loop below from passing on an empty list; the exact number
  // comes from the engine.
  ASSERT_GE(findings.size(), 3u);
  QString expected = QStringLiteral("Tespit edilen kişisel veri: %1\n").arg(findings.size());
  for (const UDFKVKKFinding &finding : findings) {
    // The two-string arg fills %1 and %2 together and leaves %3 for the count. For the identity
    // number this gives "  [T.C. Kimlik No] 100******46 (1×)".
    expected += QStringLiteral("  [%1] %2 (%3×)\n")
                    .arg(UDFKVKK::labelTR(finding.category), finding.maskedPreview)
                    .arg(finding.occurrences);
  }
  // Without --redact the command only lists: -o is accepted but has no effect, and the check
  // further down makes sure no file appears.
  const CliRun text = run({"kvkk", "kisisel.udf", "-o", "unused.udf"});
  ASSERT_EQ(text.exitCode, 0) << testing::PrintToString(text);
  EXPECT_EQ(text.outText(), expected);
  for (const QString &raw : kRawValues) {
    EXPECT_FALSE(text.outText().contains(raw)) << raw.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("unused.udf"))));

  const CliRun json = run({"kvkk", "--json", "kisisel.udf"});
  ASSERT_EQ(json.exitCode, 0);
  const QJsonArray array = json.json().toArray();
  ASSERT_EQ(array.size(), static_cast<qsizetype>(findings.size()));
  for (const QJsonValue &item : array) {
    // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever order the
    // tool wrote them in.
    EXPECT_EQ(item.toObject().keys(), (QStringList{"category", "maskedPreview", "occurrences", "value"}));
  }
}

TEST_F(CLI_kvkk, ofACleanDocumentFindsNothing) {
  const CliRun text = run({"kvkk", "temiz.udf"});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.outText(), QStringLiteral("Tespit edilen kişisel veri: 0\n"));
  const CliRun json = run({"kvkk", "temiz.udf", "--json"});
  EXPECT_EQ(json.exitCode, 0);
  // Needed before the emptiness check, because toArray() gives an empty array for anything that is
  // not an array, and a run that printed no valid JSON would pass.
  EXPECT_TRUE(json.json().isArray());
  EXPECT_TRUE(json.json().toArray().isEmpty());
}

TEST_F(CLI_kvkk, redactWritesAMaskedCopy) {
  struct Case {
    QStringList arguments;
    const char *written;
    bool hasFindings;
  };
  // Without an output option the copy is named after its input, kisisel.udf giving
  // kisisel.kvkk.udf; --output overrides that. The second case adds --json, which must not change
  // the confirmation line. A document with nothing to mask still gets its copy.
  const Case cases[] = {
      {{"kvkk", "kisisel.udf", "--redact"}, "kisisel.kvkk.udf", true},
      {{"kvkk", "--json", "kisisel.udf", "--redact", "--output", "anonim.udf"}, "anonim.udf", true},
      {{"kvkk", "temiz.udf", "--redact"}, "temiz.kvkk.udf", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.written);
    const CliRun result = run(c.arguments);
    ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
    const QString written = path(QString::fromLatin1(c.written));
    const QStringList lines = result.outText().split(QLatin1Char('\n'));
    // One line ending in a newline splits into two parts, the text and an empty string after it.
    ASSERT_EQ(lines.size(), 2) << "only the confirmation line, no JSON";
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("KVKK anonimleştirildi (")));
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(" gizleme) → ") + written));
    // The opening parenthesis belongs to the search, since "0 gizleme)" alone would also match a
    // count such as 10.
    EXPECT_EQ(lines.at(0).contains(QStringLiteral("(0 gizleme)")), !c.hasFindings);
    EXPECT_TRUE(unzipAccepts(written));
    const QString masked = openDocument(written).plainText();
    for (const QString &raw : kRawValues) {
      EXPECT_FALSE(masked.contains(raw)) << raw.toStdString();
    }
    // Scanning the copy again also shows that the markers put in place of the values are not taken
    // for personal data themselves.
    EXPECT_TRUE(UDFKVKKAnonymizer::scan(openDocument(written)).empty());
  }
}

// A value that runs from one paragraph into the next cannot be masked: the copy is still
// written, standard error says that personal data is left in it, and the status is 1 so that
// a script does not ship it as clean.
TEST_F(CLI_kvkk, redactWarnsAboutValuesItCouldNotMask) {
  // The telephone number 0532 123 45 67 is cut after 123 by the paragraph end, while the identity
  // number stands whole in the third paragraph. That gives one value masked and one left over, the
  // two counts expected below.
  writeContainer(documentOfLines({QStringLiteral("Tel 0532 123"), QStringLiteral("45 67"), QStringLiteral("TC 10000000146")}),
                 path(QStringLiteral("yarim.udf")));
  const CliRun result = run({"kvkk", "yarim.udf", "--redact"});
  ASSERT_EQ(result.exitCode, 1) << testing::PrintToString(result);
  const QString written = path(QStringLiteral("yarim.kvkk.udf"));
  EXPECT_EQ(result.outText(), QStringLiteral("KVKK anonimleştirildi (1 gizleme) → ") + written + QLatin1Char('\n'));
  EXPECT_EQ(result.errText(), QStringLiteral("Uyarı: 1 kişisel veri gizlenemedi; kopyayı elle denetleyin.\n"));
  // The warning has to match the file: a new scan of the copy finds exactly the one telephone
  // number, and the identity number is masked in spite of the failure beside it.
  const auto left = UDFKVKKAnonymizer::scan(openDocument(written));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.front().category, UDFKVKKCategory::phone);
  EXPECT_TRUE(openDocument(written).plainText().contains(QStringLiteral("[T.C. KİMLİK GİZLENDİ]")));
}

// A data-bound form's <data> block holds the parties' numbers the body does not show: they are
// found, listed and masked there too, in text and attributes alike, and the rest of the block,
// the <webID> and the <tabLength> stay as the file wrote them.
TEST_F(CLI_kvkk, masksPersonalDataInsideTheFormsDataBlock) {
  const CliRun listed = run({"kvkk", DataBoundForm::path()});
  ASSERT_EQ(listed.exitCode, 0) << testing::PrintToString(listed);
  EXPECT_TRUE(listed.outText().contains(QStringLiteral("[T.C. Kimlik No] 100******46 (1×)"))) << listed.outText().toStdString();
  EXPECT_TRUE(listed.outText().contains(QStringLiteral("[Telefon] 0532 ••• •• 67 (2×)"))) << listed.outText().toStdString();

  const CliRun masked = run({"kvkk", DataBoundForm::path(), "--redact", "-o", "anonim.udf"});
  ASSERT_EQ(masked.exitCode, 0) << testing::PrintToString(masked);
  // Three is the sum of the occurrences listed above, one identity number and two places with the
  // telephone number.
  EXPECT_TRUE(masked.outText().startsWith(QStringLiteral("KVKK anonimleştirildi (3 gizleme) → ")));
  const QString written = path(QStringLiteral("anonim.udf"));
  ASSERT_TRUE(unzipAccepts(written));
  const QByteArray content = unzipEntry(written, QStringLiteral("content.xml"));
  EXPECT_EQ(ParagraphLineFeeds::faults(content), "");
  EXPECT_FALSE(content.contains("10000000146"));
  EXPECT_FALSE(content.contains("0532 123 45 67"));
  const QList<QByteArray> kept = DataBoundForm::keptElements();
  // The expected block is built from the original by swapping only the two values, with their
  // quotes included in the search: double around the identity number, single around the telephone
  // number. Finding the result once in the copy proves that every other byte of the block, the
  // quote style included, is unchanged.
  QByteArray data = kept[0];
  data.replace("\"10000000146\"", "\"[T.C. KİMLİK GİZLENDİ]\"").replace("'0532 123 45 67'", "'[TELEFON GİZLENDİ]'");
  EXPECT_EQ(content.count(data), 1) << content.toStdString();
  EXPECT_EQ(content.count(kept[1]), 1);
  EXPECT_EQ(content.count(kept[2]), 1);
  EXPECT_TRUE(UDFKVKKAnonymizer::scan(open(written)).empty());
}

// A number written in the block with a character reference cannot be masked where it stands:
// the copy is written, but standard error says it holds personal data and the status is 1.
TEST_F(CLI_kvkk, aValueTheDataBlockHidesFromMaskingIsReported) {
  QByteArray source = DataBoundForm::sourceXML();
  // The reference &#54; is the digit 6, so an XML reader sees 10000000146 although those eleven
  // digits never stand together in the file's bytes.
  source.replace("tckn=\"10000000146\"", "tckn=\"1000000014&#54;\"");
  zipContainer(path(QStringLiteral("form.udf")), source, {});
  const CliRun result = run({"kvkk", "form.udf", "--redact"});
  ASSERT_EQ(result.exitCode, 1) << testing::PrintToString(result);
  EXPECT_EQ(result.errText(), QStringLiteral("Uyarı: 1 kişisel veri gizlenemedi; kopyayı elle denetleyin.\n"));
  EXPECT_TRUE(unzipAccepts(path(QStringLiteral("form.kvkk.udf"))));
}

// Landlines after a telephone label, in a sentence or as a form's data element, are masked;
// tax numbers, which a mobile number's shape would otherwise take in, stay as they are.
TEST_F(CLI_kvkk, redactMasksLandlinesAndLeavesTaxNumbers) {
  // The tax numbers have ten digits and begin with 5, just like a mobile number written without
  // its leading 0; what tells them apart is the label in front of them.
  writeContainer(
      documentOfLines({QStringLiteral("Davacı telefon numarası 312 417 24 17"),
                       QStringLiteral("Vergi Kimlik Numarası 5345678901"), QStringLiteral("Vergi Kimlik No: 5345678902"),
                       QStringLiteral("V.K.N.: 5345678903"), QStringLiteral("Davalı şirket (VN:5345678905)")}),
      path(QStringLiteral("vergi.udf")));
  QByteArray form = DataBoundForm::sourceXML();
  // The replaced XML comment marks the spot for the extra elements. If it were no longer in the
  // source, replace() would change nothing, and the checks on the marker count and the kept tax
  // number would fail rather than pass unnoticed.
  form.replace("<!-- UYAP form verisi -->", "<sabitTel>312 417 24 19</sabitTel><evTel>3124172421</evTel>"
                                            "<vergiKimlikNo>5345678908</vergiKimlikNo>");
  zipContainer(path(QStringLiteral("form.udf")), form, {});
  const struct {
    const char *input;
    QList<QByteArray> masked;
    QList<QByteArray> kept;
    // For form.udf that makes 4: two landlines with one marker each and the mobile number with
    // two.
    qsizetype markers; // the form's mobile number stands in its body and its data block
  } cases[] = {
      {"vergi.udf", {"312 417 24 17"}, {"5345678901", "5345678902", "5345678903", "5345678905"}, 1},
      {"form.udf", {"312 417 24 19", "3124172421", "0532 123 45 67"}, {"5345678908"}, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.input);
    // Both cases write to anonim.udf, so the second run also replaces an existing copy; content
    // must be read before the next turn of the loop.
    const CliRun result = run({"kvkk", c.input, "--redact", "-o", "anonim.udf"});
    ASSERT_EQ(result.exitCode, 0) << testing::PrintToString(result);
    const QByteArray content = unzipEntry(path(QStringLiteral("anonim.udf")), QStringLiteral("content.xml"));
    EXPECT_EQ(ParagraphLineFeeds::faults(content), "");
    EXPECT_EQ(content.count("[TELEFON GİZLENDİ]"), c.markers);
    for (const QByteArray &value : c.masked) {
      EXPECT_FALSE(content.contains(value)) << value.toStdString();
    }
    for (const QByteArray &value : c.kept) {
      // Exactly once, so a tax number may be neither masked nor repeated.
      EXPECT_EQ(content.count(value), 1) << value.toStdString();
    }
  }
}

// The masked copy never replaces the input it was made from.
TEST_F(CLI_kvkk, redactOverTheInputIsRefused) {
  const QByteArray before = TestPaths::readFile(path(QStringLiteral("kisisel.udf")));
  // The second case spells the same file as ./kisisel.udf, so comparing the arguments as typed
  // would not be enough to notice the clash. Both refusals name the file by its cleaned absolute
  // path.
  for (const QStringList &arguments : {QStringList{"kvkk", "kisisel.udf", "--redact", "-o", "kisisel.udf"},
                                       QStringList{"kvkk", "--redact", "kisisel.udf", "--output", "./kisisel.udf"}}) {
    const CliRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 1) << testing::PrintToString(result);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(result.errText(), QStringLiteral("Hata: Çıktı dosyası girdi dosyasının kendisi olamaz (") +
                                    path(QStringLiteral("kisisel.udf")) +
                                    QStringLiteral("); -o ile başka bir çıktı yolu verin.\n"));
  }
  EXPECT_EQ(TestPaths::readFile(path(QStringLiteral("kisisel.udf"))), before);
}

// A one-page PDF with a black bar, written by hand: the PDF path runs on the core
// application the command gets, with no Gui application.
QByteArray onePagePdf() {
  const QByteArray stream = "0 0 0 rg 50 50 100 30 re f";
  // Position in this list decides the object number, the first being 1, and references such as 2 0
  // R rely on it. A new object goes at the end, and the count 5 in the cross-reference table and
  // in the trailer then has to grow with it.
  const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R >>",
                                  "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream"};
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it is the byte offset where the object begins; the
    // first is 9, the length of the header line.
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  // Five entries are the four objects plus the free entry numbered 0 that every such table starts
  // with.
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets) {
    // An entry must be exactly 20 bytes: ten digits, a space, five digits, a space, the letter n,
    // and a two-byte line end, here a space and a newline. Offset 9 becomes 0000000009.
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

TEST(CLI_scanToUdf, aScannedPageBecomesAUdfInEitherMode) {
  QTemporaryDir dir;
  QImage page(400, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // The painter lives in a block of its own so that it has finished with the image before the
    // image is saved.
    QPainter painter(&page);
    painter.fillRect(40, 40, 200, 30, Qt::black);
  }
  ASSERT_TRUE(page.save(dir.filePath(QStringLiteral("tarama.png"))));
  writeFile(dir.filePath(QStringLiteral("belge.pdf")), onePagePdf());
  struct Case {
    QStringList arguments;
    const char *written;
    const char *mode;
    qint64 images;
  };
  // The mode name printed by the tool follows --embed: with it the page is kept as one picture,
  // without it the document holds no picture. The first and last cases also check the default
  // output name, the input's with its ending changed to udf.
  const Case cases[] = {
      {{"scan-to-udf", "tarama.png", "--embed"}, "tarama.udf", "embeddedScannedPages", 1},
      {{"scan-to-udf", "tarama.png", "-o", "metin.udf"}, "metin.udf", "ocrEditableText", 0},
      {{"scan-to-udf", "--embed", "belge.pdf"}, "belge.udf", "embeddedScannedPages", 1},
  };
  // Without these variables the child process is pointed at no X display and no chosen Qt
  // platform, as on a server.
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  noDisplay.remove(QStringLiteral("DISPLAY"));
  noDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
  for (const Case &c : cases) {
    const CliRun run = runVelkudf(c.arguments, dir.path(), noDisplay);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    const QString written = QDir::cleanPath(dir.filePath(QString::fromLatin1(c.written)));
    EXPECT_EQ(run.outText(), QStringLiteral("Tarama UDF'e dönüştürüldü (%1) → %2\n").arg(QString::fromLatin1(c.mode), written));
    EXPECT_TRUE(unzipAccepts(written));
    EXPECT_EQ(openDocument(written).stats().imageCount, c.images);
  }
  // The new document never replaces the scan it comes from.
  const QByteArray scan = TestPaths::readFile(dir.filePath(QStringLiteral("tarama.png")));
  // The output is the picture itself, so the command must refuse and leave its bytes as they were.
  const CliRun over = runVelkudf({"scan-to-udf", "tarama.png", "-o", "tarama.png"}, dir.path(), noDisplay);
  EXPECT_EQ(over.exitCode, 1) << testing::PrintToString(over);
  EXPECT_TRUE(over.errText().startsWith(QStringLiteral("Hata: Çıktı dosyası girdi dosyasının kendisi olamaz (")));
  EXPECT_EQ(TestPaths::readFile(dir.filePath(QStringLiteral("tarama.png"))), scan);
}

// A scan is told by its bytes, never by its name: a PDF named as a picture converts as the PDF it
// is (a 300 x 200 point page rendered at twice its size), as a picture named as a TIFF or a PDF
// converts as the picture it is.
TEST(CLI_scanToUdf, aSourceIsToldByItsBytesNotItsName) {
  QTemporaryDir dir;
  QImage page(400, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  // Encoded in memory so that the very same PNG bytes can be written under two misleading names.
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(page.save(&buffer, "PNG"));
  writeFile(dir.filePath(QStringLiteral("taranmış sayfa.png")), onePagePdf());
  writeFile(dir.filePath(QStringLiteral("sayfa.tif")), png);
  writeFile(dir.filePath(QStringLiteral("sayfa.pdf")), png);
  const struct {
    const char *source;
    const char *written;
    QSize picture;
  } cases[] = {
      {"taranmış sayfa.png", "pdf.udf", QSize(600, 400)},
      {"sayfa.tif", "tif.udf", QSize(400, 300)},
      {"sayfa.pdf", "png.udf", QSize(400, 300)},
  };
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  noDisplay.remove(QStringLiteral("DISPLAY"));
  noDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.source);
    // fromUtf8 matters for the source names below, where ş and ı would be garbled by a Latin-1
    // conversion.
    const QString written = dir.filePath(QString::fromUtf8(c.written));
    const CliRun run = runVelkudf(
        {QStringLiteral("scan-to-udf"), QString::fromUtf8(c.source), QStringLiteral("--embed"), QStringLiteral("-o"), written},
        dir.path(), noDisplay);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_TRUE(run.err.isEmpty());
    const UDFDocument document = openDocument(written);
    ASSERT_EQ(document.stats().imageCount, 1);
    const UDFInlineImage *picture = firstImageOf(document);
    // Fatal, because the pointer is dereferenced on the next line.
    ASSERT_NE(picture, nullptr);
    // fromData finds the format from the bytes, and a picture it cannot decode has size 0 x 0, so
    // this also proves that the embedded data is a readable image.
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(picture->base64Data.toLatin1())).size(), c.picture);
  }
}

// A scan that cannot be read at all is named with the system's reason, as every input that
// cannot be read is; one that is read but holds no page is named with what it is not, never as
// a failed export.
TEST(CLI_scanToUdf, aSourceThatCannotBeReadOrDecodedIsNamed) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("klasor.tif")));
  writeFile(dir.filePath(QStringLiteral("metin.png")), "bir görsel değil");
  // A key file handed over by mistake: DER bytes, no picture.
  writeFile(dir.filePath(QStringLiteral("notes.p12")), QByteArray("\x30\x82\x0a\x10\x02\x01\x03", 7));
  // Only the six-byte signature of a GIF, enough to be recognised as a picture but with no image
  // to decode.
  writeFile(dir.filePath(QStringLiteral("sahte.pdf")), "GIF89a");
  writeFile(dir.filePath(QStringLiteral("kirik.png")), "%PDF-1.4\n%%EOF\n");
  // Has to stay in scope until the loop is over, because one of the cases uses boru.png as its
  // source.
  const UnwrittenPipe pipe(dir.filePath(QStringLiteral("boru.png")));
  const struct {
    const char *source;
    const char *error;
  } cases[] = {
      {"yok.png", " okunamadı: Böyle bir dosya ya da klasör yok"},
      {"yok.pdf", " okunamadı: Böyle bir dosya ya da klasör yok"},
      {"klasor.tif", " okunamadı: Bir klasör"},
      {"boru.png", " okunamadı: Normal bir dosya değil"},
      {"metin.png", ": Taranmış sayfa olarak okunamadı: bir görsel, TIFF ya da PDF değil."},
      {"notes.p12", ": Taranmış sayfa olarak okunamadı: bir görsel, TIFF ya da PDF değil."},
      // Named as a PDF: a picture's header by its bytes, with no picture after it.
      {"sahte.pdf", ": Taranmış dosya içerisinde görüntü sayfası bulunamadı."},
      // Named as a picture: a PDF by its bytes, that no reader can open.
      {"kirik.png", ": PDF dosyası okunamadı."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.source);
    const QString source = QString::fromUtf8(c.source);
    // No -o is given, so a run that wrongly got as far as writing would leave a file in this
    // directory under the default name.
    const CliRun run = runVelkudf({QStringLiteral("scan-to-udf"), source, QStringLiteral("--embed")}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errText(), QStringLiteral("Hata: ") + dir.filePath(source) + QString::fromUtf8(c.error) + QLatin1Char('\n'));
    EXPECT_TRUE(run.out.isEmpty());
  }
  // Looked at once after all cases: none of the failed runs may have left a document behind.
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.udf")}), QStringList());
}
}
