// SPDX-License-Identifier: LicenseRef-Proprietary
// search, batch-verify and batch-export: the case-folder commands. Their arguments are read
// and checked here; the case-folder services they call are not part of this build yet, and
// each command marks the one place where its service call goes.
#include "cli/VelkCLIFiles.h"
#include "cli/VelkCLIOutput.h"
#include "cli/commands/VelkCLIExportTargets.h"
#include "cli/commands/VelkUDFCLICommands.h"

#include <QDir>

namespace VelkUDFCLI {

VelkCLIStatus runSearch(const VelkCLIArguments &args) {
  const QStringList positionals = args.positionals();
  if (positionals.size() < 2) {
    return VelkCLIOutput::fail(QStringLiteral("Kullanım: velkudf search <dava_klasoru> <sorgu> [--json]"));
  }
  // Service call: search the folder tree (case-insensitive, recursive) for positionals[1],
  // then print the hits as JSON with "--json", else the totals line and one line per hit.
  return VelkCLIOutput::unavailable(QStringLiteral("search"));
}

VelkCLIStatus runBatchVerify(const VelkCLIArguments &args) {
  if (!args.firstPositional()) {
    return VelkCLIOutput::fail(QStringLiteral("Kullanım: velkudf batch-verify <dava_klasoru> [--md|--json]"));
  }
  // Service call: verify every UDF file of the folder tree, then print JSON ("--json" wins),
  // the Markdown audit report ("--md") or the totals line and one line per file.
  return VelkCLIOutput::unavailable(QStringLiteral("batch-verify"));
}

VelkCLIStatus runBatchExport(const VelkCLIArguments &args) {
  const auto folder = args.firstPositional();
  if (!folder) {
    return VelkCLIOutput::fail(QStringLiteral(
        "Kullanım: velkudf batch-export <dava_klasoru> --to pdf|docx|rtf|html|md|txt -o <cikti_klasoru>"));
  }
  const QString word = args.optionValue(QStringLiteral("--to")).value_or(QStringLiteral("pdf")).toLower();
  const auto target = VelkCLIExportTargets::forBatchWord(word);
  if (!target) {
    return VelkCLIOutput::fail(QStringLiteral("Desteklenmeyen format: ") + word);
  }
  const QString outputFolder = VelkCLIFiles::absolutePath(args.outputOption().value_or(
      QDir(VelkCLIFiles::absolutePath(*folder)).filePath(QStringLiteral("cikti_") + target->extension)));
  // Service call: export the folder tree into `outputFolder`, then print "Toplu dönüştürme: "
  // with the written and total counts and the folder, and each failure as "  Hata: " on
  // standard error.
  Q_UNUSED(outputFolder);
  return VelkCLIOutput::unavailable(QStringLiteral("batch-export"));
}

}
