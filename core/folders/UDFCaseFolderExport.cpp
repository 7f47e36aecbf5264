// SPDX-License-Identifier: LicenseRef-Proprietary
// Converting every document of a case folder into one export format.
#include "core/convert/UDFExportFormat.h"
#include "core/folders/UDFBatchExportSteps.h"
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFCaseFolderSupport.h"

namespace UDFCaseFolderService {
namespace {

using namespace UDFBatchExportSteps;

// Converts a case folder in one pass on the calling thread: prepare yields the collected files and
// the output folder, then each file goes through exportFile, and its outcome lands in either
// succeededURLs or failures. A file that fails does not end the loop; only a failed prepare makes
// the whole run an error. Both public functions end here and differ only in which formats they let
// through.
UDFResult<UDFBatchExportResult, UDFBatchExportError> exportFolder(const QString &folder, UDFExportFormat format,
                                                                  const QString &outputFolder, bool recursive,
                                                                  const UDFFolderProgress &progress) {
  auto batch = prepare(folder, recursive, outputFolder);
  if (!batch) {
    return UDFBatchExportError(batch.error());
  }
  const QStringList &files = batch->collection.files;
  const QString &output = batch->outputFolder;
  UDFBatchExportResult result;
  result.totalFiles = static_cast<int>(files.size());
  // Declared outside the loop so that every exportFile call of this run gets the same object;
  // inside it, each file would start with no claims.
  ClaimedNames claimed;
  for (int i = 0; i < result.totalFiles; ++i) {
    const QString fileName = UDFCaseFolderSupport::fileName(files[i]);
    if (progress) {
      progress(i + 1, result.totalFiles, fileName);
    }
    const auto written = exportFile(batch->collection, files[i], format, output, claimed);
    if (written) {
      result.succeededURLs.append(*written);
    } else {
      result.failures.append(fileName + QStringLiteral(": ") + written.error().description);
    }
  }
  return result;
}

} // namespace

UDFResult<UDFBatchExportResult, UDFBatchExportError> batchExportFolder(const QString &folder, UDFExportFormat format,
                                                                       const QString &outputFolder, bool recursive,
                                                                       const UDFFolderProgress &progress) {
  // Checked before exportFolder runs, so a refused format returns without the case folder being
  // listed or the output folder prepared.
  if (format == UDFExportFormat::pdf || format == UDFExportFormat::rtf) {
    return UDFBatchExportError(UDFConversionError::encodingFailed(
        QStringLiteral("Toplu PDF/RTF dönüştürme için MainActor batchExportFolderAsync kullanın.")));
  }
  return exportFolder(folder, format, outputFolder, recursive, progress);
}

UDFResult<UDFBatchExportResult, UDFBatchExportError> batchExportFolderAsync(const QString &folder, UDFExportFormat format,
                                                                            const QString &outputFolder, bool recursive,
                                                                            const UDFFolderProgress &progress) {
  // Returns after the last file is done, like the form above; only the format check is left out.
  return exportFolder(folder, format, outputFolder, recursive, progress);
}

}
