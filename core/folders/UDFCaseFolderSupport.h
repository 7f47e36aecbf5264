// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/folders/UDFFolderAccessError.h"

#include <QString>
#include <QStringList>

class UDFFolderOrder;

// The steps every case-folder operation shares.
namespace UDFCaseFolderSupport {

struct Collection {
  QString folder;    // absolute and clean
  QStringList files; // absolute, in folder order
};

// collectUDFFiles with an order the caller reuses for the rest of its operation.
UDFResult<Collection, UDFFolderAccessError> collect(const QString &folder, bool recursive, const UDFFolderOrder &order);

// The path of `file` below `folder` (both clean), its sub-folders and name joined by "/"; the
// file's name when it does not lie below `folder`.
QString relativePath(const QString &file, const QString &folder);

// The last path component.
QString fileName(const QString &path);

}
