// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkUtf8ChunkDecoder.h"

#include <QStringDecoder>

namespace {

// The length of the sequence a lead byte starts; 0 for a continuation or invalid byte.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80)
    return 1;
  if ((lead & 0xE0) == 0xC0)
    return 2;
  if ((lead & 0xF0) == 0xE0)
    return 3;
  if ((lead & 0xF8) == 0xF0)
    return 4;
  return 0;
}

// Where the complete characters of `bytes` end: before a last sequence that lacks bytes.
qsizetype completeLength(const QByteArray &bytes) {
  const qsizetype size = bytes.size();
  for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes.at(size - back));
    if ((byte & 0xC0) == 0x80)
      continue;
    const int needed = sequenceLength(byte);
    return needed > back ? size - back : size;
  }
  return size;
}

} // namespace

std::optional<QString> VelkUtf8ChunkDecoder::feed(const QByteArray &chunk) {
  m_pending += chunk;
  const qsizetype complete = completeLength(m_pending);
  const QByteArray ready = m_pending.left(complete);
  m_pending.remove(0, complete);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(ready);
  if (decoder.hasError()) {
    m_pending.clear();
    return std::nullopt;
  }
  return text;
}
