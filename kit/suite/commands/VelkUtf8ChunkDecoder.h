// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Turns a stream that arrives in arbitrary chunks into text: a character whose bytes are split
// between two chunks is held back and completed by the next one instead of being lost.
class VelkUtf8ChunkDecoder final {
public:
  // The text of the chunk's complete characters (with any held-back start); nothing when the
  // bytes are not valid UTF-8 (they are then dropped, and decoding starts afresh).
  std::optional<QString> feed(const QByteArray &chunk);

private:
  QByteArray m_pending;
};
