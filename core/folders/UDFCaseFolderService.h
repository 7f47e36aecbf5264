// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/convert/UDFExportFormat.h"
#include "core/folders/UDFBatchExportResult.h"
#include "core/folders/UDFBatchVerifyItem.h"
#include "core/folders/UDFCaseSearchHit.h"
#include "core/folders/UDFFolderAccessError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <variant>
#include <vector>

// Called before each file of a folder operation is read: the 1-based position of that file,
// the number of collected files and the file's name. Never called for an empty folder.
using UDFFolderProgress = std::function<void(int position, int total, const QString &fileName)>;

// Asked before each file of a search or an audit, after its progress report, on the thread the
// operation runs on: true ends the operation there with what it has done so far (a window
// whose sheet has closed stops the folder it was reading).
using UDFFolderStopRequest = std::function<bool()>;

// What a batch export can fail with as a whole (single files only ever become failure texts).
using UDFBatchExportError = std::variant<UDFFolderAccessError, UDFConversionError>;

// The operations on the UDF files of a case folder: collection, search, signature audit and
// batch export. Stateless: every call reads the folder afresh. Folder paths may be relative
// (to the current folder); the paths handed back are absolute and clean.
namespace UDFCaseFolderService {

// The regular files ending in ".udf" (in any case) of `folder`, recursively or not, without
// symbolic links and without hidden files or anything inside hidden folders, in the fixed
// folder order of their full paths. A `folder` that is not a directory this process can list
// is an error in both modes; sub-folders that cannot be listed are passed over.
UDFResult<QStringList, UDFFolderAccessError> collectUDFFiles(const QString &folder, bool recursive);

// The documents whose plain text contains `query` (trimmed), with Turkish case rules when
// `caseSensitive` is false. A blank query gives (0, no hits) without touching the folder.
// Files that cannot be read or opened are named with the reason and otherwise passed over.
UDFResult<UDFCaseSearchResult, UDFFolderAccessError> searchFolder(const QString &folder, const QString &query, bool caseSensitive,
                                                                  bool recursive, const UDFFolderProgress &progress,
                                                                  const UDFFolderStopRequest &shouldStop = {});

// One item per collected file, in collection order; a file that cannot be read or opened
// becomes a malformed item and the batch goes on.
UDFResult<std::vector<UDFBatchVerifyItem>, UDFFolderAccessError> batchVerifyFolder(const QString &folder, bool recursive,
                                                                                   const UDFFolderProgress &progress,
                                                                                   const UDFFolderStopRequest &shouldStop = {});

// The Turkish Markdown audit report of `items`; `folderName` is shown as given.
QString markdownAuditReport(const std::vector<UDFBatchVerifyItem> &items, const QString &folderName);

// Converts every collected file to `format` into `outputFolder` (created when missing) under
// the file's sanitised base name, never replacing anything already there: a taken name moves
// on to "<name>_2", "<name>_3" and so on, and a name is claimed atomically, so concurrent
// exports into one folder cannot overwrite each other. An entry named as a UDF file that is not
// read (a named pipe, a device, a link) is among the failures with why, as a file that cannot
// be read is. Any thread; refuses PDF and RTF, which
// the case folder's export tab sends to the form below (only PDF needs its main thread).
UDFResult<UDFBatchExportResult, UDFBatchExportError> batchExportFolder(const QString &folder, UDFExportFormat format,
                                                                       const QString &outputFolder, bool recursive,
                                                                       const UDFFolderProgress &progress);

// The same for every format, PDF and RTF included: call it on the main thread of a
// QGuiApplication, where the PDF export runs.
UDFResult<UDFBatchExportResult, UDFBatchExportError> batchExportFolderAsync(const QString &folder, UDFExportFormat format,
                                                                            const QString &outputFolder, bool recursive,
                                                                            const UDFFolderProgress &progress);

}
