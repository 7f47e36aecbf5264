// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"

#include <QFileDevice>
#include <QString>

// The file system's refusal while hashing a file, as the file layer reported it.
struct VelkChecksumError {
  QFileDevice::FileError code = QFileDevice::UnspecifiedError;
  QString message;

  bool operator==(const VelkChecksumError &) const = default;

  QString describe() const { return message; }
};

// File hashes as 64 lower-case hexadecimal digits.
namespace VelkChecksum {

// SHA-256 of the whole file, read in chunks of `chunkSize` bytes (at least 1).
UDFResult<QString, VelkChecksumError> sha256(const QString &path, qint64 chunkSize = 1 << 20);

// A quick identity of a large file: SHA-256 over the size (8 bytes, least significant
// first), the first `sampleBytes` bytes and, when the file is longer than that, the last
// `sampleBytes` bytes. Reads at most twice `sampleBytes` (at least 1) bytes.
UDFResult<QString, VelkChecksumError> partialFingerprint(const QString &path, qint64 sampleBytes = 1 << 20);

}
