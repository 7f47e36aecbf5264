// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFBatchExportSteps.h"

#include "base/UDFFileAccess.h"
#include "core/convert/UDFFormatTable.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderOrder.h"
#include "core/format/UDFDocumentService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace UDFBatchExportSteps {
namespace {

// The characters that other systems (and UYAP's own) do not allow in file names.
bool isUnsafeNameCharacter(QChar c) { return QStringView(u"/\\:?%*|\"<>").contains(c); }

// Replaces each forbidden character by one underscore, so "a:b" and "a?b" both become "a_b";
// write() then tells such names apart by its counter. An empty name gets a fixed word, as the
// output would otherwise be named by its extension alone.
QString sanitizedBaseName(const QString &baseName) {
  QString name = baseName;
  for (QChar &c : name) {
    if (isUnsafeNameCharacter(c)) {
      c = u'_';
    }
  }
  return name.isEmpty() ? QStringLiteral("belge") : name;
}

// A folder that already exists is no error, and the error code overload reports a failure by the
// system as a value instead of an exception.
std::optional<UDFFolderAccessError> createFolder(const QString &path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
  if (error) {
    return UDFFolderAccessError{UDFFolderAccessError::Code::outputFolderFailed, path, qt_error_string(error.value())};
  }
  return std::nullopt;
}

}

// Cuts at the last dot only: "a.b.udf" gives "a.b", and a name without a dot stays whole.
QString baseNameOf(const QString &source) {
  const QString fileName = UDFCaseFolderSupport::fileName(source);
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? fileName : fileName.left(dot);
}

UDFResult<Batch, UDFFolderAccessError> prepare(const QString &folder, bool recursive, const QString &outputFolder) {
  const UDFFolderOrder order;
  // Collecting comes before the output folder is created: an unreadable source leaves no new
  // folder behind, and files exported into the source folder itself are not picked up by the same
  // run.
  auto collection = UDFCaseFolderSupport::collect(folder, recursive, order);
  if (!collection) {
    return collection.error();
  }
  const QString output = QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath());
  if (auto error = createFolder(output)) {
    return *error;
  }
  return Batch{std::move(collection).value(), output};
}

UDFResult<UDFDocument, FileFailure> open(const UDFCaseFolderSupport::Collection &collection, const QString &source) {
  auto document = UDFCaseFolderSupport::openDocument(collection, source);
  if (!document) {
    return FileFailure{describeError(document.error())};
  }
  return std::move(document).value();
}

UDFResult<QByteArray, FileFailure> convert(const UDFDocument &document, UDFExportFormat format, const QString &title) {
  auto bytes = UDFFormatTable::row(format).exportFunction(document, title);
  if (!bytes) {
    return FileFailure{bytes.error().describe()};
  }
  return std::move(bytes).value();
}

UDFResult<QString, FileFailure> write(const QByteArray &bytes, const QString &baseName, UDFExportFormat format,
                                      const QString &outputFolder, ClaimedNames &claimed) {
  const QString name = sanitizedBaseName(baseName);
  const QString extension = format.fileExtension();
  // Built from the sanitised name, so sources that differ only in replaced characters share one
  // counter.
  const QString key = name + QLatin1Char('.') + extension;
  const int first = claimed.value(key, 1);
  int counter = first;
  auto written = UDFFileAccess::writeUnderFreeName(
      outputFolder,
      [&](int attempt) {
        // Attempts count from 1. For a new key `first` is 1, so the tries are "x.pdf", then
        // "x_2.pdf"; if the second succeeds, 3 is stored and the next source of that name begins
        // at "x_3.pdf".
        counter = first + attempt - 1;
        return (counter == 1 ? name : name + QLatin1Char('_') + QString::number(counter)) + QLatin1Char('.') + extension;
      },
      bytes);
  if (!written) {
    return FileFailure{written.error().description};
  }
  // Reached only after a successful write, so a failed one leaves the counter where it was.
  claimed.insert(key, counter + 1);
  return written.value();
}

UDFResult<QString, FileFailure> exportFile(const UDFCaseFolderSupport::Collection &collection, const QString &source,
                                           UDFExportFormat format, const QString &outputFolder, ClaimedNames &claimed) {
  // The title passed to convert() keeps the characters that write() replaces in the file name.
  const QString baseName = baseNameOf(source);
  const auto document = open(collection, source);
  if (!document) {
    return document.error();
  }
  const auto bytes = convert(*document, format, baseName);
  if (!bytes) {
    return bytes.error();
  }
  return write(*bytes, baseName, format, outputFolder, claimed);
}

}
