// SPDX-License-Identifier: LicenseRef-Proprietary
// Command words, the usage and version texts, usage errors and format words: the built tool
// run as a user runs it.
#include "tests/cli/CliRunSupport.h"
#include "tests/support/TestPaths.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Runs the command-line tool on tables of argument lists and compares the exit status and the full
// text of both output streams with what is expected. A row is a Case; unknown, usageError and
// failure build the rows that recur, and the instantiated suites feed them to the one
// parameterized test body. Two plain tests stand apart from the tables: one measures the help
// text, the other sends standard output to a device that cannot be written. The expected texts are
// whole literals, so a word changed in the tool's usage or messages has to be changed here as
// well.
const QString kUsage = QStringLiteral(
    "VelkUDF CLI — Native Linux UYAP (.udf) Aracı\n"
    "\n"
    "Kullanım:\n"
    "  velkudf inspect <dosya.udf> [--json]\n"
    "  velkudf verify <dosya.udf> [--json]\n"
    "  velkudf text <dosya.udf>\n"
    "  velkudf xml <dosya.udf>\n"
    "  velkudf export <dosya.udf> --to pdf|docx|rtf|html|md|txt|udf [-o <cikti>]\n"
    "  velkudf convert <girdi.docx|rtf|html|txt|md> [-o <cikti.udf>]\n"
    "  velkudf diff <eski.udf> <yeni.udf> [--json]\n"
    "  velkudf kvkk <dosya.udf> [--redact -o <anonim.udf>] [--json]\n"
    "  velkudf scan-to-udf <tarama.tif|pdf> [--embed] [-o <cikti.udf>]\n"
    "  velkudf sign <dosya.udf> --p12 <cert.p12> --pass-env <DEĞİŞKEN>|--pass|--password <pin> [-o <imzali.udf>]\n"
    "  velkudf search <dava_klasoru> <sorgu> [--json]\n"
    "  velkudf batch-verify <dava_klasoru> [--md|--json]\n"
    "  velkudf batch-export <dava_klasoru> --to pdf|docx|rtf|html|md|txt [-o <cikti_klasoru>]\n"
    "  velkudf --version\n");

// One run of the tool with what must come back. The rows fill the members by position, as
// {arguments, status, out, err}, so their order must not change; an empty {} for out or err means
// that the stream must stay empty.
struct Case {
  QStringList arguments;
  int status;
  QString out;
  QString err;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Case. A failing row is then shown as its command line, such as "export
// yok.udf --to doc", and not as raw bytes.
void PrintTo(const Case &c, std::ostream *out) { *out << c.arguments.join(QLatin1Char(' ')).toStdString(); }

// Holds no state; it binds the Case parameter so that the suites below can share one test body.
class CLI_dispatch : public testing::TestWithParam<Case> {};

// The three checks are EXPECT and not ASSERT, so a row that fails on its status still shows how
// its two streams differ.
TEST_P(CLI_dispatch, statusAndBothStreamsExactly) {
  const Case &c = GetParam();
  // No folder is passed, so relative names are resolved from the runner's default one;
  // kMissingFolder below relies on that being the source directory.
  const CliRun run = runVelkudf(c.arguments);
  EXPECT_EQ(run.exitCode, c.status) << testing::PrintToString(run);
  EXPECT_EQ(run.outText(), c.out);
  EXPECT_EQ(run.errText(), c.err);
}

// The spellings --version, -v and version must all give exactly this line, so a new version or
// build number has to be entered here too.
const QString kVersion = QStringLiteral("velkudf 1.1.1 (build 111)\n");

// Status 2 sets an unknown word apart from the errors below, which end with 1. The usage goes to
// standard output and the word, as it was typed, to standard error: for Inspect the latter is
// "Bilinmeyen komut: Inspect".
Case unknown(const QString &word) { return {{word}, 2, kUsage, QStringLiteral("Bilinmeyen komut: ") + word + QLatin1Char('\n')}; }

// The line is read as UTF-8 because some of the usage lines hold Turkish letters, as in DEĞİŞKEN,
// which fromLatin1 would garble.
Case usageError(const QStringList &arguments, const char *usageLine) {
  return {arguments, 1, {}, QStringLiteral("Hata: ") + QString::fromUtf8(usageLine) + QLatin1Char('\n')};
}

// Has the same shape as usageError, for errors about the value of an argument or about a folder
// rather than about something left out.
Case failure(const QStringList &arguments, const QString &text) {
  return {arguments, 1, {}, QStringLiteral("Hata: ") + text + QLatin1Char('\n')};
}

// Words are matched whole and with their case: VERSION, Inspect and batch_verify are unknown
// although version, inspect and batch-verify are commands. No argument at all gives the usage with
// status 0, while an empty word is an unknown command with status 2. A word after help changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Words, CLI_dispatch,
    testing::Values(Case{{}, 0, kUsage, {}}, Case{{QStringLiteral("--version")}, 0, kVersion, {}},
                    Case{{QStringLiteral("-v")}, 0, kVersion, {}}, Case{{QStringLiteral("version")}, 0, kVersion, {}},
                    Case{{QStringLiteral("--help")}, 0, kUsage, {}}, Case{{QStringLiteral("-h")}, 0, kUsage, {}},
                    Case{{QStringLiteral("help"), QStringLiteral("inspect")}, 0, kUsage, {}}, unknown(QStringLiteral("VERSION")),
                    unknown(QStringLiteral("Inspect")), unknown(QStringLiteral("--json")), unknown(QStringLiteral("")),
                    unknown(QStringLiteral("batch_verify"))));

