// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/pdf/UDFPDFMeasurements.h"

#include <optional>
#include <vector>

struct UDFBlock;

// A long body is measured in several engine pages at once, each holding a run of its blocks. A run
// after the first begins with the paragraph before it: a paragraph always has a height, so no margin
// collapses through it, and the run's own first block stands below it exactly as in one whole flow.
// Every box of a run then moves into the whole flow by one offset.
namespace UDFPDFMeasuringChunks {

struct Chunk {
  int firstBlock = 0; // the first of the run's own blocks
  int endBlock = 0;   // one past its last

  // Whether the run's page begins with the paragraph before its own blocks.
  bool hasContext() const { return firstBlock > 0; }
  // The first block on the run's page.
  int pageFirstBlock() const { return hasContext() ? firstBlock - 1 : firstBlock; }
};

// Runs of about `blocksPerChunk` blocks, each after the first beginning just after a paragraph; one
// run (maybe empty) when the body is no longer than that or has no such place.
std::vector<Chunk> cut(const std::vector<UDFBlock> &blocks, int blocksPerChunk);

struct Merged {
  UDFPDFMeasurements measurements;
  // Per run: where the top of its page's flow stands in the whole flow, in points.
  std::vector<double> offsets;
};

// Appends the measurements of the run after those `whole` holds (in its own page's flow; the
// header's and footer's from the first run), moved into the whole flow; false when the run reports
// another number of blocks than it holds or does not follow `whole`'s last block.
bool append(Merged &whole, const Chunk &chunk, const UDFPDFMeasurements &measured);

// The measurements of the whole flow from those of its runs; nothing when a run does not fit (append).
std::optional<Merged> merge(const std::vector<Chunk> &chunks, const std::vector<UDFPDFMeasurements> &measured);

}
