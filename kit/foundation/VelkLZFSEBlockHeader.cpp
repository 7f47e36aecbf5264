// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLZFSEBlockHeader.h"

#include <span>

namespace {

// Turns the bytes of a block header into one VelkLZFSEBlockHeader, whichever of the two layouts
// the block uses. The plain layout is read word by word at fixed offsets; the packed one is cut
// out of three 64-bit words, and its frequency tables are then decoded from the bytes between the
// fixed part and `headerBytes`. Both fill the tables in the order L, M, D, literals. Payload
// sizes, states and bit counts are passed on unchecked against the payload, so the block decoder
// has to test them before use.
uint16_t load16(QByteArrayView bytes, qsizetype at) {
  return static_cast<uint16_t>(static_cast<uchar>(bytes[at]) | (static_cast<uchar>(bytes[at + 1]) << 8));
}

uint64_t load64(QByteArrayView bytes, qsizetype at) {
  return uint64_t(VelkLZFSEBlockHeader::load32(bytes, at)) | (uint64_t(VelkLZFSEBlockHeader::load32(bytes, at + 4)) << 32);
}

uint32_t field(uint64_t packed, int offset, int width) {
  // The mask is built in 64 bits because `headerBytes` asks for a width of 32, a shift that a
  // 32-bit value does not allow.
  return static_cast<uint32_t>((packed >> offset) & ((uint64_t(1) << width) - 1));
}

// Frequencies of a "bvx2" header are written LSB first with a prefix code: 00 -> 0,
// 10 -> 1, 001 -> 2, 101 -> 3, xx011 -> 4..7, 0111 + 4 bits -> 8..23, 1111 + 10 bits ->
// 24..1047. Returns the value and sets `bits` to the code's length.
uint32_t decodeFrequency(uint32_t window, int &bits) {
  switch (window & 0x03) {
  case 0:
    bits = 2;
    return 0;
  case 2:
    bits = 2;
    return 1;
  case 1:
    bits = 3;
    return (window & 0x04) ? 3 : 2;
  default:
    break;
  }
  // The low two bits are 11 here, and the next two tell the longer codes apart. Both 0011 and 1011
  // reach the default, since bit 3 already belongs to the value there: 10011 gives 4 + 2 = 6 in
  // five bits.
  switch (window & 0x0f) {
  case 0x07:
    bits = 8;
    return 8 + ((window >> 4) & 0x0f);
  case 0x0f:
    bits = 14;
    return 24 + ((window >> 4) & 0x3ff);
  default:
    bits = 5;
    return 4 + ((window >> 3) & 0x03);
  }
}

bool decodeFrequencies(QByteArrayView codes, VelkLZFSEBlockHeader &h) {
  const std::array<std::span<uint16_t>, 4> tables{std::span<uint16_t>(h.lFreq), std::span<uint16_t>(h.mFreq),
                                                  std::span<uint16_t>(h.dFreq), std::span<uint16_t>(h.literalFreq)};
  if (codes.isEmpty()) {
    return true; // no tables written: every frequency is zero
  }
  qsizetype next = 0;
  uint32_t window = 0;
  int available = 0;
  for (std::span<uint16_t> table : tables) {
    for (uint16_t &frequency : table) {
      // Bytes are added above the bits still waiting. The loop leaves at least 25 bits unless the
      // input is used up, enough for the longest code of 14.
      while (next < codes.size() && available + 8 <= 32) {
        window |= uint32_t(static_cast<uchar>(codes[next++])) << available;
        available += 8;
      }
      int bits = 0;
      const uint32_t value = decodeFrequency(window, bits);
      // Past the end of the input the window holds zeros, which would decode as a valid code, so
      // only this comparison notices a code that is cut short.
      if (bits > available) {
        return false;
      }
      frequency = static_cast<uint16_t>(value);
      window >>= bits;
      available -= bits;
    }
  }
  // The codes end within the last byte.
  return next == codes.size() && available < 8;
}

} // namespace

std::optional<VelkLZFSEBlockHeader> VelkLZFSEBlockHeader::parseV1(QByteArrayView block) {
  if (block.size() < v1Size) {
    return std::nullopt;
  }
  VelkLZFSEBlockHeader h;
  h.rawBytes = load32(block, 4);
  // Offset 8 holds the total payload size, which the two payload sizes below make redundant.
  h.literalCount = load32(block, 12);
  h.matchCount = load32(block, 16);
  h.literalPayloadBytes = load32(block, 20);
  h.lmdPayloadBytes = load32(block, 24);
  h.literalBits = static_cast<int32_t>(load32(block, 28));
  for (int i = 0; i < 4; ++i) {
    h.literalStates[i] = load16(block, 32 + 2 * i);
  }
  h.lmdBits = static_cast<int32_t>(load32(block, 40));
  h.lState = load16(block, 44);
  h.mState = load16(block, 46);
  h.dState = load16(block, 48);
  qsizetype at = 50;
  for (std::span<uint16_t> table : {std::span<uint16_t>(h.lFreq), std::span<uint16_t>(h.mFreq), std::span<uint16_t>(h.dFreq),
                                    std::span<uint16_t>(h.literalFreq)}) {
    for (uint16_t &frequency : table) {
      frequency = load16(block, at);
      at += 2;
    }
  }
  // The 360 frequencies end at offset 770; two bytes of padding bring the payload to 772.
  h.headerBytes = v1Size;
  return h;
}

std::optional<VelkLZFSEBlockHeader> VelkLZFSEBlockHeader::parseV2(QByteArrayView block) {
  if (block.size() < v2FixedSize) {
    return std::nullopt;
  }
  const uint64_t counts = load64(block, 8);
  const uint64_t literalInfo = load64(block, 16);
  const uint64_t sizeAndStates = load64(block, 24);
  VelkLZFSEBlockHeader h;
  h.rawBytes = load32(block, 4);
  h.literalCount = field(counts, 0, 20);
  h.literalPayloadBytes = field(counts, 20, 20);
  h.matchCount = field(counts, 40, 20);
  // The three bits hold the count plus 7, so a stored 5 means -2 and the result stays within the
  // -7..0 that the bit reader accepts.
  h.literalBits = static_cast<int32_t>(field(counts, 60, 3)) - 7;
  for (int i = 0; i < 4; ++i) {
    h.literalStates[i] = static_cast<uint16_t>(field(literalInfo, 10 * i, 10));
  }
  h.lmdPayloadBytes = field(literalInfo, 40, 20);
  h.lmdBits = static_cast<int32_t>(field(literalInfo, 60, 3)) - 7;
  h.headerBytes = field(sizeAndStates, 0, 32);
  h.lState = static_cast<uint16_t>(field(sizeAndStates, 32, 10));
  h.mState = static_cast<uint16_t>(field(sizeAndStates, 42, 10));
  h.dState = static_cast<uint16_t>(field(sizeAndStates, 52, 10));
  // Checked before slicing: a smaller size would make the length of the codes negative, a larger
  // one would run past the block. Exactly 32 is allowed and leaves every frequency at zero.
  if (h.headerBytes < v2FixedSize || h.headerBytes > block.size()) {
    return std::nullopt;
  }
  if (!decodeFrequencies(block.sliced(v2FixedSize, h.headerBytes - v2FixedSize), h)) {
    return std::nullopt;
  }
  return h;
}

uint32_t VelkLZFSEBlockHeader::load32(QByteArrayView bytes, qsizetype at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    // Starts at the highest address so that the first byte ends up lowest: 01 02 00 00 gives 513.
    value = (value << 8) | static_cast<uchar>(bytes[at + i]);
  }
  return value;
}
