// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLZFSEBlockHeader.h"
#include "kit/foundation/VelkLZFSEDecoder.h"

#include "tests/support/TestPaths.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray le32(uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

QByteArray le16(uint16_t value) {
  QByteArray bytes(2, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// An LZVN block around a hand-written payload.
QByteArray lzvnStream(uint32_t rawBytes, const QByteArray &payload) {
  return "bvxn" + le32(rawBytes) + le32(uint32_t(payload.size())) + payload + "bvx$";
}

const QByteArray endOfStream("\x06\0\0\0\0\0\0\0", 8);

struct LZVNCase {
  const char *what;
  QByteArray payload;
  const char *expected; // nullptr: the block must be rejected
};

TEST(LZFSE_lzvnOpcodes, decodeHandWrittenInstructions) {
  const LZVNCase cases[] = {
      {"short literal run",
       QByteArray("\xe3"
                  "abc") +
           endOfStream,
       "abc"},
      {"long literal run", QByteArray("\xe0\x04") + QByteArray(20, 'q') + endOfStream, "qqqqqqqqqqqqqqqqqqqq"},
      {"small distance, overlapping copy", QByteArray("\x40\x01x", 3) + endOfStream, "xxxx"},
      {"previous distance after a literal", QByteArray("\x40\x01x\x4ey", 5) + endOfStream, "xxxxyyyyy"},
      {"small match reuses the distance",
       QByteArray("\xe2"
                  "ab"
                  "\xa0\x08\x00\xf2",
                  7) +
           endOfStream,
       "abababa"},
      {"large match",
       QByteArray("\xe2"
                  "ab"
                  "\xa0\x08\x00\xf0\x00",
                  8) +
           endOfStream,
       "ababababababababababa"},
      {"medium distance with long match",
       QByteArray("\xe1"
                  "m"
                  "\xa7\x07\x00",
                  5) +
           endOfStream,
       "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"},
      {"large distance",
       QByteArray("\xe3"
                  "abc"
                  "\x07\x03\x00",
                  7) +
           endOfStream,
       "abcabc"},
      {"no-operation opcodes are skipped", QByteArray("\x0e\xe1k\x16", 4) + endOfStream, "k"},
      {"distance beyond the output", QByteArray("\x40\x05x", 3) + endOfStream, nullptr},
      {"distance zero", QByteArray("\x40\x00x", 3) + endOfStream, nullptr},
      {"previous distance before any",
       QByteArray("\xe1"
                  "a"
                  "\xf3",
                  3) +
           endOfStream,
       nullptr},
      {"undefined opcode",
       QByteArray("\xe1"
                  "a"
                  "\x70",
                  3) +
           endOfStream,
       nullptr},
      {"undefined low opcode",
       QByteArray("\xe1"
                  "a"
                  "\x1e",
                  3) +
           endOfStream,
       nullptr},
      {"literals run past the payload",
       QByteArray("\xe9"
                  "ab"),
       nullptr},
      {"operand bytes missing",
       QByteArray("\xe1"
                  "a"
                  "\x07\x01"),
       nullptr},
      {"no end-of-stream opcode",
       QByteArray("\xe3"
                  "abc"),
       nullptr},
      {"match longer than the block",
       QByteArray("\xe1"
                  "a"
                  "\xff",
                  3) +
           endOfStream,
       nullptr},
  };
  for (const LZVNCase &c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t rawBytes = c.expected ? uint32_t(qstrlen(c.expected)) : 4;
    const std::optional<QByteArray> decoded = VelkLZFSEDecoder::decode(lzvnStream(rawBytes, c.payload));
    if (c.expected) {
      ASSERT_TRUE(decoded.has_value());
      EXPECT_EQ(decoded->toStdString(), c.expected);
    } else {
      EXPECT_FALSE(decoded.has_value());
    }
  }
}

struct StreamCase {
  const char *what;
  QByteArray stream;
};

TEST(LZFSE_damagedStreams, areRejected) {
  const StreamCase cases[] = {
      {"empty input", QByteArray()},
      {"end marker cut short", QByteArray("bvx")},
      {"unknown block", QByteArray("bvxZ") + le32(1) + "a" + "bvx$"},
      {"raw block longer than the input", QByteArray("bvx-") + le32(10) + "abc" + "bvx$"},
      {"raw block without end marker", QByteArray("bvx-") + le32(3) + "abc"},
      {"raw size field cut short", QByteArray("bvx-\x03\x00", 6)},
      {"LZVN payload longer than the input", QByteArray("bvxn") + le32(3) + le32(100) +
                                                 "\xe3"
                                                 "abc"},
      {"LZVN producing fewer bytes than announced", lzvnStream(9, QByteArray("\xe3"
                                                                             "abc") +
                                                                      endOfStream)},
      {"entropy-coded header cut short", QByteArray("bvx2") + le32(5) + QByteArray(10, '\0')},
      {"uncompressed header cut short", QByteArray("bvx1") + le32(5) + QByteArray(100, '\0')},
  };
  for (const StreamCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(VelkLZFSEDecoder::decode(c.stream).has_value());
  }
}

TEST(LZFSE_damagedStreams, rawAndEmptyStreamsStillDecode) {
  EXPECT_EQ(VelkLZFSEDecoder::decode(QByteArray("bvx$")), QByteArray());
  EXPECT_EQ(VelkLZFSEDecoder::decode(QByteArray("bvx-") + le32(3) + "abc" + "bvx-" + le32(2) + "de" + "bvx$"),
            QByteArray("abcde"));
}

TEST(LZFSE_truncated, everyPrefixOfAStreamFails) {
  VELK_NEEDS_FIXTURES();
  for (const char *name : {"tiny.json.lzfse", "small.json.lzfse", "medium.json.lzfse"}) {
    const QByteArray whole = TestPaths::readFixture(QLatin1String("lzfse/") + QLatin1String(name));
    const qsizetype step = whole.size() > 2000 ? 37 : 1;
    for (qsizetype size = 0; size < whole.size(); size += step) {
      ASSERT_FALSE(VelkLZFSEDecoder::decode(whole.first(size)).has_value()) << name << " cut at " << size;
    }
  }
}

TEST(LZFSE_outputLimit, refusesMoreThanAllowed) {
  VELK_NEEDS_FIXTURES();
  const QByteArray compressed = TestPaths::readFixture(QStringLiteral("lzfse/medium.json.lzfse"));
  EXPECT_FALSE(VelkLZFSEDecoder::decode(compressed, 102664).has_value());
  EXPECT_TRUE(VelkLZFSEDecoder::decode(compressed, 102665).has_value());
}

// Patches bits of the packed header of the first entropy-coded block.
QByteArray withPackedField(QByteArray stream, int word, int offset, int width, uint64_t value) {
  const qsizetype at = 8 + 8 * word;
  uint64_t packed = qFromLittleEndian<quint64>(stream.constData() + at);
  const uint64_t mask = ((uint64_t(1) << width) - 1) << offset;
  packed = (packed & ~mask) | ((value << offset) & mask);
  qToLittleEndian<quint64>(packed, stream.data() + at);
  return stream;
}

TEST(LZFSE_damagedHeaders, areRejected) {
  VELK_NEEDS_FIXTURES();
  const QByteArray medium = TestPaths::readFixture(QStringLiteral("lzfse/medium.json.lzfse"));
  ASSERT_TRUE(medium.startsWith("bvx2"));
  const StreamCase cases[] = {
      {"L state beyond the L states", withPackedField(medium, 2, 32, 10, 64)},
      {"D state beyond the D states", withPackedField(medium, 2, 52, 10, 256)},
      {"header size beyond the input", withPackedField(medium, 2, 0, 32, 0x7fffffff)},
      {"header size below the fixed part", withPackedField(medium, 2, 0, 32, 8)},
      {"literal payload beyond the block", withPackedField(medium, 0, 20, 20, 0xfffff)},
      {"more literals than output", withPackedField(medium, 0, 0, 20, 0xfffff)},
  };
  for (const StreamCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(VelkLZFSEDecoder::decode(c.stream).has_value());
  }
}

// Flipping any single byte must never crash or overrun (the sanitizer build watches);
// the result is either a clean failure or some output within the announced sizes.
TEST(LZFSE_damagedStreams, singleByteFlipsNeverOverrun) {
  VELK_NEEDS_FIXTURES();
  for (const char *name : {"small.json.lzfse", "medium.json.lzfse", "random.bin.lzfse"}) {
    const QByteArray whole = TestPaths::readFixture(QLatin1String("lzfse/") + QLatin1String(name));
    const qsizetype step = whole.size() > 2000 ? 41 : 1;
    for (qsizetype at = 0; at < whole.size(); at += step) {
      for (uchar flip : {uchar(0x01), uchar(0x80), uchar(0xff)}) {
        QByteArray damaged = whole;
        damaged[at] = char(uchar(damaged[at]) ^ flip);
        const std::optional<QByteArray> decoded = VelkLZFSEDecoder::decode(damaged, 1 << 20);
        if (decoded) {
          EXPECT_LE(decoded->size(), 1 << 20);
        }
      }
    }
  }
}

// Writes an entropy-coded block's header in the uncompressed "bvx1" layout.
QByteArray v1Header(const VelkLZFSEBlockHeader &h) {
  QByteArray out = "bvx1" + le32(h.rawBytes) + le32(h.literalPayloadBytes + h.lmdPayloadBytes) + le32(h.literalCount) +
                   le32(h.matchCount) + le32(h.literalPayloadBytes) + le32(h.lmdPayloadBytes) + le32(uint32_t(h.literalBits));
  for (uint16_t state : h.literalStates) {
    out += le16(state);
  }
  out += le32(uint32_t(h.lmdBits)) + le16(h.lState) + le16(h.mState) + le16(h.dState);
  for (uint16_t f : h.lFreq) {
    out += le16(f);
  }
  for (uint16_t f : h.mFreq) {
    out += le16(f);
  }
  for (uint16_t f : h.dFreq) {
    out += le16(f);
  }
  for (uint16_t f : h.literalFreq) {
    out += le16(f);
  }
  out += QByteArray(VelkLZFSEBlockHeader::v1Size - out.size(), '\0');
  return out;
}

// The reference encoder writes no "bvx1" blocks; rewriting its "bvx2" headers in that
// layout (payloads unchanged) must decode to the same bytes.
TEST(LZFSE_v1Blocks, decodeLikeTheirPackedForm) {
  VELK_NEEDS_FIXTURES();
  for (const char *name : {"medium.json", "large.json"}) {
    SCOPED_TRACE(name);
    const QByteArray packed = TestPaths::readFixture(QLatin1String("lzfse/") + QLatin1String(name) + QLatin1String(".lzfse"));
    QByteArray rewritten;
    qsizetype at = 0;
    int blocks = 0;
    while (packed.mid(at, 4) == "bvx2") {
      const std::optional<VelkLZFSEBlockHeader> h = VelkLZFSEBlockHeader::parseV2(QByteArrayView(packed).sliced(at));
      ASSERT_TRUE(h.has_value());
      const qsizetype payload = qsizetype(h->literalPayloadBytes) + h->lmdPayloadBytes;
      rewritten += v1Header(*h) + packed.mid(at + h->headerBytes, payload);
      const std::optional<VelkLZFSEBlockHeader> again = VelkLZFSEBlockHeader::parseV1(v1Header(*h));
      ASSERT_TRUE(again.has_value());
      VelkLZFSEBlockHeader expected = *h;
      expected.headerBytes = VelkLZFSEBlockHeader::v1Size;
      EXPECT_EQ(*again, expected);
      at += h->headerBytes + payload;
      ++blocks;
    }
    ASSERT_GT(blocks, 0);
    rewritten += packed.mid(at);
    const std::optional<QByteArray> decoded = VelkLZFSEDecoder::decode(rewritten);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(*decoded == TestPaths::readFixture(QLatin1String("lzfse/") + QLatin1String(name)));
  }
}

} // namespace
