// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLZFSEBlockDecoder.h"

#include "kit/foundation/VelkLZFSEBlockHeader.h"
#include "kit/foundation/VelkLZFSEOutput.h"

#include <bit>
#include <span>
#include <vector>

namespace {

constexpr int literalStateCount = 1024;
constexpr int lStateCount = 64;
constexpr int mStateCount = 64;
constexpr int dStateCount = 256;

// Extra bits of each L, M and D symbol; the symbol's base value follows from them (each
// base is the previous base plus the range of the previous symbol). D symbols come in
// groups of four with 0, 1, 2, ... 15 extra bits.
constexpr std::array<uint8_t, 20> lExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 5, 8};
constexpr std::array<uint8_t, 20> mExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 5, 8, 11};
constexpr std::array<uint8_t, 64> dExtraBits = [] {
  std::array<uint8_t, 64> bits{};
  for (int i = 0; i < 64; ++i) {
    bits[i] = static_cast<uint8_t>(i / 4);
  }
  return bits;
}();

// The bits of an FSE stream are read backwards: from the end of its bytes towards the
// start, each byte from its most significant bit down. The encoder leaves the last byte
// partly filled; `bits` (-7..0) says how many of its top bits are unused.
class BackwardBitReader {
public:
  bool start(std::span<const uchar> bytes, int32_t bits) {
    m_bytes = bytes;
    m_next = bytes.size();
    if (bits < -7 || bits > 0) {
      return false;
    }
    const int initial = bits == 0 ? 7 : 8;
    if (m_next < static_cast<size_t>(initial)) {
      return false;
    }
    for (int i = 0; i < initial; ++i) {
      m_accum = (m_accum << 8) | m_bytes[--m_next];
    }
    m_available = initial * 8 + bits;
    // The unused top bits must be zero.
    return m_available >= 64 || (m_accum >> m_available) == 0;
  }

  void refill() {
    while (m_available <= 56 && m_next > 0) {
      m_accum = (m_accum << 8) | m_bytes[--m_next];
      m_available += 8;
    }
  }

  bool pull(int count, uint32_t &value) {
    if (count > m_available) {
      return false;
    }
    if (count == 0) {
      value = 0;
      return true;
    }
    m_available -= count;
    value = static_cast<uint32_t>(m_accum >> m_available);
    m_accum &= m_available == 0 ? 0 : (~uint64_t(0) >> (64 - m_available));
    return true;
  }

private:
  std::span<const uchar> m_bytes;
  size_t m_next = 0;
  uint64_t m_accum = 0;
  int m_available = 0;
};

struct StateEntry {
  uint8_t stateBits = 0; // bits pulled for the next state
  uint8_t valueBits = 0; // extra bits pulled for the value (L, M, D only)
  uint16_t delta = 0;    // next state = delta + the state bits
  uint32_t value = 0;    // the symbol, or the base value of an L, M or D symbol
};

// Builds the decoding table of one FSE stream: each symbol owns as many consecutive states
// as its frequency, in symbol order. Fails unless the frequencies fill the states exactly.
bool buildTable(std::span<const uint16_t> frequencies, int stateCount, std::span<const uint8_t> extraBits,
                std::vector<StateEntry> &table) {
  table.clear();
  table.reserve(stateCount);
  const int stateCountZeros = std::countl_zero(static_cast<uint32_t>(stateCount));
  uint32_t base = 0;
  for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
    const int frequency = frequencies[symbol];
    const uint8_t extra = extraBits.empty() ? 0 : extraBits[symbol];
    const uint32_t value = extraBits.empty() ? static_cast<uint32_t>(symbol) : base;
    base += uint32_t(1) << extra;
    if (frequency == 0) {
      continue;
    }
    if (frequency > stateCount - static_cast<int>(table.size())) {
      return false;
    }
    // k makes stateCount <= frequency << k < 2 * stateCount.
    const int k = std::countl_zero(static_cast<uint32_t>(frequency)) - stateCountZeros;
    const int wide = ((2 * stateCount) >> k) - frequency;
    for (int j = 0; j < frequency; ++j) {
      StateEntry entry;
      entry.valueBits = extra;
      entry.value = value;
      if (j < wide) {
        entry.stateBits = static_cast<uint8_t>(k);
        entry.delta = static_cast<uint16_t>(((frequency + j) << k) - stateCount);
      } else {
        entry.stateBits = static_cast<uint8_t>(k - 1);
        entry.delta = static_cast<uint16_t>((j - wide) << (k - 1));
      }
      table.push_back(entry);
    }
  }
  return static_cast<int>(table.size()) == stateCount;
}

