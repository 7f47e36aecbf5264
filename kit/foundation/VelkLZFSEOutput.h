// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

#include <algorithm>
#include <utility>

// The growing output of one LZFSE stream. Every write is checked against the size the
// current block announced and against the caller's overall limit, and every match is
// checked to copy only bytes that were already produced, so damaged input can never make
// the decoder write or read outside this buffer.
class VelkLZFSEOutput {
public:
  explicit VelkLZFSEOutput(qsizetype limit) : m_limit(limit) {}

  // Starts a block that must produce exactly `rawBytes` bytes.
  bool beginBlock(quint32 rawBytes) {
    if (!blockComplete() || static_cast<qsizetype>(rawBytes) > m_limit - m_bytes.size()) {
      return false;
    }
    m_blockEnd = m_bytes.size() + static_cast<qsizetype>(rawBytes);
    return true;
  }

  bool blockComplete() const { return m_bytes.size() == m_blockEnd; }
  qsizetype size() const { return m_bytes.size(); }

  bool appendLiterals(const uchar *bytes, qsizetype count) {
    if (count < 0 || count > m_blockEnd - m_bytes.size()) {
      return false;
    }
    m_bytes.append(reinterpret_cast<const char *>(bytes), count);
    return true;
  }

  // Copies `length` bytes starting `distance` bytes back; the ranges may overlap, which
  // repeats the last `distance` bytes.
  bool copyMatch(qsizetype distance, qsizetype length) {
    const qsizetype start = m_bytes.size();
    if (length == 0) {
      return true;
    }
    if (distance <= 0 || distance > start || length < 0 || length > m_blockEnd - start) {
      return false;
    }
    grow(start + length);
    m_bytes.resize(start + length);
    char *data = m_bytes.data();
    for (qsizetype i = 0; i < length; ++i) {
      data[start + i] = data[start - distance + i];
    }
    return true;
  }

  QByteArray take() { return std::move(m_bytes); }

private:
  void grow(qsizetype needed) {
    if (m_bytes.capacity() < needed) {
      m_bytes.reserve(std::max(needed, m_bytes.capacity() * 2));
    }
  }

  qsizetype m_limit;
  qsizetype m_blockEnd = 0;
  QByteArray m_bytes;
};
