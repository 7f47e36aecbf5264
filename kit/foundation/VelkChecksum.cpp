// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkChecksum.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace VelkChecksum {

namespace {

VelkChecksumError failure(const QFile &file) {
  const QFileDevice::FileError code = file.error() == QFileDevice::NoError ? QFileDevice::UnspecifiedError : file.error();
  return VelkChecksumError{code, file.errorString()};
}

QString hexDigest(const QCryptographicHash &hash) { return QString::fromLatin1(hash.result().toHex()); }

// Feeds up to `count` bytes from the current position into `hash`; false on a read error.
bool feed(QFile &file, QCryptographicHash &hash, qint64 count, QByteArray &buffer) {
  buffer.resize(static_cast<qsizetype>(std::min<qint64>(count, 1 << 20)));
  qint64 remaining = count;
  while (remaining > 0) {
    const qint64 got = file.read(buffer.data(), std::min<qint64>(remaining, buffer.size()));
    if (got < 0) {
      return false;
    }
    if (got == 0) {
      break;
    }
    hash.addData(QByteArrayView(buffer.constData(), got));
    remaining -= got;
  }
  return true;
}

}

UDFResult<QString, VelkChecksumError> sha256(const QString &path, qint64 chunkSize) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return failure(file);
  }
  QByteArray buffer(static_cast<qsizetype>(std::clamp<qint64>(chunkSize, 1, qint64(1) << 30)), Qt::Uninitialized);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (;;) {
    const qint64 got = file.read(buffer.data(), buffer.size());
    if (got < 0) {
      return failure(file);
    }
    if (got == 0) {
      break;
    }
    hash.addData(QByteArrayView(buffer.constData(), got));
  }
  return hexDigest(hash);
}

UDFResult<QString, VelkChecksumError> partialFingerprint(const QString &path, qint64 sampleBytes) {
  const qint64 sample = std::max<qint64>(sampleBytes, 1);
  QFile file(path);
  const QFileInfo info(path);
  if (!info.exists()) {
    return VelkChecksumError{QFileDevice::OpenError, QStringLiteral("No such file or directory")};
  }
  const qint64 size = info.size();
  if (!file.open(QIODevice::ReadOnly)) {
    return failure(file);
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  std::array<char, 8> sizeBytes{};
  for (std::size_t i = 0; i < sizeBytes.size(); ++i) {
    sizeBytes[i] = static_cast<char>((static_cast<quint64>(size) >> (8 * i)) & 0xFF);
  }
  hash.addData(QByteArrayView(sizeBytes.data(), sizeBytes.size()));
  QByteArray buffer;
  if (!feed(file, hash, sample, buffer)) {
    return failure(file);
  }
  if (sample < size) {
    if (!file.seek(std::max<qint64>(size - sample, 0)) || !feed(file, hash, sample, buffer)) {
      return failure(file);
    }
  }
  return hexDigest(hash);
}

}
