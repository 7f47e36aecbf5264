// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkPKCECrypto.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace VelkPKCECrypto {

// Encodes bytes as base64url text, the common last step for both the random texts and the SHA-256
// digests.
QString base64URL(QByteArrayView bytes) {
  return QString::fromLatin1(
      QByteArray(bytes.data(), bytes.size()).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QString> randomBase64URL(qsizetype byteCount, const RandomSource &random) {
  // 32 bytes, for example, become 43 characters once the padding is dropped.
  QByteArray bytes(byteCount, '\0');
  // On failure the buffer may still hold its zeros, so it is not encoded.
  if (!random(std::span<unsigned char>(reinterpret_cast<unsigned char *>(bytes.data()), static_cast<size_t>(bytes.size())))) {
    return std::nullopt;
  }
  return base64URL(bytes);
}

QString sha256Base64URL(const QString &text) {
  return base64URL(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256));
}

} // namespace VelkPKCECrypto
