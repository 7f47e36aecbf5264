// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// File work of the suite folder. The folder is shared by every application of the user, so
// it is kept private (0700, files 0600), files are replaced atomically, and a reader only
// trusts a regular file of its own user that it did not reach through a link.
namespace VelkSuiteFiles {

// No status record, tile or settings file of the suite comes near this size.
inline constexpr qint64 maxFileBytes = 1 << 20;

// Creates `path` and its missing parents with mode 0700; a folder of ours that exists is
// narrowed to 0700. False when it is not a folder of ours afterwards.
bool ensurePrivateDirectory(const QString &path);

// Writes `bytes` to a temporary file beside `path` (hidden, with a name that does not end in
// ".json", mode 0600) and moves it over `path`. On failure `path` is untouched.
bool writeAtomically(const QString &path, const QByteArray &bytes);

// The bytes of a regular file owned by the effective user, opened without following a
// link, of at most `maxBytes`; nothing otherwise.
std::optional<QByteArray> readOwnedFile(const QString &path, qint64 maxBytes = maxFileBytes);

// Up to `maxBytes` of a kernel text file (which reports no size); nothing when unreadable.
std::optional<QByteArray> readKernelText(const QString &path, qint64 maxBytes = maxFileBytes);

void removeFile(const QString &path);

// The names in `folder` that do not start with ".", in the folder's own order; empty when
// the folder cannot be listed.
QStringList visibleEntries(const QString &folder);

}
