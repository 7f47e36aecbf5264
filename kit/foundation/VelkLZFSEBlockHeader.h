// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>

// The header of one entropy-coded LZFSE block, in the uncompressed form that "bvx1" blocks
// carry as is and that "bvx2" blocks pack into bit fields and variable-length frequency
// codes. The literals are coded with four interleaved FSE states; each match is a triple
// of literal length (L), match length (M) and distance (D), each coded with its own state.
struct VelkLZFSEBlockHeader {
  static constexpr int literalSymbols = 256;
  static constexpr int lSymbols = 20;
  static constexpr int mSymbols = 20;
  static constexpr int dSymbols = 64;
  // The uncompressed header: 7 counts, literal bits, 4 states, L/M/D bits and states, and
  // the four frequency tables, padded to a multiple of four bytes.
  static constexpr int v1Size = 772;
  static constexpr int v2FixedSize = 32;

  uint32_t rawBytes = 0;
  uint32_t literalCount = 0;
  uint32_t matchCount = 0;
  uint32_t literalPayloadBytes = 0;
  uint32_t lmdPayloadBytes = 0;
  int32_t literalBits = 0;
  std::array<uint16_t, 4> literalStates{};
  int32_t lmdBits = 0;
  uint16_t lState = 0;
  uint16_t mState = 0;
  uint16_t dState = 0;
  std::array<uint16_t, lSymbols> lFreq{};
  std::array<uint16_t, mSymbols> mFreq{};
  std::array<uint16_t, dSymbols> dFreq{};
  std::array<uint16_t, literalSymbols> literalFreq{};
  // Bytes from the block's magic to its first payload byte.
  uint32_t headerBytes = 0;

  bool operator==(const VelkLZFSEBlockHeader &) const = default;

  // The little-endian 32-bit word at `at`, which the caller has checked lies inside `bytes`.
  static uint32_t load32(QByteArrayView bytes, qsizetype at);

  // Both read from the block's first byte (its magic); none when the header is cut short
  // or its frequency codes are damaged.
  static std::optional<VelkLZFSEBlockHeader> parseV1(QByteArrayView block);
  static std::optional<VelkLZFSEBlockHeader> parseV2(QByteArrayView block);
};
