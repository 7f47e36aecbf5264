// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/VelkCLIInputFailure.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// File locations and file work of the commands.
namespace VelkCLIFiles {

// A path argument as an absolute, cleaned path (relative ones against the current folder).
QString absolutePath(const QString &argument);

// The last path component.
QString fileName(const QString &path);

// The file name without its last extension ("report.udf" -> "report"; "report" and ".hidden"
// stay as they are).
QString baseName(const QString &path);

// `path` with its last extension replaced by `extension` (appended when it has none):
// ("a/report.udf", "md") -> "a/report.md".
QString replacingExtension(const QString &path, const QString &extension);

// Both paths name the same file: equal absolute paths, or, when both exist, equal canonical
// paths (so a link or another spelling of the input is caught too).
bool isSameFile(const QString &left, const QString &right);

// Opens a UDF container or bare content.xml; the error says why, in Turkish.
std::variant<UDFDocument, VelkCLIInputFailure> readDocument(const QString &path);

// The whole file, or the system's description of why it could not be read. A file (or a device
// without end) larger than `maxSize` bytes is refused.
std::variant<QByteArray, QString> readBytes(const QString &path, qint64 maxSize);

// Writes through a temporary file that then replaces the target, creating the folders it lies
// in when they are missing, as the document service's save does (UDFFileAccess::writeAtomically);
// on failure nothing is left behind and the system's description is returned.
std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes);

}
