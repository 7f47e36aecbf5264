// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <span>

// The browser sign-in's proof key (RFC 7636, S256) and state: base64url texts without padding.
namespace VelkPKCECrypto {

using RandomSource = std::function<bool(std::span<unsigned char>)>;

QString base64URL(QByteArrayView bytes);
// `byteCount` bytes from `random`, encoded; none when the source fails (there is no weaker fallback).
std::optional<QString> randomBase64URL(qsizetype byteCount, const RandomSource &random);
// SHA-256 of the text's UTF-8 bytes, encoded.
QString sha256Base64URL(const QString &text);

} // namespace VelkPKCECrypto
