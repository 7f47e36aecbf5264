// SPDX-License-Identifier: LicenseRef-Proprietary
// Every command over every real sample, as a user runs them one after another: the status, the
// exact confirmation line, the JSON keys, and each written file checked by an outside tool or
// read back by the tool itself.
#include "tests/cli/CliRunSupport.h"

#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFImportWarning.h"

#include "tests/support/ParagraphLineFeeds.h"
#include "tests/support/TestPaths.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList kRealSamples{QStringLiteral("cover-letter.udf"),          QStringLiteral("cover-letter.older.udf"),
                               QStringLiteral("cover-letter.v26.udf"),      QStringLiteral("fee-letter.udf"),
                               QStringLiteral("fee-letter.older.udf"),      QStringLiteral("authority-table-image.udf"),
                               QStringLiteral("broken-uncovered-text.udf"), QStringLiteral("broken-overlapping-offsets.udf")};

const QString kSamplePass = QStringLiteral("örnek parola");

// How a written file is checked.
enum class Oracle {
  json,         // standard output is JSON with `keys`
  unzipAndText, // unzip -t accepts it and `velkudf text` gives the input's text
  signedUdf,    // as above, plus openssl and `velkudf verify` accept the signature
  plainText,    // the file is the input's text as `velkudf text` prints it
  html,         // xmllint reads it as HTML
  markdown,     // not empty, and holds the input's first line of text
  rtf,          // an RTF group that `velkudf convert` reads back
  docx,         // unzip -t accepts the package, and `velkudf convert` reads the input's text
                // back from it
  pdf,          // pdfinfo gives every page the input's paper, pdftotext every word of its text
  masked,       // unzip -t accepts it, `velkudf kvkk` finds nothing left in it, and the
                // confirmation counts the replacements the masker makes
};

struct Step {
  const char *what;
  // "%in" is the sample, "%dir/" the test folder.
  QStringList arguments;
  Oracle oracle;
  // The written file ("%dir/…"); empty for steps that only print.
  QString written;
  // The exact standard output, with "%out" for the written file's absolute path and "%size"
  // for its size; empty for JSON steps.
  QString confirmation;
  QStringList keys;
};

const QStringList kInspectKeys{"contentSHA256", "entries",         "file",    "formatID", "isSigned", "orientation",
                               "pageSize",      "signatureStatus", "signers", "stats",    "summary"};
const QStringList kReportKeys{"contentXMLSHA256", "detailMessage", "signatureSizeBytes", "signers", "status"};
const QStringList kDiffKeys{"addedCount", "leftTitle", "lines", "removedCount", "rightTitle", "unchangedCount"};

const QString kExported = QStringLiteral("Dışa aktarıldı: %out (%size bayt)\n");

