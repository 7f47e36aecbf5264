// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Finds an executable by name in a fixed order of folders: the application's resources (their
// "bin" subfolder first), the caller's folders, the usual bin folders, then PATH. Only a
// regular file that this user may execute counts, and a PATH entry that is not absolute is
// skipped: it would name a different folder in every working directory.
namespace VelkBinaryLocator {

// The usual bin folders, in order.
const QStringList &fixedDirectories();

// `path` is a regular file (after links) that this user may execute.
bool isExecutableFile(const QString &path);

// `resourcesDirectory` is the running application's resources folder, when it has one.
std::optional<QString> locate(const QString &name, const std::optional<QString> &resourcesDirectory,
                              const QStringList &extraSearchDirectories);

// The absolute entries of a PATH value, in order.
QStringList searchPathDirectories(const QString &pathValue);

} // namespace VelkBinaryLocator
