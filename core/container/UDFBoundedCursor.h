// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>

// Reads little-endian integers and byte ranges at offsets relative to a base inside a borrowed
// buffer. A read that would leave the buffer yields 0 (or an empty view) and sets a failure flag
// that stays set, so a group of reads is checked once with ok(). Offsets are 64-bit and checked
// without overflow, so sizes taken from hostile input can be added to them freely.
class UDFBoundedCursor {
public:
  UDFBoundedCursor(QByteArrayView bytes, qint64 base) : m_bytes(bytes), m_base(base) {}

  // True when `length` bytes at base + `offset` lie inside the buffer.
  bool fits(qint64 offset, qint64 length) const;

  quint8 u8(qint64 offset);
  quint16 u16(qint64 offset);
  quint32 u32(qint64 offset);
  QByteArrayView bytes(qint64 offset, qint64 length);

  bool ok() const { return !m_failed; }
  qint64 base() const { return m_base; }

private:
  QByteArrayView m_bytes;
  qint64 m_base;
  bool m_failed = false;
};
