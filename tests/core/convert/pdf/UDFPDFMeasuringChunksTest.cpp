// SPDX-License-Identifier: LicenseRef-Proprietary
// A body measured in several engine pages pages exactly as when it is measured in one.
#include "core/convert/pdf/UDFPDFMeasuringChunks.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace PdfTestSupport;

namespace {

using Chunk = UDFPDFMeasuringChunks::Chunk;

UDFBlock table(int number, int rows) {
  UDFTable table;
  for (int r = 0; r < rows; ++r) {
    UDFTableCell cell;
    cell.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("t%1hücre%2gjy").arg(number).arg(r))));
    UDFTableRow row;
    row.cells.push_back(cell);
    table.rows.push_back(row);
  }
  return UDFBlock::table(table);
}

// Paragraphs of one to eight lines with space above and below, justified and indented ones,
// tables and page breaks, so that chunks meet at blocks of every kind and at collapsing margins.
UDFDocument mixedDocument() {
  UDFDocument document;
  for (int i = 0; i < 120; ++i) {
    QString text;
    for (int w = 0; w < (i % 8) * 11 + 2; ++w) {
      text += QStringLiteral("p%1w%2gjy ").arg(i).arg(w);
    }
    UDFParagraph paragraph = paragraphOf(text.trimmed(), i % 3 == 0 ? UDFAlignment::justify : UDFAlignment::left);
    paragraph.firstLineIndent = i % 2 ? 28.0 : 0.0;
    paragraph.spaceAbove = (i % 5) * 3.0;
    paragraph.spaceBelow = (i % 4) * 4.0;
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
    if (i % 17 == 5) {
      document.blocks.push_back(table(i, 1 + i % 3));
    }
    if (i % 29 == 11) {
      document.blocks.push_back(UDFBlock::pageBreak());
      document.blocks.push_back(UDFBlock::pageBreak());
    }
  }
  return document;
}

QByteArray printed(const UDFDocument &document, int blocksPerChunk) {
  auto pdf = UDFPDFPrintJob::runAndWait(document, std::chrono::seconds(120), blocksPerChunk);
  EXPECT_TRUE(pdf.ok()) << (pdf.ok() ? "" : pdf.error().describe().toStdString());
  return pdf.ok() ? *pdf : QByteArray();
}

}

// Chunks meet only just after a paragraph and together hold every block once, in order.
TEST(UDFPDFMeasuringChunks, cutsJustAfterParagraphs) {
  const UDFDocument document = mixedDocument();
  for (int size : {1, 2, 7, 50, 100000}) {
    SCOPED_TRACE(size);
    const std::vector<Chunk> chunks = UDFPDFMeasuringChunks::cut(document.blocks, size);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front().firstBlock, 0);
    EXPECT_EQ(chunks.back().endBlock, static_cast<int>(document.blocks.size()));
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_LT(chunks[i].firstBlock, chunks[i].endBlock);
      if (i > 0) {
        EXPECT_EQ(chunks[i].firstBlock, chunks[i - 1].endBlock);
        EXPECT_EQ(document.blocks[static_cast<std::size_t>(chunks[i].firstBlock - 1)].kind(), UDFBlock::Kind::paragraph);
      }
    }
  }
  EXPECT_EQ(UDFPDFMeasuringChunks::cut({}, 10).size(), 1u);
}

// A chunk's boxes move by where its context paragraph stands in the flow before; the context's
// own lines, which the chunk before reported, are not taken twice.
TEST(UDFPDFMeasuringChunks, mergeMovesEachChunkBelowTheOneBefore) {
  UDFPDFMeasurements first;
  first.headerHeight = 20.0;
  first.footerHeight = 10.0;
  first.blocks = {{0.0, 24.0, 0.0, true}, {30.0, 42.0, 6.0, true}};
  first.spans = {{-0.4, 12.4}, {11.6, 24.4}, {29.6, 42.4}};
  first.bodyHeight = 42.0;
  UDFPDFMeasurements second; // its page: the paragraph at 30 above, then a break and a table row
  second.blocks = {{6.0, 18.0, 6.0, true}, {18.0, 18.0, 0.0, false}, {22.0, 40.0, 4.0, false}};
  second.spans = {{5.6, 18.4}, {22.0, 40.0, true}};
  second.breaks = {18.0};
  second.bodyHeight = 40.0;
  const std::vector<Chunk> chunks = {{0, 2}, {2, 4}};
  const auto merged = UDFPDFMeasuringChunks::merge(chunks, {first, second});
  ASSERT_TRUE(merged.has_value());
  const UDFPDFMeasurements &whole = merged->measurements;
  EXPECT_EQ(merged->offsets, (std::vector<double>{0.0, 24.0}));
  ASSERT_EQ(whole.blocks.size(), 4u);
  EXPECT_DOUBLE_EQ(whole.blocks[2].top, 42.0);
  EXPECT_DOUBLE_EQ(whole.blocks[3].top, 46.0);
  EXPECT_DOUBLE_EQ(whole.blocks[3].bottom, 64.0);
  ASSERT_EQ(whole.spans.size(), 4u);
  EXPECT_DOUBLE_EQ(whole.spans[3].top, 46.0);
  EXPECT_TRUE(whole.spans[3].isRow);
  EXPECT_EQ(whole.breaks, (std::vector<double>{42.0}));
  EXPECT_DOUBLE_EQ(whole.bodyHeight, 64.0);
  EXPECT_DOUBLE_EQ(whole.headerHeight, 20.0);

  // A page that lost or gained a block cannot be placed.
  second.blocks.pop_back();
  EXPECT_FALSE(UDFPDFMeasuringChunks::merge(chunks, {first, second}).has_value());
}

// The same document measured in chunks of a few blocks and in one chunk prints the same pages:
// every word on the same page at the same place, every word once.
TEST(UDFPDFMeasuringChunks, chunksPaginateAsOneFlow) {
  const UDFDocument document = mixedDocument();
  // Ten or so chunks, measured by the engine pages in turn, keep the test light and still meet at
  // many seams (and split paragraphs in many chunks' pages).
  ASSERT_GT(UDFPDFMeasuringChunks::cut(document.blocks, 12).size(), 8u);
  const Pages whole = pdfWords(printed(document, 1000000));
  const Pages chunked = pdfWords(printed(document, 12));
  ASSERT_GT(whole.sizes.size(), 8);
  ASSERT_EQ(chunked.sizes.size(), whole.sizes.size());
  ASSERT_EQ(chunked.words.size(), whole.words.size());
  QHash<QString, int> seen;
  for (qsizetype i = 0; i < whole.words.size(); ++i) {
    const Word &a = whole.words[i];
    const Word &b = chunked.words[i];
    ++seen[b.text];
    ASSERT_EQ(b.text, a.text) << i;
    EXPECT_EQ(b.page, a.page) << a.text.toStdString();
    EXPECT_NEAR(b.box.top(), a.box.top(), 0.1) << a.text.toStdString();
    EXPECT_NEAR(b.box.left(), a.box.left(), 0.1) << a.text.toStdString();
  }
  for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
    EXPECT_EQ(it.value(), 1) << it.key().toStdString();
  }
}
