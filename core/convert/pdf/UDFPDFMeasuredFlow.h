// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/pdf/UDFPDFMeasuringChunks.h"
#include "core/render/UDFPrintPage.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The body flow of a print as its chunks are measured, joined in order, each as soon as the chunks
// before it are: the flow so far is cut into pages at once, so that the paragraphs of a chunk that
// two pages share are known, and can be split in the chunk's own page, while that page is still
// loaded (its engine page then moves on to the next chunk). Pages are cut greedily from the top, so
// every page of the flow so far but its last is already the page of the whole flow.
// Not thread-safe: one call at a time, from any thread.
class UDFPDFMeasuredFlow {
public:
  UDFPDFMeasuredFlow(std::vector<UDFPDFMeasuringChunks::Chunk> chunks, const UDFPrintPage::Frame &frame, bool hasHeaderText,
                     int headerFromPage);

  // What joining a chunk found: the script that splits its shared paragraphs in its page ("" when
  // it has none); `ok` false when the chunk's answer cannot be read or does not fit the flow.
  struct Joined {
    bool ok = false;
    QString splitScript;
  };

  // Joins the measuring script's answer for the next chunk (UDFPrintPage::measureScript).
  Joined join(const QByteArray &answer);

  std::size_t chunkCount() const { return m_chunks.size(); }
  std::size_t joinedChunks() const { return m_merged.offsets.size(); }

  // Once every chunk is joined: the pages, with the halves of each shared paragraph (what its
  // chunk's split script answered, per chunk; "" for a chunk without one) added to `content`.
  std::vector<UDFPrintPage::Sheet> sheets(UDFPrintPage::Content &content, const std::vector<QByteArray> &halves) const;

private:
  std::vector<UDFPDFMeasuringChunks::Chunk> m_chunks;
  UDFPrintPage::Frame m_frame;
  bool m_hasHeaderText;
  int m_headerFromPage;
  UDFPDFMeasuringChunks::Merged m_merged;
  std::vector<UDFPrintPage::Sheet> m_sheets;
  // Per chunk: the sheets whose last paragraph its split script splits, in the script's order.
  std::vector<std::vector<std::size_t>> m_cuts;
};