QList<Step> steps() {
  return {
      {"inspect --json", {"inspect", "%in", "--json"}, Oracle::json, {}, {}, kInspectKeys},
      {"verify --json", {"verify", "--json", "%in"}, Oracle::json, {}, {}, kReportKeys},
      {"diff with itself --json", {"diff", "%in", "%in", "--json"}, Oracle::json, {}, {}, kDiffKeys},
      {"kvkk --json", {"kvkk", "%in", "--json"}, Oracle::json, {}, {}, {}},
      {"export udf",
       {"export", "%in", "--to", "udf", "-o", "%dir/fresh.udf"},
       Oracle::unzipAndText,
       "%dir/fresh.udf",
       kExported,
       {}},
      {"export txt",
       {"export", "%in", "--to", "txt", "-o", "%dir/plain.txt"},
       Oracle::plainText,
       "%dir/plain.txt",
       kExported,
       {}},
      {"export html",
       {"export", "%in", "--to", "html", "--output", "%dir/page.html"},
       Oracle::html,
       "%dir/page.html",
       kExported,
       {}},
      {"export md", {"export", "%in", "--to", "md", "-o", "%dir/notes.md"}, Oracle::markdown, "%dir/notes.md", kExported, {}},
      {"export rtf", {"export", "%in", "--to", "rtf", "-o", "%dir/letter.rtf"}, Oracle::rtf, "%dir/letter.rtf", kExported, {}},
      {"export docx",
       {"export", "%in", "--to", "docx", "-o", "%dir/letter.docx"},
       Oracle::docx,
       "%dir/letter.docx",
       kExported,
       {}},
      {"export pdf", {"export", "%in", "-o", "%dir/letter.pdf"}, Oracle::pdf, "%dir/letter.pdf", kExported, {}},
      {"convert txt",
       {"convert", "%dir/plain.txt"},
       Oracle::unzipAndText,
       "%dir/plain.udf",
       QStringLiteral("UDF oluşturuldu: %out\n"),
       {}},
      {"convert html",
       {"convert", "%dir/page.html", "-o", "%dir/page.udf"},
       Oracle::unzipAndText,
       "%dir/page.udf",
       QStringLiteral("UDF oluşturuldu: %out\n"),
       {}},
      {"kvkk --redact", {"kvkk", "%in", "--redact", "-o", "%dir/masked.udf"}, Oracle::masked, "%dir/masked.udf", {}, {}},
      {"sign",
       {"sign", "%in", "--p12", "%dir/signer.p12", "--pass-env", "VELKUDF_SAMPLE_PASS", "-o", "%dir/signed.udf"},
       Oracle::signedUdf,
       "%dir/signed.udf",
       QStringLiteral("İmzalandı & doğrulandı (Örnek İmzacı) → %out\n"),
       {}},
      {"inspect --json of the signed copy", {"inspect", "%dir/signed.udf", "--json"}, Oracle::json, {}, {}, kInspectKeys},
  };
}

class CLI_samples : public testing::TestWithParam<QString> {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    makeSigner(dir.path(), "/CN=Örnek İmzacı/O=Test", kSamplePass);
    environment.insert(QStringLiteral("VELKUDF_SAMPLE_PASS"), kSamplePass);
  }

  QString expand(QString text) const {
    return text.replace(QStringLiteral("%in"), TestPaths::sample(GetParam())).replace(QStringLiteral("%dir"), dir.path());
  }

  // The text without the object replacement characters that stand for pictures: an import
  // through HTML or RTF carries words, not pictures.
  QString wordsOf(const QString &file) const { return QString::fromUtf8(textOf(file)).remove(QChar(0xFFFC)).simplified(); }

  QByteArray textOf(const QString &file) const {
    const CliRun run = runVelkudf({QStringLiteral("text"), file});
    EXPECT_EQ(run.exitCode, 0) << file.toStdString();
    return run.out;
  }

  void check(const Step &step, const CliRun &run, const QString &written) const;

  QTemporaryDir dir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

bool xmllintReadsHTML(const QString &file) {
  return runTool(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), file}).exitCode == 0;
}

