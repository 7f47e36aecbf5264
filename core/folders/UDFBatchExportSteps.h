// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFExportFormat.h"
#include "core/folders/UDFCaseFolderSupport.h"
#include "core/folders/UDFFolderAccessError.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The steps of exporting one file of a case folder, shared by the blocking export and the
// asynchronous run. Opening, converting the formats that need no main thread and writing are
// safe on any thread.
namespace UDFBatchExportSteps {

// Why one file produced no output.
struct FileFailure {
  QString description;
};

// The counter each output name of a run is next tried with. Many sources of one name (a
// document per sub-folder) would otherwise probe every name the run has already taken again,
// a number of failing claims that grows with the square of the sources.
using ClaimedNames = QHash<QString, int>;

// The source's file name without its extension: the title of the export and its output name.
QString baseNameOf(const QString &source);

// The files of a batch, the entries named as UDF files that are not read among them (each is
// named among the failures with why, as a search and an audit name them), and the folder they
// are written into (absolute and clean, created).
struct Batch {
  UDFCaseFolderSupport::Collection collection;
  QString outputFolder;
};

// Collects the folder's files and creates the output folder with its parents.
UDFResult<Batch, UDFFolderAccessError> prepare(const QString &folder, bool recursive, const QString &outputFolder);

// The document of one collected file; a refused one fails with why it is not read.
UDFResult<UDFDocument, FileFailure> open(const UDFCaseFolderSupport::Collection &collection, const QString &source);

UDFResult<QByteArray, FileFailure> convert(const UDFDocument &document, UDFExportFormat format, const QString &title);

// Writes `bytes` into `outputFolder` under the sanitised base name, never over anything there:
// a taken name moves on to "<name>_2", "<name>_3"…; the written path.
UDFResult<QString, FileFailure> write(const QByteArray &bytes, const QString &baseName, UDFExportFormat format,
                                      const QString &outputFolder, ClaimedNames &claimed);

// Opens, converts and writes one file: the written path, or why it produced no output. The
// formats that need the main thread must be converted there instead.
UDFResult<QString, FileFailure> exportFile(const UDFCaseFolderSupport::Collection &collection, const QString &source,
                                           UDFExportFormat format, const QString &outputFolder, ClaimedNames &claimed);

}
