// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// Whole-file reads with a size bound and atomic whole-file replacement. Failures carry the
// system's description of the error (strerror text), which callers put after their own prefix.
// Why a file operation failed: the system's description of the error.
struct UDFFileFailure {
  QString description;
  bool operator==(const UDFFileFailure &) const = default;
};

namespace UDFFileAccess {

// Whether writeAtomically creates the missing folders of its target or fails on them.
enum class MissingFolders { create, fail };

// The mode of the file writeAtomically leaves: that of the file it replaces (a new file: the
// usual mode under the umask), or readable and writable by its owner only, whatever was there
// before (for files that hold names and paths of other people's documents).
enum class FileMode { keep, ownerOnly };

// The file's bytes, or the description of why it cannot be read. A file larger than `maxSize`
// is refused ("dosya çok büyük (sınır 300 MB)") before anything is read, and one that grows
// past it while it is read is refused then. Only a regular file (or a link to one) is read: a
// folder is refused as the system refuses it ("Is a directory"), a named pipe, a device or a
// socket as UDFSystemErrorWording::notARegularFile() says, and none of them is waited on.
UDFResult<QByteArray, QString> readAll(const QString &path, qint64 maxSize);

// Why readAll would refuse the file at `path` before reading it (missing, not permitted, not a
// regular file), or nothing: for readers that open the file themselves, such as the image and
// PDF decoders.
std::optional<QString> whyUnreadable(const QString &path);

// Replaces the file at `path` with `bytes` through a temporary sibling named
// "." + file name + "." + upper-case UUID + ".part", renamed over the target, so that the target
// always holds either the old or the new complete file. A symbolic link at `path` is followed and
// the file it points to is replaced; the link stays. The new file takes the mode of the file it
// replaces. Missing folders are created unless `folders` says to fail. File and folder are flushed to disk before and after the
// rename. On failure no temporary file is left and the old file is untouched (unless the failure
// comes after the rename, from the final flush). After a successful write, temporaries of the
// same target left by writers that were killed before their rename are removed (see
// UDFTemporarySiblings). Returns the failure's description, or nothing.
std::optional<QString> writeAtomically(const QString &path, QByteArrayView bytes, MissingFolders folders = MissingFolders::create,
                                       FileMode fileMode = FileMode::keep);

// Writes `bytes` as a new file in the existing `folder` under the first of the names
// `nameFor(1)`, `nameFor(2)`, … at which nothing exists, and returns the new file's path. The
// name is claimed atomically (a flushed temporary file is renamed without replacing, or
// linked), so writers racing for one name each end with their own file, whole from the
// moment it appears, and nothing that already exists is ever replaced. On failure nothing is
// left behind; after a success, temporaries of killed writers in the folder are removed.
UDFResult<QString, UDFFileFailure> writeUnderFreeName(const QString &folder, const std::function<QString(int)> &nameFor,
                                                      QByteArrayView bytes);

}
