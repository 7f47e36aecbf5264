// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QString>

#include <initializer_list>
#include <vector>

// Small builders for model tests.
namespace ModelTestSupport {

inline UDFInlineNode run(const QString &text) { return UDFInlineNode::text(UDFTextRun{.text = text}); }

// Elements of an initializer_list are const, so the inline nodes are copied into the paragraph
// here, whereas the vector-taking builders below can move theirs.
inline UDFParagraph paragraph(std::initializer_list<UDFInlineNode> inlines) {
  UDFParagraph p;
  p.inlines = inlines;
  return p;
}

inline UDFBlock textBlock(const QString &text) { return UDFBlock::paragraph(paragraph({run(text)})); }

// Takes the vector by value and moves it on, so a caller's named vector stays intact unless the
// caller moves it in.
inline UDFTableCell cell(std::vector<UDFBlock> blocks) {
  UDFTableCell c;
  c.blocks = std::move(blocks);
  return c;
}

inline UDFTableRow row(std::vector<UDFTableCell> cells) {
  UDFTableRow r;
  r.cells = std::move(cells);
  return r;
}

inline UDFBlock tableBlock(std::vector<UDFTableRow> rows) {
  UDFTable t;
  t.rows = std::move(rows);
  return UDFBlock::table(std::move(t));
}

// Sets only the blocks; everything else in the document keeps its default, so tests can compare
// against a plain document.
inline UDFDocument body(std::vector<UDFBlock> blocks) {
  UDFDocument d;
  d.blocks = std::move(blocks);
  return d;
}

}
