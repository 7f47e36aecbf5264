// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFBoundedCursor.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks a cursor that reads little-endian numbers at offsets relative to a base, and that a read
// outside the buffer yields an empty or zero result and a lasting failure. As an offset, this
// value makes base + offset overflow: 4 + kMax does not fit in qint64.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

TEST(BoundedCursor_reads, littleEndianInsideTheBuffer) {
  const QByteArray bytes("\x01\x02\x03\x04\x05\x06", 6);
  UDFBoundedCursor cursor(bytes, 1);
  EXPECT_EQ(cursor.u8(0), 0x02);
  EXPECT_EQ(cursor.u16(0), 0x0302);
  // Base 1 plus offset 1 starts at the third byte, 0x03, which becomes the lowest byte of the
  // result.
  EXPECT_EQ(cursor.u32(1), 0x06050403u);
  EXPECT_EQ(cursor.bytes(4, 1), QByteArrayView("\x06", 1));
  EXPECT_TRUE(cursor.ok());
}

TEST(BoundedCursor_overrun, failsStickyAndNeverWraps) {
  const QByteArray bytes(8, '\x7f');
  const struct {
    const char *what;
    qint64 base;
    qint64 offset;
    qint64 length;
  } cases[] = {
      {"one past the end", 0, 5, 4},   {"base past the end", 9, 0, 0}, {"negative base", -1, 0, 1},
      {"negative offset", 2, -2, 1},   {"negative length", 0, 0, -1},  {"offset overflow", 4, kMax, 1},
      {"length overflow", 4, 1, kMax}, {"base overflow", kMax, 1, 1},
  };
  for (const auto &c : cases) {
    UDFBoundedCursor cursor(bytes, c.base);
    EXPECT_FALSE(cursor.fits(c.offset, c.length)) << c.what;
    EXPECT_TRUE(cursor.bytes(c.offset, c.length).isEmpty()) << c.what;
    EXPECT_FALSE(cursor.ok()) << c.what;
    (void)cursor.u8(0);
    EXPECT_FALSE(cursor.ok()) << "a later good read does not clear the failure: " << c.what;
  }
  UDFBoundedCursor edge(bytes, 4);
  EXPECT_TRUE(edge.fits(0, 4));
  // An empty range exactly at the end still fits: 4 + 4 + 0 = 8.
  EXPECT_TRUE(edge.fits(4, 0));
  EXPECT_EQ(edge.u32(0), 0x7f7f7f7fu);
  // Needs bytes 5 to 8, but the last index is 7.
  EXPECT_EQ(edge.u32(1), 0u);
  EXPECT_FALSE(edge.ok());
}

}
