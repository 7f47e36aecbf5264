// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFMeasuringChunks.h"

#include "core/model/UDFBlock.h"

#include <algorithm>
#include <limits>

namespace UDFPDFMeasuringChunks {
namespace {

using Block = UDFPDFMeasurements::Block;
using Span = UDFPDFMeasurements::Span;

// Copies a run's boxes into the whole flow, leaving out what belongs to its context. `firstOwn`
// skips the context block, while `contextBottom` is in the run's own flow, so spans are compared
// with it before `offset` is added.
void appendMoved(const UDFPDFMeasurements &run, std::size_t firstOwn, double offset, double contextBottom,
                 UDFPDFMeasurements &whole) {
  for (std::size_t i = firstOwn; i < run.blocks.size(); ++i) {
    Block block = run.blocks[i];
    block.top += offset;
    block.bottom += offset;
    whole.blocks.push_back(block);
  }
  for (const Span &span : run.spans) {
    // The context paragraph's lines are the run before's; a glyph box may reach a little past
    // its block, its middle does not.
    if ((span.top + span.bottom) / 2.0 < contextBottom) {
      continue;
    }
    whole.spans.push_back({span.top + offset, span.bottom + offset, span.isRow});
  }
  for (double top : run.breaks) {
    whole.breaks.push_back(top + offset);
  }
}

}

std::vector<Chunk> cut(const std::vector<UDFBlock> &blocks, int blocksPerChunk) {
  const auto count = static_cast<int>(blocks.size());
  // At least 1, so that `end - 1` below is a valid index and each pass takes in a block.
  const int size = std::max(blocksPerChunk, 1);
  std::vector<Chunk> chunks;
  int first = 0;
  while (first < count) {
    int end = std::min(first + size, count);
    // Grows the run until its last block is a paragraph, which the next run can then repeat as its
    // context. With size 2 and paragraph, table, table, paragraph, paragraph, the end moves from 2
    // to 4, giving runs 0-4 and 4-5.
    while (end < count && blocks[static_cast<std::size_t>(end - 1)].kind() != UDFBlock::Kind::paragraph) {
      ++end;
    }
    chunks.push_back({first, end});
    first = end;
  }
  if (chunks.empty()) {
    chunks.push_back({0, 0});
  }
  return chunks;
}

bool append(Merged &merged, const Chunk &chunk, const UDFPDFMeasurements &run) {
  UDFPDFMeasurements &whole = merged.measurements;
  // Each accepted run adds one offset, so an empty list marks the first run.
  if (merged.offsets.empty()) {
    whole.headerHeight = run.headerHeight;
    whole.footerHeight = run.footerHeight;
  }
  const std::size_t context = chunk.hasContext() ? 1 : 0;
  const auto own = static_cast<std::size_t>(chunk.endBlock - chunk.firstBlock);
  // Positions in `whole.blocks` are block numbers of the body, so the run must start where they
  // stop: a chunk from 4 to 7 needs 4 blocks held already and 4 reported, the context among them.
  if (run.blocks.size() != own + context || whole.blocks.size() != static_cast<std::size_t>(chunk.firstBlock) ||
      (chunk.hasContext() && whole.blocks.empty())) {
    return false;
  }
  double offset = 0.0;
  // Without a context this lowest value lets every span through.
  double contextBottom = std::numeric_limits<double>::lowest();
  if (chunk.hasContext()) {
    const Block &here = run.blocks.front();
    // Both tops belong to the same paragraph, last in the whole and first in the run. If it stands
    // at 700 there and at 10 here, the offset is 690, and a block at 40 lands at 730.
    offset = whole.blocks.back().top - here.top;
    contextBottom = here.bottom;
  }
  appendMoved(run, context, offset, contextBottom, whole);
  merged.offsets.push_back(offset);
  // Replaced rather than summed, because the offset already covers the runs before.
  whole.bodyHeight = offset + run.bodyHeight;
  return true;
}

std::optional<Merged> merge(const std::vector<Chunk> &chunks, const std::vector<UDFPDFMeasurements> &measured) {
  if (chunks.empty() || chunks.size() != measured.size()) {
    return std::nullopt;
  }
  Merged merged;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    // Order matters: each offset is taken from the last block that the run before left. One
    // refusal drops everything merged so far.
    if (!append(merged, chunks[i], measured[i])) {
      return std::nullopt;
    }
  }
  return merged;
}

}
