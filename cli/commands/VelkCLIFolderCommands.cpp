// SPDX-License-Identifier: LicenseRef-Proprietary
// search, batch-verify and batch-export: the case-folder commands. Every folder operation runs
// over the whole tree (recursive) without a progress callback, so nothing is printed while a
// folder is processed.
#include "cli/VelkCLIFiles.h"
#include "cli/VelkCLIOutput.h"
#include "cli/commands/VelkCLICommandSupport.h"
#include "cli/commands/VelkCLIExportTargets.h"
#include "cli/commands/VelkUDFCLICommands.h"

#include "core/folders/UDFCaseFolderService.h"
#include "core/format/UDFDocumentService.h" // describeError

#include <QDir>
#include <QJsonArray>

#include <algorithm>

using VelkCLIOutput::printable;
using VelkCLIOutput::printLine;

namespace VelkUDFCLI {
namespace {

// Names and paths in the messages come from the file system: shown without control characters.
template <typename Error> VelkCLIStatus failWith(const Error &error) {
  return VelkCLIOutput::fail(printable(describeError(error)));
}

VelkCLIStatus failWith(const UDFFolderAccessError &error) { return VelkCLIOutput::fail(printable(error.describe())); }

template <typename Item> QJsonArray jsonArray(const std::vector<Item> &items) {
  QJsonArray array;
  for (const Item &item : items) {
    array.append(item.toJson());
  }
  return array;
}

void printHits(const UDFCaseSearchResult &result) {
  printLine(QStringLiteral("Taranan .udf: ") + QString::number(result.scannedCount) + QStringLiteral(" · Eşleşen belge: ") +
            QString::number(result.hits.size()));
  for (const UDFCaseSearchHit &hit : result.hits) {
    printLine(QStringLiteral("  • ") + printable(hit.relativePath) + QStringLiteral(" (") + QString::number(hit.matchCount) +
              QStringLiteral("×)"));
    // A snippet is document text: a stray carriage return or escape sequence in it must not
    // reach the terminal either.
    if (!hit.snippets.isEmpty()) {
      printLine(QStringLiteral("    ") + printable(hit.snippets.first()));
    }
  }
}

// One indented line per file that could not be read: its path and why.
QString unreadableLines(const QStringList &unreadable) {
  QString lines;
  for (const QString &file : unreadable) {
    lines += QStringLiteral("\n  ") + printable(file);
  }
  return lines;
}

void printVerifySummary(const std::vector<UDFBatchVerifyItem> &items) {
  const auto total = static_cast<qsizetype>(items.size());
  const auto intact = std::count_if(items.begin(), items.end(),
                                    [](const UDFBatchVerifyItem &item) { return item.isIntegrityIntact; });
  const auto unsignedCount = std::count_if(
      items.begin(), items.end(), [](const UDFBatchVerifyItem &item) { return item.status == UDFSignatureStatus::unsigned_; });
  printLine(QStringLiteral("Toplam: ") + QString::number(total) + QStringLiteral(" · Doğrulandı: ") + QString::number(intact) +
            QStringLiteral(" · İmzasız: ") + QString::number(unsignedCount) + QStringLiteral(" · Sorunlu: ") +
            QString::number(total - intact - unsignedCount));
  for (const UDFBatchVerifyItem &item : items) {
    printLine(QStringLiteral("  [") + UDFSignatureStatusText::rawValue(item.status) + QStringLiteral("] ") +
              printable(item.relativePath));
  }
}

// Scripts tell a clean folder from one with a tampered or unreadable file by the status
// alone, as they do for one file with verify.
VelkCLIStatus verifyStatus(const std::vector<UDFBatchVerifyItem> &items) {
  const bool broken = std::any_of(items.begin(), items.end(), [](const UDFBatchVerifyItem &item) {
    return item.status == UDFSignatureStatus::invalidOrTampered || item.status == UDFSignatureStatus::malformed;
  });
  return broken ? VelkCLIStatus::signatureBroken : VelkCLIStatus::success;
}

}

VelkCLIStatus runSearch(const VelkCLIArguments &args) {
  const QStringList positionals = args.positionals();
  if (positionals.size() < 2) {
    return failWithUsage("search");
  }
  const auto result = UDFCaseFolderService::searchFolder(positionals.at(0), positionals.at(1), false, true, {});
  if (!result) {
    return failWith(result.error());
  }
  // "No match" must not stand for "nothing could be read"; each file that could not be is
  // named, so that the user can look at it.
  const QString unreadable = unreadableLines(result->unreadable);
  if (result->scannedCount > 0 && result->unreadable.size() == result->scannedCount) {
    return VelkCLIOutput::fail(QStringLiteral("Klasördeki .udf dosyalarının hiçbiri okunamadı (") +
                               QString::number(result->scannedCount) + QStringLiteral(" dosya):") + unreadable);
  }
  if (!result->unreadable.isEmpty()) {
    VelkCLIOutput::printErrorLine(QStringLiteral("Uyarı: ") + QString::number(result->unreadable.size()) +
                                  QStringLiteral(" .udf dosyası okunamadı; onlarda aranmadı:") + unreadable);
  }
  if (VelkCLICommandSupport::wantsJson(args)) {
    return VelkCLIOutput::printJSON(jsonArray(result->hits));
  }
  printHits(*result);
  return VelkCLIStatus::success;
}

VelkCLIStatus runBatchVerify(const VelkCLIArguments &args) {
  const auto folder = args.firstPositional();
  if (!folder) {
    return failWithUsage("batch-verify");
  }
  const auto items = UDFCaseFolderService::batchVerifyFolder(*folder, true, {});
  if (!items) {
    return failWith(items.error());
  }
  if (VelkCLICommandSupport::wantsJson(args)) {
    if (VelkCLIOutput::printJSON(jsonArray(*items)) != VelkCLIStatus::success) {
      return VelkCLIStatus::failure;
    }
  } else if (args.hasFlag(QStringLiteral("--md"))) {
    // Like every multi-line item, the report is printed unchanged and followed by one "\n".
    printLine(UDFCaseFolderService::markdownAuditReport(*items, VelkCLIFiles::fileName(VelkCLIFiles::absolutePath(*folder))));
  } else {
    printVerifySummary(*items);
  }
  return verifyStatus(*items);
}

VelkCLIStatus runBatchExport(const VelkCLIArguments &args) {
  const auto folder = args.firstPositional();
  if (!folder) {
    return failWithUsage("batch-export");
  }
  const QString word = args.optionValue(QStringLiteral("--to")).value_or(QStringLiteral("pdf")).toLower();
  const auto target = VelkCLIExportTargets::forBatchWord(word);
  if (!target) {
    return VelkCLIOutput::fail(QStringLiteral("Desteklenmeyen format: ") + word);
  }
  const QString outputFolder = VelkCLIFiles::absolutePath(args.outputOption().value_or(
      QDir(VelkCLIFiles::absolutePath(*folder)).filePath(QStringLiteral("cikti_") + target->extension)));
  const auto result = UDFCaseFolderService::batchExportFolderAsync(*folder, target->format, outputFolder, true, {});
  if (!result) {
    return failWith(result.error());
  }
  printLine(QStringLiteral("Toplu dönüştürme: ") + QString::number(result->succeededURLs.size()) + QLatin1Char('/') +
            QString::number(result->totalFiles) + QStringLiteral(" .udf → ") + printable(outputFolder));
  for (const QString &failure : result->failures) {
    VelkCLIOutput::printErrorLine(QStringLiteral("  Hata: ") + printable(failure));
  }
  return VelkCLIStatus::success;
}

}