// A word that begins with a dash is no positional here, so "inspect --json" has no file and
// "search klasor -tckn" has no query. For sign, a password option that ends the line counts as
// missing. An unset password variable without --p12 still gives the usage line, so the missing
// option is reported before the variable is. These lines are not copies of those in kUsage: sign
// says <sertifika.p12> and <parola> here, <cert.p12> and <pin> there.
INSTANTIATE_TEST_SUITE_P(
    MissingArguments, CLI_dispatch,
    testing::Values(
        usageError({QStringLiteral("inspect")}, "Kullanım: velkudf inspect <dosya.udf> [--json]"),
        usageError({QStringLiteral("inspect"), QStringLiteral("--json")}, "Kullanım: velkudf inspect <dosya.udf> [--json]"),
        usageError({QStringLiteral("verify"), QStringLiteral("-x")}, "Kullanım: velkudf verify <dosya.udf> [--json]"),
        usageError({QStringLiteral("text")}, "Kullanım: velkudf text <dosya.udf>"),
        usageError({QStringLiteral("xml")}, "Kullanım: velkudf xml <dosya.udf>"),
        usageError({QStringLiteral("export"), QStringLiteral("--to")},
                   "Kullanım: velkudf export <dosya.udf> --to pdf|docx|rtf|html|md|txt|udf -o <cikti>"),
        usageError({QStringLiteral("convert")}, "Kullanım: velkudf convert <girdi.docx|rtf|html|txt|md> -o <cikti.udf>"),
        usageError({QStringLiteral("diff"), QStringLiteral("a.udf")}, "Kullanım: velkudf diff <eski.udf> <yeni.udf> [--json]"),
        usageError({QStringLiteral("kvkk"), QStringLiteral("--redact")},
                   "Kullanım: velkudf kvkk <dosya.udf> [--redact -o <anonim.udf>] [--json]"),
        usageError({QStringLiteral("scan-to-udf"), QStringLiteral("--embed")},
                   "Kullanım: velkudf scan-to-udf <tarama.tif|pdf> [--embed] [-o <cikti.udf>]"),
        usageError({QStringLiteral("sign"), QStringLiteral("a.udf"), QStringLiteral("--pass"), QStringLiteral("x")},
                   "Kullanım: velkudf sign <dosya.udf> --p12 <sertifika.p12> --pass-env <DEĞİŞKEN>|--pass|--password <parola> "
                   "[-o <imzali.udf>]"),
        usageError({QStringLiteral("sign"), QStringLiteral("a.udf"), QStringLiteral("--p12"), QStringLiteral("c.p12")},
                   "Kullanım: velkudf sign <dosya.udf> --p12 <sertifika.p12> --pass-env <DEĞİŞKEN>|--pass|--password <parola> "
                   "[-o <imzali.udf>]"),
        usageError({QStringLiteral("sign"), QStringLiteral("a.udf"), QStringLiteral("--pass-env"),
                    QStringLiteral("VELKUDF_TEST_SURELY_UNSET_VARIABLE")},
                   "Kullanım: velkudf sign <dosya.udf> --p12 <sertifika.p12> --pass-env <DEĞİŞKEN>|--pass|--password <parola> "
                   "[-o <imzali.udf>]"),
        usageError({QStringLiteral("sign"), QStringLiteral("a.udf"), QStringLiteral("--p12"), QStringLiteral("c.p12"),
                    QStringLiteral("--pass-env")},
                   "Kullanım: velkudf sign <dosya.udf> --p12 <sertifika.p12> --pass-env <DEĞİŞKEN>|--pass|--password <parola> "
                   "[-o <imzali.udf>]"),
        usageError({QStringLiteral("sign"), QStringLiteral("a.udf"), QStringLiteral("--p12"), QStringLiteral("c.p12"),
                    QStringLiteral("--pass")},
                   "Kullanım: velkudf sign <dosya.udf> --p12 <sertifika.p12> --pass-env <DEĞİŞKEN>|--pass|--password <parola> "
                   "[-o <imzali.udf>]"),
        usageError({QStringLiteral("search"), QStringLiteral("klasor")},
                   "Kullanım: velkudf search <dava_klasoru> <sorgu> [--json]"),
        usageError({QStringLiteral("search"), QStringLiteral("klasor"), QStringLiteral("-tckn")},
                   "Kullanım: velkudf search <dava_klasoru> <sorgu> [--json]"),
        usageError({QStringLiteral("batch-verify"), QStringLiteral("--md")},
                   "Kullanım: velkudf batch-verify <dava_klasoru> [--md|--json]"),
        usageError({QStringLiteral("batch-export")},
                   "Kullanım: velkudf batch-export <dava_klasoru> --to pdf|docx|rtf|html|md|txt -o <cikti_klasoru>")));

