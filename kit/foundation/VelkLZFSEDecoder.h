// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Decompresses an LZFSE stream: a sequence of raw ("bvx-"), LZVN ("bvxn") and entropy-coded
// ("bvx1", "bvx2") blocks closed by the end marker "bvx$". Damaged or truncated input gives
// none; no length or distance in the input can make it read or write outside its buffers.
// `maxOutputBytes` bounds the decompressed size, so a small hostile file cannot claim an
// unbounded amount of memory.
class VelkLZFSEDecoder {
public:
  static constexpr qsizetype defaultMaxOutputBytes = qsizetype(256) * 1024 * 1024;

  static std::optional<QByteArray> decode(QByteArrayView input, qsizetype maxOutputBytes = defaultMaxOutputBytes);
};