void CLI_samples::check(const Step &step, const CliRun &run, const QString &written) const {
  const QString input = TestPaths::sample(GetParam());
  switch (step.oracle) {
  case Oracle::json: {
    const QJsonValue json = run.json();
    ASSERT_TRUE(json.isObject() || json.isArray()) << run.outText().toStdString();
    if (!step.keys.isEmpty()) {
      EXPECT_EQ(json.toObject().keys().join(' ').toStdString(), step.keys.join(' ').toStdString());
    }
    return;
  }
  case Oracle::signedUdf: {
    EXPECT_EQ(unzipEntries(written), (QStringList{QStringLiteral("content.xml"), QStringLiteral("sign.sgn")}));
    EXPECT_TRUE(opensslVerifies(written, dir.path()));
    const CliRun verify = runVelkudf({QStringLiteral("verify"), written});
    EXPECT_EQ(verify.exitCode, 0);
    EXPECT_TRUE(verify.outText().startsWith(QStringLiteral("Durum   : cryptographicallyValidUntrustedRoot\n")));
    [[fallthrough]];
  }
  case Oracle::unzipAndText:
    EXPECT_TRUE(unzipAccepts(written));
    if (step.arguments.first() == QLatin1String("convert")) {
      // An import rebuilds paragraphs from text: the words survive, the layout may not.
      EXPECT_EQ(wordsOf(written).toStdString(), wordsOf(input).toStdString());
    } else {
      EXPECT_EQ(textOf(written), textOf(input));
    }
    return;
  case Oracle::masked: {
    auto document = UDFDocumentService::openFile(input);
    ASSERT_TRUE(document.ok());
    const auto masked = UDFKVKKAnonymizer::anonymize(*document, UDFKVKKAnonymizer::scan(*document));
    EXPECT_EQ(
        run.outText().toStdString(),
        QStringLiteral("KVKK anonimleştirildi (%1 gizleme) → %2\n").arg(masked.replacementsApplied).arg(written).toStdString());
    EXPECT_TRUE(unzipAccepts(written));
    EXPECT_EQ(runVelkudf({QStringLiteral("kvkk"), written}).outText(), QStringLiteral("Tespit edilen kişisel veri: 0\n"));
    return;
  }
  case Oracle::plainText:
    EXPECT_EQ(TestPaths::readFile(written) + '\n', textOf(input));
    return;
  case Oracle::html:
    EXPECT_TRUE(xmllintReadsHTML(written));
    return;
  case Oracle::markdown: {
    const QString firstLine = QString::fromUtf8(textOf(input)).section(QLatin1Char('\n'), 0, 0).simplified();
    const QString markdown = QString::fromUtf8(TestPaths::readFile(written));
    EXPECT_TRUE(markdown.simplified().contains(firstLine.section(QLatin1Char(' '), 0, 0))) << firstLine.toStdString();
    return;
  }
  case Oracle::docx: {
    EXPECT_TRUE(unzipAccepts(written));
    EXPECT_EQ(unzipEntries(written).value(0), QStringLiteral("[Content_Types].xml"));
    const QString back = dir.filePath(QStringLiteral("docx-back.udf"));
    const CliRun converted = runVelkudf({QStringLiteral("convert"), written, QStringLiteral("-o"), back});
    ASSERT_EQ(converted.exitCode, 0) << testing::PrintToString(converted);
    EXPECT_EQ(textOf(back), textOf(input));
    return;
  }
  case Oracle::pdf: {
    const auto document = UDFDocumentService::openFile(input);
    ASSERT_TRUE(document.ok());
    const QList<QSizeF> sizes = pdfPageSizes(written);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QSizeF &size : sizes) {
      EXPECT_NEAR(size.width(), document->pageFormat.pageWidthPt(), 1.0);
      EXPECT_NEAR(size.height(), document->pageFormat.pageHeightPt(), 1.0);
    }
    // pdftotext guesses word gaps from glyph positions and may split a word of a broken sample.
    const QString text = pdfText(written).remove(QRegularExpression(QStringLiteral("\\s+")));
    const QString words = QString::fromUtf8(textOf(input)).remove(QStringLiteral("--- SAYFA SONU ---"));
    for (const QString &word : words.split(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")), Qt::SkipEmptyParts)) {
      EXPECT_TRUE(text.contains(word)) << word.toStdString();
    }
    return;
  }
  case Oracle::rtf: {
    const QByteArray rtf = TestPaths::readFile(written);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    const QString back = dir.filePath(QStringLiteral("rtf-back.udf"));
    const CliRun converted = runVelkudf({QStringLiteral("convert"), written, QStringLiteral("-o"), back});
    ASSERT_EQ(converted.exitCode, 0) << testing::PrintToString(converted);
    EXPECT_TRUE(unzipAccepts(back));
    const QStringList words = wordsOf(input).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString readBack = wordsOf(back);
    for (const QString &word : words) {
      EXPECT_TRUE(readBack.contains(word)) << word.toStdString();
    }
    return;
  }
  }
}