// Format words are checked before the input is read: the input here does not exist.
INSTANTIATE_TEST_SUITE_P(
    FormatWords, CLI_dispatch,
    testing::Values(
        failure({QStringLiteral("export"), QStringLiteral("yok.udf"), QStringLiteral("--to"), QStringLiteral("doc")},
                QStringLiteral("Desteklenmeyen hedef format: doc")),
        failure({QStringLiteral("export"), QStringLiteral("yok.udf"), QStringLiteral("--to"), QStringLiteral("DOCX2")},
                QStringLiteral("Desteklenmeyen hedef format: docx2")),
        failure({QStringLiteral("export"), QStringLiteral("yok.udf"), QStringLiteral("--to"), QStringLiteral("")},
                QStringLiteral("Desteklenmeyen hedef format: ")),
        failure({QStringLiteral("batch-export"), QStringLiteral("klasor"), QStringLiteral("--to"), QStringLiteral("htm")},
                QStringLiteral("Desteklenmeyen format: htm")),
        failure({QStringLiteral("batch-export"), QStringLiteral("klasor"), QStringLiteral("--to"), QStringLiteral("UDF")},
                QStringLiteral("Desteklenmeyen format: udf")),
        // A pass phrase variable that is not set is named, before the files are read.
        failure({QStringLiteral("sign"), QStringLiteral("yok.udf"), QStringLiteral("--p12"), QStringLiteral("yok.p12"),
                 QStringLiteral("--pass-env"), QStringLiteral("VELKUDF_TEST_SURELY_UNSET_VARIABLE")},
                QStringLiteral("--pass-env ile verilen ortam değişkeni tanımlı değil: VELKUDF_TEST_SURELY_UNSET_VARIABLE")),
        // An option's value may begin with "-", and a flag the command does not know is passed over.
        failure({QStringLiteral("export"), QStringLiteral("yok.udf"), QStringLiteral("-o"), QStringLiteral("-cikti.docx"),
                 QStringLiteral("--to"), QStringLiteral("doc"), QStringLiteral("--redcat")},
                QStringLiteral("Desteklenmeyen hedef format: doc"))));

