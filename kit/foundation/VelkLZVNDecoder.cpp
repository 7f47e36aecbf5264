// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLZVNDecoder.h"

#include "kit/foundation/VelkLZFSEOutput.h"

namespace {

// Expands one LZVN payload, in which every instruction is an opcode, its operand bytes, then
// literal bytes, with a match copied after them. The loop classifies the opcode, unpacks it into
// lengths and a distance, appends the literals and then copies the match; this order matters
// because a match may reach into the literals just written. The distance is remembered between
// instructions but starts afresh with each payload.
enum class Opcode {
  smallDistance,
  mediumDistance,
  largeDistance,
  previousDistance,
  smallMatch,
  largeMatch,
  smallLiteral,
  largeLiteral,
  nop,
  endOfStream,
  undefined
};

Opcode classify(uchar op) {
  // These three single values come first because they also fit the pattern that the next test
  // rejects as undefined.
  if (op == 0x06) {
    return Opcode::endOfStream;
  }
  if (op == 0x0e || op == 0x16) {
    return Opcode::nop;
  }
  const uchar high = op & 0xf0;
  if (high == 0x70 || high == 0xd0 || (op < 0x40 && (op & 0x07) == 0x06)) {
    return Opcode::undefined;
  }
  // Tested before the low three bits are looked at, since in this range they are part of the match
  // length.
  if ((op & 0xe0) == 0xa0) {
    return Opcode::mediumDistance;
  }
  if (high == 0xe0) {
    return op == 0xe0 ? Opcode::largeLiteral : Opcode::smallLiteral;
  }
  if (high == 0xf0) {
    return op == 0xf0 ? Opcode::largeMatch : Opcode::smallMatch;
  }
  switch (op & 0x07) {
  case 0x07:
    return Opcode::largeDistance;
  case 0x06:
    return Opcode::previousDistance;
  default:
    return Opcode::smallDistance;
  }
}

// One decoded instruction: how many opcode bytes it took, the literal bytes that follow
// it, and the match that comes after them.
struct Instruction {
  qsizetype opcodeBytes = 1;
  qsizetype literals = 0;
  qsizetype matchLength = 0;
  // A distance of 0 written in the input is not the same as -1: it replaces the previous one, and
  // `copyMatch` then refuses it.
  qsizetype distance = -1; // -1: keep the previous distance
};

class Reader {
public:
  explicit Reader(QByteArrayView payload) : m_data(payload) {}

  // `at` and `current` do no checking, so this has to be asked before reading.
  bool has(qsizetype count) const { return count <= m_data.size() - m_pos; }
  uchar at(qsizetype offset) const { return static_cast<uchar>(m_data[m_pos + offset]); }
  const uchar *current() const { return reinterpret_cast<const uchar *>(m_data.data()) + m_pos; }
  void skip(qsizetype count) { m_pos += count; }

private:
  QByteArrayView m_data;
  qsizetype m_pos = 0;
};

// Fills `ins` for the opcode at the reader's position; false when its operand bytes are
// missing or the opcode is not defined.
bool readInstruction(const Reader &in, Opcode kind, Instruction &ins) {
  const uchar op = in.at(0);
  // Two bits give 0 to 3 literals, and the three bits below give a match of 3 to 10 bytes.
  const qsizetype literals = op >> 6;
  const qsizetype shortMatch = ((op >> 3) & 0x07) + 3;
  switch (kind) {
  case Opcode::smallDistance:
    if (!in.has(2)) {
      return false;
    }
    // Opcode 0x4a followed by 0x10 means 1 literal, a match of 4 and a distance of 2 * 256 + 16 =
    // 528.
    ins = {2, literals, shortMatch, (qsizetype(op & 0x07) << 8) | in.at(1)};
    return true;
  case Opcode::mediumDistance: {
    if (!in.has(3)) {
      return false;
    }
    const unsigned operand = in.at(1) | (unsigned(in.at(2)) << 8);
    // The match length is split between the opcode and the operand's low two bits. For a9 06 01
    // the operand is 262, giving 1 literal, a match of (4 | 2) + 3 = 9 and a distance of 65.
    ins = {3, (op >> 3) & 0x03, qsizetype(((op & 0x07) << 2) | (operand & 0x03)) + 3, operand >> 2};
    return true;
  }
  case Opcode::largeDistance:
    if (!in.has(3)) {
      return false;
    }
    ins = {3, literals, shortMatch, in.at(1) | (qsizetype(in.at(2)) << 8)};
    return true;
  case Opcode::previousDistance:
    ins = {1, literals, shortMatch, -1};
    return true;
  case Opcode::smallMatch:
    ins = {1, 0, op & 0x0f, -1};
    return true;
  case Opcode::largeMatch:
    if (!in.has(2)) {
      return false;
    }
    // Lengths up to 15 fit in the opcode itself, so the extra byte counts from 16 and reaches 271.
    ins = {2, 0, qsizetype(in.at(1)) + 16, -1};
    return true;
  case Opcode::smallLiteral:
    ins = {1, op & 0x0f, 0, -1};
    return true;
  case Opcode::largeLiteral:
    if (!in.has(2)) {
      return false;
    }
    ins = {2, qsizetype(in.at(1)) + 16, 0, -1};
    return true;
  case Opcode::nop:
    ins = {1, 0, 0, -1};
    return true;
  case Opcode::endOfStream:
  case Opcode::undefined:
    break;
  }
  return false;
}

} // namespace

bool VelkLZVNDecoder::decode(QByteArrayView payload, VelkLZFSEOutput &out) {
  Reader in(payload);
  qsizetype distance = 0; // no match has set one yet
  while (in.has(1)) {
    const Opcode kind = classify(in.at(0));
    if (kind == Opcode::endOfStream) {
      // Ending early is damage too: the block must have produced exactly its announced size.
      return out.blockComplete();
    }
    Instruction ins;
    if (!readInstruction(in, kind, ins)) {
      return false;
    }
    in.skip(ins.opcodeBytes);
    if (!in.has(ins.literals) || !out.appendLiterals(in.current(), ins.literals)) {
      return false;
    }
    in.skip(ins.literals);
    if (ins.distance >= 0) {
      distance = ins.distance;
    }
    // A length of 0 succeeds whatever the distance, so literals and nops work before any match has
    // set one.
    if (!out.copyMatch(distance, ins.matchLength)) {
      return false;
    }
  }
  return false; // the payload ended without its end-of-stream opcode
}
