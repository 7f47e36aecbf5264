// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/UDFZipEntry.h"
#include "core/container/UDFZipError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

// The one ZIP reader and writer of the system (UDF containers and DOCX packages), in memory, on
// zlib's raw DEFLATE and CRC-32. Single disk, no ZIP64. The reader is written for hostile input and
// is a pure function of its bytes; both directions are all-or-nothing.
namespace UDFZipArchive {

// True when the buffer starts with a local file header or an end record (an empty archive).
bool isZIPData(QByteArrayView bytes);

// Every file entry in central-directory order; directory entries are left out. Duplicate names
// yield separate entries.
UDFResult<QList<UDFZipEntry>, UDFZipError> readEntries(QByteArrayView bytes);

// A complete archive holding the given (name, data) entries in the given order, all stamped with
// the current local time. An entry is deflated only when that makes it strictly smaller.
using NewEntry = std::pair<QString, QByteArray>;
UDFResult<QByteArray, UDFZipError> createArchive(const QList<NewEntry> &entries);

// zlib's CRC-32 from its initial value; 0 for an empty buffer.
quint32 computeCRC32(QByteArrayView bytes);

// True for names the reader refuses and the writer never writes: empty, absolute (leading "/" or
// backslash), holding a NUL, or with a ".." piece once backslashes count as "/".
bool isUnsafeEntryPath(const QString &name);

}
