// SPDX-License-Identifier: LicenseRef-Proprietary
// The LZFSE decoder on arbitrary bytes, with an output bound small enough that a claimed
// size cannot turn into a slow run.
#include "fuzz/FuzzSupport.h"
#include "kit/foundation/VelkLZFSEDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  constexpr qsizetype maxOutput = qsizetype(16) * 1024 * 1024;
  const auto decoded = VelkLZFSEDecoder::decode(FuzzSupport::bytes(data, size), maxOutput);
  if (decoded && decoded->size() > maxOutput) {
    FuzzSupport::fail("decoded past the output bound");
  }
  return 0;
}