// One step of a stream: the value of the current state, then the move to the next state.
// State bits come first in the stream, the value's extra bits after them.
bool step(const std::vector<StateEntry> &table, uint16_t &state, BackwardBitReader &bits, uint32_t &value) {
  const StateEntry &entry = table[state];
  uint32_t pulled = 0;
  if (!bits.pull(entry.stateBits + entry.valueBits, pulled)) {
    return false;
  }
  state = static_cast<uint16_t>(entry.delta + (pulled >> entry.valueBits));
  value = entry.value + (pulled & ((uint32_t(1) << entry.valueBits) - 1));
  return true;
}

bool decodeLiterals(const VelkLZFSEBlockHeader &h, std::span<const uchar> payload, std::vector<uchar> &literals) {
  const size_t padded = (static_cast<size_t>(h.literalCount) + 3) & ~size_t(3);
  literals.resize(padded);
  if (padded == 0) {
    return true;
  }
  std::vector<StateEntry> table;
  if (!buildTable(h.literalFreq, literalStateCount, {}, table)) {
    return false;
  }
  std::array<uint16_t, 4> states = h.literalStates;
  for (uint16_t state : states) {
    if (state >= literalStateCount) {
      return false;
    }
  }
  BackwardBitReader bits;
  if (!bits.start(payload, h.literalBits)) {
    return false;
  }
  for (size_t i = 0; i < padded; i += 4) {
    bits.refill();
    for (size_t lane = 0; lane < 4; ++lane) {
      uint32_t symbol = 0;
      if (!step(table, states[lane], bits, symbol)) {
        return false;
      }
      literals[i + lane] = static_cast<uchar>(symbol);
    }
  }
  return true;
}

struct MatchTables {
  std::vector<StateEntry> l;
  std::vector<StateEntry> m;
  std::vector<StateEntry> d;

  bool build(const VelkLZFSEBlockHeader &h) {
    return buildTable(h.lFreq, lStateCount, lExtraBits, l) && buildTable(h.mFreq, mStateCount, mExtraBits, m) &&
           buildTable(h.dFreq, dStateCount, dExtraBits, d) && h.lState < lStateCount && h.mState < mStateCount &&
           h.dState < dStateCount;
  }
};

bool decodeMatches(const VelkLZFSEBlockHeader &h, std::span<const uchar> payload, std::span<const uchar> literals,
                   VelkLZFSEOutput &out, qsizetype &distance) {
  if (h.matchCount == 0) {
    return true;
  }
  MatchTables tables;
  if (!tables.build(h)) {
    return false;
  }
  BackwardBitReader bits;
  if (!bits.start(payload, h.lmdBits)) {
    return false;
  }
  uint16_t lState = h.lState;
  uint16_t mState = h.mState;
  uint16_t dState = h.dState;
  size_t nextLiteral = 0;
  for (uint32_t i = 0; i < h.matchCount; ++i) {
    bits.refill();
    uint32_t literalLength = 0;
    uint32_t matchLength = 0;
    uint32_t newDistance = 0;
    if (!step(tables.l, lState, bits, literalLength) || !step(tables.m, mState, bits, matchLength) ||
        !step(tables.d, dState, bits, newDistance)) {
      return false;
    }
    if (newDistance != 0) {
      distance = newDistance; // 0 repeats the previous distance
    }
    if (literalLength > literals.size() - nextLiteral || !out.appendLiterals(literals.data() + nextLiteral, literalLength)) {
      return false;
    }
    nextLiteral += literalLength;
    if (!out.copyMatch(distance, matchLength)) {
      return false;
    }
  }
  return true;
}

} // namespace

bool VelkLZFSEBlockDecoder::decode(const VelkLZFSEBlockHeader &h, QByteArrayView payload, VelkLZFSEOutput &out,
                                   qsizetype &distance) {
  const qsizetype literalBytes = h.literalPayloadBytes;
  const qsizetype matchBytes = h.lmdPayloadBytes;
  // A literal is an output byte (the count is padded to a multiple of four), and every
  // L/M/D triple but a final one produces at least one byte; larger counts are damage.
  if (literalBytes > payload.size() || matchBytes > payload.size() - literalBytes || h.literalCount > qsizetype(h.rawBytes) + 4 ||
      h.matchCount > qsizetype(h.rawBytes) + 4) {
    return false;
  }
  if (!out.beginBlock(h.rawBytes)) {
    return false;
  }
  const auto *bytes = reinterpret_cast<const uchar *>(payload.data());
  std::vector<uchar> literals;
  if (!decodeLiterals(h, std::span<const uchar>(bytes, literalBytes), literals)) {
    return false;
  }
  if (!decodeMatches(h, std::span<const uchar>(bytes + literalBytes, matchBytes), literals, out, distance)) {
    return false;
  }
  return out.blockComplete();
}
