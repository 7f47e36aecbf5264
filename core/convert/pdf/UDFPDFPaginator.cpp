// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFPaginator.h"

#include <algorithm>

namespace UDFPDFPaginator {
namespace {

// Anything closer than this counts as touching.
constexpr double kEpsilon = 0.05;

struct Interval {
  double top;
  double bottom;
};

// How far two spans may overlap and still be two lines rather than one.
double touchingOverlap(const Interval &a, const Interval &b) {
  return std::min(0.25 * std::min(a.bottom - a.top, b.bottom - b.top), 4.0);
}

// The spans a page must not cut, merged where they overlap, top down. Rows taller than the
// smallest page could never be kept whole, so only their lines are kept.
std::vector<Interval> keptIntervals(const UDFPDFMeasurements &measurements, double smallestPage) {
  std::vector<Interval> spans;
  spans.reserve(measurements.spans.size());
  for (const UDFPDFMeasurements::Span &span : measurements.spans) {
    if (span.bottom - span.top <= kEpsilon || (span.isRow && span.bottom - span.top > smallestPage)) {
      continue;
    }
    spans.push_back({span.top, span.bottom});
  }
  std::sort(spans.begin(), spans.end(), [](const Interval &a, const Interval &b) { return a.top < b.top; });
  std::vector<Interval> merged;
  for (const Interval &span : spans) {
    // Glyph boxes of neighbouring lines overlap a little where the line height is below the
    // font's own: they stay two lines.
    if (!merged.empty() && merged.back().bottom - span.top > touchingOverlap(merged.back(), span)) {
      merged.back().bottom = std::max(merged.back().bottom, span.bottom);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

double contentEnd(const UDFPDFMeasurements &measurements) {
  double end = 0.0;
  for (const UDFPDFMeasurements::Block &block : measurements.blocks) {
    if (block.bottom - block.top > kEpsilon) {
      end = std::max(end, block.bottom);
    }
  }
  return end;
}

double middle(const Interval &interval) { return (interval.top + interval.bottom) / 2.0; }

// The block whose border box holds flow point `y` (the last that begins at or above it).
std::size_t blockAt(const std::vector<UDFPDFMeasurements::Block> &blocks, double y) {
  auto after = std::upper_bound(blocks.begin(), blocks.end(), y + kEpsilon,
                                [](double value, const UDFPDFMeasurements::Block &b) { return value < b.top; });
  return after == blocks.begin() ? 0 : static_cast<std::size_t>(std::prev(after) - blocks.begin());
}

// How a page ends: the blocks before `nextBlock` are its own, the last of them only down to
// `splitAt` when it is split; the next page's window starts at `nextStart`. `windowEnd` clips the
// page where a table row or an over-tall line had to be cut.
struct PageEnd {
  std::size_t nextBlock;
  double nextStart;
  double windowEnd;
  bool split = false;
  double splitAt = 0.0;
};

class Pager {
public:
  Pager(const UDFPDFMeasurements &measurements, std::vector<Interval> kept)
      : m_blocks(measurements.blocks), m_kept(std::move(kept)) {}

  // The end of a page whose window starts at `y0` and could reach `limit`.
  PageEnd endAt(double y0, double limit) const {
    // The first line that does not fit above the foot, whether it crosses it or lies below.
    auto line = std::upper_bound(m_kept.begin(), m_kept.end(), limit + kEpsilon,
                                 [](double value, const Interval &i) { return value < i.bottom; });
    if (line == m_kept.end()) {
      return {m_blocks.size(), limit, limit};
    }
    // By the middle of the line: a glyph box may reach a little above its block.
    const std::size_t b = blockAt(m_blocks, middle(*line));
    const UDFPDFMeasurements::Block &block = m_blocks[b];
    const bool crosses = line->top < limit - kEpsilon;
    if (crosses && line->top <= y0 + kEpsilon) {
      // Taller than a page: cut where the page ends.
      return {blockAfter(limit), limit, limit};
    }
    const bool linesAbove = line != m_kept.begin() && middle(*std::prev(line)) >= block.top;
    if (block.isParagraph && crosses && linesAbove) {
      return {b + 1, line->top, limit, true, line->top};
    }
    if (block.isParagraph || !crosses) {
      if (block.top <= y0 + kEpsilon) {
        return {blockAfter(limit), limit, limit};
      }
      // The block starts the next page whole; the space above it stays behind.
      return {b, block.top, limit};
    }
    // A table row crosses the foot: the table is cut between its rows.
    return {blockAfter(line->top), line->top, line->top};
  }

private:
  // One past the last block that begins above `y`.
  std::size_t blockAfter(double y) const {
    auto after = std::lower_bound(m_blocks.begin(), m_blocks.end(), y - kEpsilon,
                                  [](const UDFPDFMeasurements::Block &b, double value) { return b.top < value; });
    return static_cast<std::size_t>(after - m_blocks.begin());
  }

  const std::vector<UDFPDFMeasurements::Block> &m_blocks;
  std::vector<Interval> m_kept;
};

}

std::vector<UDFPrintPage::Sheet> paginate(const UDFPDFMeasurements &measurements, const Geometry &geometry) {
  const double withHeader = std::max(geometry.heightWithHeader, 1.0);
  const double withoutHeader = std::max(geometry.heightWithoutHeader, 1.0);
  const Pager pager(measurements, keptIntervals(measurements, std::min(withHeader, withoutHeader)));
  std::vector<double> breaks = measurements.breaks;
  std::sort(breaks.begin(), breaks.end());
  const double end = contentEnd(measurements);
  const auto &blocks = measurements.blocks;

  std::vector<UDFPrintPage::Sheet> sheets;
  std::size_t nextBreak = 0;
  std::size_t firstBlock = 0;
  bool startsWithTail = false;
  double y0 = 0.0;
  do {
    UDFPrintPage::Sheet sheet;
    sheet.pageNumber = static_cast<int>(sheets.size()) + 1;
    sheet.showsHeader = geometry.headerFromPage > 0 && sheet.pageNumber >= geometry.headerFromPage;
    sheet.bodyTop = sheet.showsHeader ? geometry.topWithHeader : geometry.topWithoutHeader;
    sheet.bodyHeight = sheet.showsHeader ? withHeader : withoutHeader;
    sheet.flowStart = y0;
    sheet.firstIsTail = startsWithTail;
    const double limit = y0 + sheet.bodyHeight;

    while (nextBreak < breaks.size() && breaks[nextBreak] < y0 - kEpsilon) {
      ++nextBreak;
    }
    PageEnd pageEnd;
    if (nextBreak < breaks.size() && breaks[nextBreak] <= limit + kEpsilon) {
      const double at = std::max(breaks[nextBreak], y0);
      ++nextBreak;
      // After a page break the next page begins with the block after it, its space above included.
      std::size_t after = firstBlock;
      while (after < blocks.size() && blocks[after].top < at - kEpsilon) {
        ++after;
      }
      pageEnd = {after, at, limit};
    } else {
      pageEnd = pager.endAt(y0, limit);
    }
    const std::size_t ownEnd = std::max(pageEnd.nextBlock, firstBlock);
    sheet.firstBlock = static_cast<int>(firstBlock);
    sheet.blockCount = static_cast<int>(ownEnd - firstBlock);
    sheet.lastIsHead = pageEnd.split;
    sheet.splitAt = pageEnd.splitAt;
    sheet.bodyHeight = std::min(sheet.bodyHeight, pageEnd.windowEnd - y0);
    if (sheet.blockCount > 0 && !sheet.firstIsTail) {
      const UDFPDFMeasurements::Block &first = blocks[firstBlock];
      sheet.flowTop = first.top - first.marginTop - y0;
    }
    sheets.push_back(sheet);

    startsWithTail = pageEnd.split;
    firstBlock = pageEnd.split ? ownEnd - 1 : ownEnd;
    // Blocks cut between table rows or inside an over-tall line go on showing on the next page.
    while (firstBlock > 0 && !pageEnd.split && blocks[firstBlock - 1].bottom > pageEnd.nextStart + kEpsilon) {
      --firstBlock;
    }
    y0 = std::max(pageEnd.nextStart, y0);
    // A page break after the last block starts no page of its own.
  } while (y0 < end - kEpsilon || (nextBreak < breaks.size() && breaks[nextBreak] < end - kEpsilon));
  return sheets;
}

}
