// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>

struct VelkLZFSEBlockHeader;
class VelkLZFSEOutput;

// Decodes the payload of one entropy-coded block ("bvx1" or "bvx2") whose header has been
// read. `payload` starts at the first byte after the header and may run past the block;
// `distance` is the match distance in effect, carried from block to block.
class VelkLZFSEBlockDecoder {
public:
  static bool decode(const VelkLZFSEBlockHeader &header, QByteArrayView payload, VelkLZFSEOutput &out, qsizetype &distance);
};