// The case-folder commands read their arguments and then the folder, which must be one: a
// missing folder is an error, never a search or audit of nothing.
const QString kMissingFolder = QStringLiteral(VELKUDF_SOURCE_DIR "/klasor: Böyle bir dosya ya da klasör yok");

// The rows hold as long as the source directory has no klasor in it. The last one gives its format
// as MD and must get as far as the folder, which shows that the format word is accepted in
// capitals.
INSTANTIATE_TEST_SUITE_P(
    MissingCaseFolders, CLI_dispatch,
    testing::Values(failure({QStringLiteral("search"), QStringLiteral("klasor"), QStringLiteral("sorgu")}, kMissingFolder),
                    failure({QStringLiteral("batch-verify"), QStringLiteral("klasor"), QStringLiteral("--md")}, kMissingFolder),
                    failure({QStringLiteral("batch-export"), QStringLiteral("klasor"), QStringLiteral("--to"),
                             QStringLiteral("MD")},
                            kMissingFolder)));

// Measures bytes, not characters: the Turkish letters and the long dash in the usage take more
// than one byte each in UTF-8.
TEST(CLI_usage, isSeventeenLinesOf825Bytes) {
  const CliRun run = runVelkudf({QStringLiteral("--help")});
  // Must hold before the next step, which cuts off the last byte whatever it is.
  ASSERT_TRUE(run.out.endsWith('\n'));
  const QByteArray text = run.out.left(run.out.size() - 1);
  EXPECT_EQ(text.size(), 825);
  // With the final line feed gone the remaining ones only separate lines, so 16 of them make 17
  // lines.
  EXPECT_EQ(text.count('\n') + 1, 17);
}

// Output that cannot be written is a failure, never a success; statuses that already say
// something else stay.
TEST(CLI_output, unwritableStandardOutputFails) {
  VELK_NEEDS_SAMPLES();
  // Given relative to the source directory, since the run below names no folder of its own.
  const QString sample = QDir(TestPaths::sourceDir()).relativeFilePath(TestPaths::sample(QStringLiteral("fee-letter.udf")));
  const struct {
    QStringList arguments;
    int status;
  } cases[] = {
      {{QStringLiteral("--version")}, 1},
      {{QStringLiteral("text"), sample}, 1},
      {{QStringLiteral("inspect"), sample, QStringLiteral("--json")}, 1},
      {{QStringLiteral("nosuchcommand")}, 2},
  };
  for (const auto &c : cases) {
    // /dev/full can be opened for writing, but each write to it fails as if the disk were full.
    const CliRun run = runVelkudfWritingTo(QStringLiteral("/dev/full"), c.arguments);
    EXPECT_EQ(run.exitCode, c.status) << testing::PrintToString(run);
    // The text ends in a line feed, so section -1 is the empty rest after it and -2 is the last
    // whole line. The last line is taken because nosuchcommand also has its own error to report.
    const QString last = run.errText().section(QLatin1Char('\n'), -2, -2);
    EXPECT_TRUE(last.startsWith(QStringLiteral("Hata: Standart çıktıya yazılamadı: "))) << run.errText().toStdString();
    // The system's reason between the fixed start and the full stop is left open.
    EXPECT_TRUE(run.errText().endsWith(QStringLiteral(".\n")));
  }
}

}
