// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>

class VelkLZFSEOutput;

// Decodes the payload of one LZVN block (the byte-oriented variant LZFSE uses for small
// inputs) into `out`. False when the payload is damaged: an undefined opcode, a length or
// distance outside the data, or no end-of-stream opcode before the payload ends.
class VelkLZVNDecoder {
public:
  static bool decode(QByteArrayView payload, VelkLZFSEOutput &out);
};
