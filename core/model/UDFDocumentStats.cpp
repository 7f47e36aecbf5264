// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFDocumentStats.h"

#include "core/model/UDFDocument.h"
#include "core/model/UDFUnicodeText.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// Derives a document's counts in two passes. The plain text is walked one grapheme cluster at a
// time for words and characters, then the block tree is walked recursively, with header, body and
// footer adding to one shared TreeCounts. The page estimate draws on both passes, so it comes
// last.
struct TreeCounts {
  qint64 paragraphs = 0;
  qint64 tables = 0;
  qint64 images = 0;
  qint64 pageBreaks = 0;
};

// Adds to `counts` without resetting it, so successive calls sum up. Blocks inside table cells
// count like top-level ones, at any nesting depth.
void countBlocks(const std::vector<UDFBlock> &blocks, TreeCounts &counts) {
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      ++counts.paragraphs;
      counts.images += std::count_if(paragraph->inlines.begin(), paragraph->inlines.end(),
                                     [](const UDFInlineNode &node) { return node.asImage() != nullptr; });
    } else if (const UDFTable *table = block.asTable()) {
      ++counts.tables;
      for (const UDFTableRow &row : table->rows) {
        for (const UDFTableCell &cell : row.cells) {
          countBlocks(cell.blocks, counts);
        }
      }
    } else {
      // Whatever is neither paragraph nor table counts as a page break, so a new kind of block
      // would raise the page estimate.
      ++counts.pageBreaks;
    }
  }
}

// The first scalar of a grapheme cluster decides whether the cluster is a separator.
bool clusterIsSeparator(QStringView cluster) {
  const char32_t first = QStringView(cluster).toUcs4().value(0);
  return UDFUnicodeText::isWhiteSpace(first);
}

}

UDFDocumentStats UDFDocumentStats::of(const UDFDocument &document) {
  UDFDocumentStats stats;
  const QString text = document.plainText();

  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  bool inWord = false;
  for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
    if (end <= start) {
      continue;
    }
    const bool separator = clusterIsSeparator(QStringView(text).mid(start, end - start));
    ++stats.characterCount;
    if (!separator) {
      ++stats.characterCountNoSpaces;
      if (!inWord) {
        ++stats.wordCount;
      }
    }
    // A word is counted at its first cluster after a separator: "ab  c" gives 2 words, 5
    // characters and 3 without spaces.
    inWord = !separator;
    start = end;
  }

  TreeCounts counts;
  // No test for blankness here: an empty paragraph in the header still counts.
  if (document.header) {
    countBlocks(document.header->blocks, counts);
  }
  countBlocks(document.blocks, counts);
  if (document.footer) {
    countBlocks(document.footer->blocks, counts);
  }
  stats.paragraphCount = counts.paragraphs;
  stats.tableCount = counts.tables;
  stats.imageCount = counts.images;

  // 360 words make one printed page.
  const auto pagesByWords = static_cast<qint64>(std::ceil(double(std::max<qint64>(stats.wordCount, 1)) / 360.0));
  // The larger estimate wins: 361 words need 2 pages, but 3 page breaks make it 4.
  stats.estimatedPageCount = std::max({counts.pageBreaks + 1, pagesByWords, qint64(1)});
  return stats;
}
