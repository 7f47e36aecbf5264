// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFMeasuredFlow.h"

#include "core/convert/pdf/UDFPDFPaginator.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// White space between the header and the body, and between the body and the footer.
constexpr double kZoneGapPt = 12.0;
// The body keeps at least this much of a page, however tall header and footer are.
constexpr double kMinimumBodyPt = 36.0;

// A footer that measures zero takes no gap either, so the body then reaches down to the footer
// margin. With a page of 842, footerBottom 36 and a 20 pt footer, the body ends at 842 - 36 - 32 =
// 774; with headerTop 36 and a 30 pt header it starts at 78 and is 696 high.
UDFPDFPaginator::Geometry geometryOf(const UDFPrintPage::Frame &frame, const UDFPDFMeasurements &measured, bool hasHeader,
                                     int headerFrom) {
  const double footer = measured.footerHeight > 0.0 ? measured.footerHeight + kZoneGapPt : 0.0;
  const double bottom = frame.pageHeight - frame.footerBottom - footer;
  UDFPDFPaginator::Geometry geometry;
  geometry.topWithoutHeader = frame.headerTop;
  geometry.heightWithoutHeader = std::max(bottom - geometry.topWithoutHeader, kMinimumBodyPt);
  geometry.topWithHeader = frame.headerTop + (hasHeader ? measured.headerHeight + kZoneGapPt : 0.0);
  geometry.heightWithHeader = std::max(bottom - geometry.topWithHeader, kMinimumBodyPt);
  geometry.headerFromPage = hasHeader ? headerFrom : 0;
  return geometry;
}

}

// `chunks` is already moved from when m_cuts is sized, so the size comes from m_chunks, which must
// stay declared before m_cuts.
UDFPDFMeasuredFlow::UDFPDFMeasuredFlow(std::vector<UDFPDFMeasuringChunks::Chunk> chunks, const UDFPrintPage::Frame &frame,
                                       bool hasHeaderText, int headerFromPage)
    : m_chunks(std::move(chunks)), m_frame(frame), m_hasHeaderText(hasHeaderText), m_headerFromPage(headerFromPage),
      m_cuts(m_chunks.size()) {}

UDFPDFMeasuredFlow::Joined UDFPDFMeasuredFlow::join(const QByteArray &answer) {
  // Read before the append, which adds this chunk's offset and so raises joinedChunks().
  const std::size_t index = joinedChunks();
  const std::optional<UDFPDFMeasurements> measured = UDFPDFMeasurements::fromJson(answer);
  if (index >= m_chunks.size() || !measured || !UDFPDFMeasuringChunks::append(m_merged, m_chunks[index], *measured)) {
    return {};
  }
  const UDFPDFMeasurements &whole = m_merged.measurements;
  const bool hasHeader = m_hasHeaderText && whole.headerHeight > 0.0;
  // The whole flow so far is paginated again, since the new blocks may fill up what was its last
  // page.
  m_sheets = UDFPDFPaginator::paginate(whole, geometryOf(m_frame, whole, hasHeader, m_headerFromPage));
  // Each split paragraph is cut in the page of the chunk that holds it, in that page's flow.
  const UDFPDFMeasuringChunks::Chunk &chunk = m_chunks[index];
  const double offset = m_merged.offsets.back();
  QJsonArray cuts;
  // The last sheet is left out: it has no following sheet to take a tail, and the next chunk may
  // still change it.
  for (std::size_t i = 0; i + 1 < m_sheets.size(); ++i) {
    const UDFPrintPage::Sheet &sheet = m_sheets[i];
    const int block = sheet.firstBlock + sheet.blockCount - 1;
    // The block range keeps out paragraphs of earlier chunks, whose cuts were recorded when those
    // were joined.
    if (sheet.lastIsHead && block >= chunk.firstBlock && block < chunk.endBlock) {
      m_cuts[index].push_back(i);
      // Both numbers are made relative to the chunk's page: with pageFirstBlock 40 and offset
      // 1000, block 45 split at 1300 becomes [5, 300].
      cuts.append(QJsonArray{block - chunk.pageFirstBlock(), sheet.splitAt - offset});
    }
  }
  Joined joined{true, {}};
  if (!cuts.isEmpty()) {
    joined.splitScript = UDFPrintPage::splitScript(QString::fromUtf8(QJsonDocument(cuts).toJson(QJsonDocument::Compact)));
  }
  return joined;
}

std::vector<UDFPrintPage::Sheet> UDFPDFMeasuredFlow::sheets(UDFPrintPage::Content &content,
                                                            const std::vector<QByteArray> &halves) const {
  std::vector<UDFPrintPage::Sheet> sheets = m_sheets;
  for (std::size_t chunk = 0; chunk < m_cuts.size(); ++chunk) {
    // A missing or unreadable answer gives an empty array, and each cut of that chunk then takes
    // the unsplit path below.
    const QJsonArray answers = chunk < halves.size() ? QJsonDocument::fromJson(halves[chunk]).array() : QJsonArray();
    for (std::size_t n = 0; n < m_cuts[chunk].size(); ++n) {
      const std::size_t i = m_cuts[chunk][n];
      UDFPrintPage::Sheet &sheet = sheets[i];
      UDFPrintPage::Sheet &following = sheets[i + 1];
      const int block = sheet.firstBlock + sheet.blockCount - 1;
      // Answers are matched to cuts by position alone, in the order join wrote them; one past the
      // end reads as an empty array.
      const QJsonArray parts = answers.at(static_cast<qsizetype>(n)).toArray();
      if (parts.size() == 3) {
        content.heads.insert(block, parts[0].toString());
        content.tails.insert(block, parts[1].toString());
        // From the chunk's flow to the whole flow, then relative to the following sheet: 310 +
        // 1000 - 1300 = 10.
        following.flowTop = parts[2].toDouble() + m_merged.offsets[chunk] - following.flowStart;
        continue;
      }
      // Not split after all: both pages show the whole paragraph, each through its own window.
      const UDFPDFMeasurements::Block &whole = m_merged.measurements.blocks[static_cast<std::size_t>(block)];
      // The first page's window ends at the split, so lines below it don't show on both pages.
      sheet.bodyHeight = std::min(sheet.bodyHeight, sheet.splitAt - sheet.flowStart);
      // Usually negative: a paragraph with top 1240 and margin 10 on a sheet starting at 1300 gets
      // -70, placing its first 70 pt above the window.
      following.flowTop = whole.top - whole.marginTop - following.flowStart;
    }
  }
  return sheets;
}
