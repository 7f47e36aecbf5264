// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/VelkUDFCLI.h"

#include "VelkUDFVersion.h"
#include "cli/VelkCLIArguments.h"
#include "cli/VelkCLIOutput.h"
#include "cli/commands/VelkUDFCLICommands.h"

#include <array>
#include <utility>

namespace VelkUDFCLI {
namespace {

using Runner = VelkCLIStatus (*)(const VelkCLIArguments &);

// A command word, its run operation and its usage line.
struct Command {
  // commandFor compares this exactly and case-sensitively, so "Inspect" does not find "inspect".
  // It is read as Latin-1, so a word must stay within that set.
  const char *word;
  // Gets the arguments that follow the command word. The status it returns becomes the exit status
  // of the process through main.
  Runner run;
  // UTF-8, because letters such as "Ğ" and "İ" lie outside Latin-1; failWithUsage therefore
  // decodes it with fromUtf8, unlike the word.
  const char *usage;
};

// The count is written out, so a new command needs both a row and a higher number. Too low a
// number does not compile, while too high a number compiles and leaves rows of null pointers at
// the end. usageText lists the commands separately and has to be extended by hand as well.
const std::array<Command, 13> kCommands{{
    {"inspect", runInspect, "Kullanım: velkudf inspect <dosya.udf> [--json]"},
    {"verify", runVerify, "Kullanım: velkudf verify <dosya.udf> [--json]"},
    {"text", runText, "Kullanım: velkudf text <dosya.udf>"},
    {"xml", runXML, "Kullanım: velkudf xml <dosya.udf>"},
    {"export", runExport, "Kullanım: velkudf export <dosya.udf> --to pdf|docx|rtf|html|md|txt|udf -o <cikti>"},
    {"convert", runConvert, "Kullanım: velkudf convert <girdi.docx|rtf|html|txt|md> -o <cikti.udf>"},
    {"diff", runDiff, "Kullanım: velkudf diff <eski.udf> <yeni.udf> [--json]"},
    {"kvkk", runKVKK, "Kullanım: velkudf kvkk <dosya.udf> [--redact -o <anonim.udf>] [--json]"},
    {"scan-to-udf", runScanToUDF, "Kullanım: velkudf scan-to-udf <tarama.tif|pdf> [--embed] [-o <cikti.udf>]"},
    {"sign", runSign,
     "Kullanım: velkudf sign <dosya.udf> --p12 <sertifika.p12> --pass-env <DEĞİŞKEN>|--pass|--password <parola> "
     "[-o <imzali.udf>]"},
    {"search", runSearch, "Kullanım: velkudf search <dava_klasoru> <sorgu> [--json]"},
    {"batch-verify", runBatchVerify, "Kullanım: velkudf batch-verify <dava_klasoru> [--md|--json]"},
    {"batch-export", runBatchExport,
     "Kullanım: velkudf batch-export <dava_klasoru> --to pdf|docx|rtf|html|md|txt -o <cikti_klasoru>"},
}};

// Scans the table in order and returns a pointer into it. The table is static, so the pointer
// stays valid for the whole run and the caller must not free it. An unknown word gives nullptr,
// which main turns into the unknownCommand status.
const Command *commandFor(const QString &word) {
  for (const Command &command : kCommands) {
    if (word == QLatin1String(command.word)) {
      return &command;
    }
  }
  return nullptr;
}

bool isOneOf(const QString &word, std::initializer_list<const char *> words) {
  for (const char *candidate : words) {
    if (word == QLatin1String(candidate)) {
      return true;
    }
  }
  return false;
}

}

// Each runner passes its own command word as a literal, and that word has to be in kCommands. The
// assertion checks this in debug builds only, so a renamed table row must be followed by the
// literals in its runner.
VelkCLIStatus failWithUsage(const char *word) {
  const Command *command = commandFor(QString::fromLatin1(word));
  Q_ASSERT(command != nullptr);
  // The usage line goes through the ordinary error exit, so a missing file for inspect prints
  // "Hata: Kullanım: velkudf inspect …" on standard error and ends with status 1.
  return VelkCLIOutput::fail(QString::fromUtf8(command->usage));
}

QString versionText() {
  // Both values go into one arg call, which fills the two markers in a single pass; a "%2" inside
  // the first value would stay as it is.
  return QStringLiteral("velkudf %1 (build %2)")
      .arg(QString::fromLatin1(VelkUDFVersion::marketing), QString::fromLatin1(VelkUDFVersion::build));
}

QString usageText() {
  return QStringLiteral(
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
      "  velkudf --version");
}

QStringList arguments(int argc, char **argv) {
  QStringList result;
  // Starts at 1 to skip the program path. With argc 0 or 1 the loop does not run and the list is
  // empty, which main answers with the usage text.
  for (int i = 1; i < argc; ++i) {
    result.append(QString::fromLocal8Bit(argv[i]));
  }
  return result;
}

int main(const QStringList &arguments) {
  // Has to come before first(), which needs a non-empty list. A bare "velkudf" counts as a request
  // for help and succeeds.
  if (arguments.isEmpty()) {
    VelkCLIOutput::printLine(usageText());
    return exitCode(VelkCLIStatus::success);
  }
  const QString word = arguments.first();
  if (isOneOf(word, {"--version", "-v", "version"})) {
    VelkCLIOutput::printLine(versionText());
    return exitCode(VelkCLIStatus::success);
  }
  if (isOneOf(word, {"--help", "-h", "help"})) {
    VelkCLIOutput::printLine(usageText());
    return exitCode(VelkCLIStatus::success);
  }
  if (const Command *command = commandFor(word)) {
    // mid(1) drops the command word, so for "export a.udf --to rtf" the runner sees "a.udf --to
    // rtf" and its first positional is the file.
    return exitCode(command->run(VelkCLIArguments(arguments.mid(1))));
  }
  // The complaint goes to standard error and the usage text to standard output. Status 2 lets a
  // script tell a mistyped command from one that ran and failed with 1.
  VelkCLIOutput::printErrorLine(QStringLiteral("Bilinmeyen komut: ") + word);
  VelkCLIOutput::printLine(usageText());
  return exitCode(VelkCLIStatus::unknownCommand);
}

}
