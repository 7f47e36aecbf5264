// SPDX-License-Identifier: LicenseRef-Proprietary
// Converting every document of a case folder into one export format.
#include "core/common/UDFFileAccess.h"
#include "core/convert/UDFFormatTable.h"
#include "core/folders/UDFCaseFolderService.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderOrder.h"
#include "core/format/UDFDocumentService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <filesystem>

namespace UDFCaseFolderService {
namespace {

// The description of why one file produced no output.
struct FileFailure {
  QString description;
};

using Converted = UDFResult<QByteArray, FileFailure>;

// The characters that other systems (and UYAP's own) do not allow in file names.
bool isUnsafeNameCharacter(QChar c) {
  return QStringView(u"/\\:?%*|\"<>").contains(c);
}

QString sanitizedBaseName(const QString &baseName) {
  QString name = baseName;
  for (QChar &c : name) {
    if (isUnsafeNameCharacter(c)) {
      c = u'_';
    }
  }
  return name.isEmpty() ? QStringLiteral("belge") : name;
}

QString baseNameOf(const QString &fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? fileName : fileName.left(dot);
}

Converted convert(const UDFDocument &document, UDFExportFormat format, const QString &title) {
  auto bytes = UDFFormatTable::row(format).exportFunction(document, title);
  if (!bytes) {
    return FileFailure{bytes.error().describe()};
  }
  return std::move(bytes).value();
}

// The counter each output name of a run is next tried with. Many sources of one name (a
// document per sub-folder) would otherwise probe every name the run has already taken again,
// a number of failing claims that grows with the square of the sources.
using ClaimedNames = QHash<QString, int>;

// Reads, opens, converts and writes one file; the written path, or the failure's description.
UDFResult<QString, FileFailure> exportFile(const QString &source, UDFExportFormat format, const QString &outputFolder,
                                           ClaimedNames &claimed) {
  const QString baseName = baseNameOf(UDFCaseFolderSupport::fileName(source));
  const auto document = UDFDocumentService::openFile(source);
  if (!document) {
    return FileFailure{describeError(document.error())};
  }
  const Converted bytes = convert(*document, format, baseName);
  if (!bytes) {
    return bytes.error();
  }
  const QString name = sanitizedBaseName(baseName);
  const QString extension = format.fileExtension();
  const QString key = name + QLatin1Char('.') + extension;
  const int first = claimed.value(key, 1);
  int counter = first;
  auto written = UDFFileAccess::writeUnderFreeName(outputFolder, [&](int attempt) {
    counter = first + attempt - 1;
    return (counter == 1 ? name : name + QLatin1Char('_') + QString::number(counter)) + QLatin1Char('.') + extension;
  }, *bytes);
  if (!written) {
    return FileFailure{written.error().description};
  }
  claimed.insert(key, counter + 1);
  return written.value();
}

std::optional<UDFFolderAccessError> createFolder(const QString &path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
  if (error) {
    return UDFFolderAccessError{UDFFolderAccessError::Code::outputFolderFailed, path,
                                qt_error_string(error.value())};
  }
  return std::nullopt;
}

UDFResult<UDFBatchExportResult, UDFBatchExportError> exportFolder(const QString &folder, UDFExportFormat format,
                                                                  const QString &outputFolder, bool recursive,
                                                                  const UDFFolderProgress &progress) {
  const UDFFolderOrder order;
  auto collection = UDFCaseFolderSupport::collect(folder, recursive, order);
  if (!collection) {
    return UDFBatchExportError(collection.error());
  }
  const QString output = QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath());
  if (auto error = createFolder(output)) {
    return UDFBatchExportError(*error);
  }
  const QStringList &files = collection->files;
  UDFBatchExportResult result;
  result.totalFiles = static_cast<int>(files.size());
  ClaimedNames claimed;
  for (int i = 0; i < result.totalFiles; ++i) {
    const QString fileName = UDFCaseFolderSupport::fileName(files[i]);
    if (progress) {
      progress(i + 1, result.totalFiles, fileName);
    }
    const auto written = exportFile(files[i], format, output, claimed);
    if (written) {
      result.succeededURLs.append(*written);
    } else {
      result.failures.append(fileName + QStringLiteral(": ") + written.error().description);
    }
  }
  return result;
}

} // namespace

UDFResult<UDFBatchExportResult, UDFBatchExportError> batchExportFolder(const QString &folder,
                                                                       UDFExportFormat format,
                                                                       const QString &outputFolder,
                                                                       bool recursive,
                                                                       const UDFFolderProgress &progress) {
  if (UDFFormatTable::row(format).exportNeeds.mainThread) {
    return UDFBatchExportError(UDFConversionError::encodingFailed(
        QStringLiteral("Toplu PDF/RTF dönüştürme için MainActor batchExportFolderAsync kullanın.")));
  }
  return exportFolder(folder, format, outputFolder, recursive, progress);
}

UDFResult<UDFBatchExportResult, UDFBatchExportError> batchExportFolderAsync(const QString &folder,
                                                                            UDFExportFormat format,
                                                                            const QString &outputFolder,
                                                                            bool recursive,
                                                                            const UDFFolderProgress &progress) {
  return exportFolder(folder, format, outputFolder, recursive, progress);
}

}
