// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/folders/UDFFolderAccessError.h"
#include "core/format/UDFDocumentService.h"

#include <QHash>
#include <QString>
#include <QStringList>

class UDFFolderOrder;

// The steps every case-folder operation shares.
namespace UDFCaseFolderSupport {

struct Collection {
  QString folder;    // absolute and clean
  QStringList files; // absolute, in folder order; the refused ones among them
  // Entries named as UDF files that are not read, by their path, with the system's reason: a
  // named pipe, a device or a socket (reading one may wait forever), and a symbolic link, which
  // a case folder never follows (to a file, a device, or round in a loop). A link to a folder is
  // no file and is passed over as links to folders are.
  QHash<QString, QString> refused;

  // The files that are read, without the refused ones: what collectUDFFiles gives.
  QStringList readableFiles() const;
};

// collectUDFFiles with an order the caller reuses for the rest of its operation, and the refused
// entries besides.
UDFResult<Collection, UDFFolderAccessError> collect(const QString &folder, bool recursive, const UDFFolderOrder &order);

// The document of one collected file; a refused one fails as a file that cannot be read does,
// without being opened.
UDFResult<UDFDocument, UDFDocumentOpenError> openDocument(const Collection &collection, const QString &file);

// The path of `file` below `folder` (both clean), its sub-folders and name joined by "/"; the
// file's name when it does not lie below `folder`.
QString relativePath(const QString &file, const QString &folder);

// The last path component.
QString fileName(const QString &path);

}
