// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFBoundedCursor.h"

// Reads integers and byte ranges from a borrowed buffer, and each read asks fits() before it
// touches a byte. A refused read sets m_failed, which no later read clears. fits() itself changes
// nothing, so a caller can probe a range without failing the cursor.
bool UDFBoundedCursor::fits(qint64 offset, qint64 length) const {
  if (m_base < 0 || offset < 0 || length < 0) {
    return false;
  }
  const qint64 size = m_bytes.size();
  // Written so that no sum can overflow: every term is at most the buffer size here.
  return m_base <= size && offset <= size - m_base && length <= size - m_base - offset;
}

quint8 UDFBoundedCursor::u8(qint64 offset) {
  if (!fits(offset, 1)) {
    m_failed = true;
    return 0;
  }
  return static_cast<quint8>(m_bytes[m_base + offset]);
}

quint16 UDFBoundedCursor::u16(qint64 offset) {
  if (!fits(offset, 2)) {
    m_failed = true;
    return 0;
  }
  const qint64 at = m_base + offset;
  return static_cast<quint16>(static_cast<quint8>(m_bytes[at]) | (static_cast<quint8>(m_bytes[at + 1]) << 8));
}

quint32 UDFBoundedCursor::u32(qint64 offset) {
  if (!fits(offset, 4)) {
    m_failed = true;
    return 0;
  }
  const qint64 at = m_base + offset;
  quint32 value = 0;
  // Starts at the last byte, the most significant one: 01 02 03 04 gives 0x04030201.
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<quint8>(m_bytes[at + i]);
  }
  return value;
}

// A length of zero is accepted even at the very end of the buffer, so an empty view alone does not
// mean failure; ok() tells the two apart.
QByteArrayView UDFBoundedCursor::bytes(qint64 offset, qint64 length) {
  if (!fits(offset, length)) {
    m_failed = true;
    return {};
  }
  return m_bytes.sliced(m_base + offset, length);
}
