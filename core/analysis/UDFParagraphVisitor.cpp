// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFParagraphVisitor.h"

namespace UDFParagraphVisitor {

namespace {

// Walks the document's block tree and hands each paragraph's inline list to the callback by
// reference, so what the callback changes is changed in the document itself.
void visitBlocks(std::vector<UDFBlock> &blocks, const Visit &visit) {
  for (UDFBlock &block : blocks) {
    if (UDFParagraph *paragraph = block.asParagraph()) {
      visit(paragraph->inlines);
    } else if (UDFTable *table = block.asTable()) {
      for (UDFTableRow &row : table->rows) {
        for (UDFTableCell &cell : row.cells) {
          // A cell holds blocks like the body does, so the recursion reaches tables nested to any
          // depth.
          visitBlocks(cell.blocks, visit);
        }
      }
    }
  }
}

} // namespace

void forEachParagraph(UDFDocument &document, const Visit &visit) {
  if (document.header) {
    visitBlocks(document.header->blocks, visit);
  }
  visitBlocks(document.blocks, visit);
  if (document.footer) {
    visitBlocks(document.footer->blocks, visit);
  }
}

} // namespace UDFParagraphVisitor