QString warningLine(UDFImportWarning::Kind kind) { return QStringLiteral("Uyarı: ") + UDFImportWarning{kind}.describe(); }

// A conversion names on standard error what its format could not carry, and nothing else: a page
// exported to HTML reads back with its tables and with every picture the document can show.
void expectOnlyImportWarnings(const Step &step, const CliRun &run, const QString &input, const QString &written) {
  using Kind = UDFImportWarning::Kind;
  QStringList known;
  for (int k = 0; k <= int(Kind::linkedImageDropped); ++k) {
    known.append(warningLine(Kind(k)));
  }
  const QStringList lines = run.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString &line : lines) {
    EXPECT_TRUE(known.contains(line)) << line.toStdString();
  }
  EXPECT_TRUE(run.err.isEmpty() || run.err.endsWith('\n'));
  if (step.arguments.value(1).endsWith(QLatin1String(".html"))) {
    const auto document = UDFDocumentService::openFile(input);
    ASSERT_TRUE(document.ok());
    const auto back = UDFDocumentService::openFile(written);
    ASSERT_TRUE(back.ok());
    const UDFDocumentStats stats = document->stats();
    const UDFDocumentStats backStats = back->stats();
    EXPECT_EQ(backStats.tableCount, stats.tableCount);
    EXPECT_EQ(lines.contains(warningLine(Kind::imageDropped)), backStats.imageCount < stats.imageCount);
    EXPECT_FALSE(lines.contains(warningLine(Kind::tableFlattened)));
  }
}

// The one sample whose text pool holds text no element covers: every step that writes it as a
// UDF says that the file written does not have that text. Nothing else warns.
QString expectedWarnings(const Step &step, const QString &sample) {
  const bool writesTheSampleAsUDF = step.arguments.contains(QStringLiteral("%in")) &&
                                    step.written.endsWith(QLatin1String(".udf"));
  if (!writesTheSampleAsUDF || sample != QLatin1String("broken-uncovered-text.udf")) {
    return {};
  }
  return QStringLiteral("Uyarı: Dosyanın metnindeki 189 karakter hiçbir paragrafa bağlı olmadığından kaydedilmedi: “ca, "
                        "vekaletname yerine geçmek üzere, SADECE DURUŞMALARA…”\n");
}

TEST_P(CLI_samples, everyCommandEndToEnd) {
  VELK_NEEDS_SAMPLES();
  for (const Step &step : steps()) {
    SCOPED_TRACE(step.what);
    QStringList arguments;
    for (const QString &argument : step.arguments) {
      arguments.append(expand(argument));
    }
    const CliRun run = runVelkudf(arguments, dir.path(), environment);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    if (step.arguments.first() == QLatin1String("convert")) {
      expectOnlyImportWarnings(step, run, TestPaths::sample(GetParam()), expand(step.written));
    } else {
      EXPECT_EQ(run.errText().toStdString(), expectedWarnings(step, GetParam()).toStdString());
    }
    const QString written = expand(step.written);
    if (!step.confirmation.isEmpty()) {
      const QString size = QString::number(QFileInfo(written).size());
      EXPECT_EQ(run.outText().toStdString(), QString(step.confirmation)
                                                 .replace(QStringLiteral("%out"), written)
                                                 .replace(QStringLiteral("%size"), size)
                                                 .toStdString());
    }
    check(step, run, written);
    if (written.endsWith(QLatin1String(".udf"))) {
      EXPECT_EQ(ParagraphLineFeeds::faultsInFile(written), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Real, CLI_samples, testing::ValuesIn(kRealSamples.begin(), kRealSamples.end()),
                         [](const testing::TestParamInfo<QString> &info) {
                           QString name = info.param;
                           name.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
                           return name.toStdString();
                         });
}
