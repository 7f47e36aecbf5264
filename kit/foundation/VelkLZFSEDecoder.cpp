// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLZFSEDecoder.h"

#include "kit/foundation/VelkLZFSEBlockDecoder.h"
#include "kit/foundation/VelkLZFSEBlockHeader.h"
#include "kit/foundation/VelkLZFSEOutput.h"
#include "kit/foundation/VelkLZVNDecoder.h"

namespace {

// Walks the stream block by block: the four-byte magic picks a helper, which appends to the one
// shared output and returns how many input bytes it used, so that the loop can find the next
// magic. The match distance lives in the loop because entropy-coded blocks inherit it from one
// another, while an LZVN block keeps its own. Output is handed over only at the end marker; any
// failure before it drops what was decoded.
constexpr uint32_t magic(const char (&text)[5]) {
  // The first character goes into the lowest byte, to match what `load32` reads from the input.
  return uint32_t(uchar(text[0])) | (uint32_t(uchar(text[1])) << 8) | (uint32_t(uchar(text[2])) << 16) |
         (uint32_t(uchar(text[3])) << 24);
}

constexpr uint32_t endMarker = magic("bvx$");
constexpr uint32_t rawBlock = magic("bvx-");
constexpr uint32_t lzvnBlock = magic("bvxn");
constexpr uint32_t v1Block = magic("bvx1");
constexpr uint32_t v2Block = magic("bvx2");

// Each returns the size of the block it decoded, or none when the block is damaged.
std::optional<qsizetype> decodeRaw(QByteArrayView block, VelkLZFSEOutput &out) {
  if (block.size() < 8) {
    return std::nullopt;
  }
  const qsizetype size = VelkLZFSEBlockHeader::load32(block, 4);
  // `beginBlock` must come before the append, which accepts no byte beyond the announced block
  // end.
  if (size > block.size() - 8 || !out.beginBlock(static_cast<uint32_t>(size)) ||
      !out.appendLiterals(reinterpret_cast<const uchar *>(block.data()) + 8, size)) {
    return std::nullopt;
  }
  return 8 + size;
}

std::optional<qsizetype> decodeLZVN(QByteArrayView block, VelkLZFSEOutput &out) {
  if (block.size() < 12) {
    return std::nullopt;
  }
  const qsizetype payloadSize = VelkLZFSEBlockHeader::load32(block, 8);
  // The payload size is tested first because `sliced` needs a range inside the block. A payload of
  // 100 bytes makes the block 112 long.
  if (payloadSize > block.size() - 12 || !out.beginBlock(VelkLZFSEBlockHeader::load32(block, 4)) ||
      !VelkLZVNDecoder::decode(block.sliced(12, payloadSize), out)) {
    return std::nullopt;
  }
  return 12 + payloadSize;
}

std::optional<qsizetype> decodeEntropyCoded(QByteArrayView block, bool packedHeader, VelkLZFSEOutput &out, qsizetype &distance) {
  const std::optional<VelkLZFSEBlockHeader> header = packedHeader ? VelkLZFSEBlockHeader::parseV2(block)
                                                                  : VelkLZFSEBlockHeader::parseV1(block);
  if (!header || !VelkLZFSEBlockDecoder::decode(*header, block.sliced(header->headerBytes), out, distance)) {
    return std::nullopt;
  }
  // Summed as qsizetype so that the 32-bit sizes cannot wrap. The block decoder has already
  // checked that both payloads lie within the block.
  return qsizetype(header->headerBytes) + header->literalPayloadBytes + header->lmdPayloadBytes;
}

} // namespace

std::optional<QByteArray> VelkLZFSEDecoder::decode(QByteArrayView input, qsizetype maxOutputBytes) {
  VelkLZFSEOutput out(maxOutputBytes);
  qsizetype distance = 0;
  qsizetype at = 0;
  while (input.size() - at >= 4) {
    const QByteArrayView block = input.sliced(at);
    std::optional<qsizetype> used;
    switch (VelkLZFSEBlockHeader::load32(block, 0)) {
    case endMarker:
      // Bytes after the end marker are ignored.
      return out.take();
    case rawBlock:
      used = decodeRaw(block, out);
      break;
    case lzvnBlock:
      used = decodeLZVN(block, out);
      break;
    case v1Block:
      used = decodeEntropyCoded(block, false, out, distance);
      break;
    case v2Block:
      used = decodeEntropyCoded(block, true, out, distance);
      break;
    default:
      return std::nullopt;
    }
    if (!used) {
      return std::nullopt;
    }
    // Each helper returns at least 8 and no more than the block holds, so the loop moves forward
    // and `at` stays within the input.
    at += *used;
  }
  return std::nullopt; // the input ended before the end marker
}
