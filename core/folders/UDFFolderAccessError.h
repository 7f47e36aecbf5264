// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// A folder operation could not use a folder: the case folder is not a directory it can list,
// or the output folder cannot be created. Carries the system's description of the error.
struct UDFFolderAccessError {
  enum class Code { folderUnreadable, outputFolderFailed };

  Code code = Code::folderUnreadable;
  QString path;
  QString detail; // the system's description (strerror text)

  // The path and the system's description, as the system's own tools report them.
  QString describe() const { return path + QStringLiteral(": ") + detail; }

  bool operator==(const UDFFolderAccessError &) const = default;
};
