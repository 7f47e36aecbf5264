// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFPreservedElementVisitor.h"

namespace UDFPreservedElementVisitor {

namespace {

// One walk for both constnesses: the containers are const or not, as the document is.
template <typename Elements, typename Visit> void visitAll(Elements &elements, const Visit &visit) {
  // The reference takes its constness from the container, so one loop serves callbacks that change
  // the elements and callbacks that only read them.
  for (auto &element : elements) {
    visit(element);
  }
}

// Goes from the outside in: a table's own elements come before those of its rows, a row's before
// those of its cells, and a cell's before its blocks. The recursion on the cell's blocks covers
// nested tables.
template <typename Blocks, typename Visit> void visitBlocks(Blocks &blocks, const Visit &visit) {
  for (auto &block : blocks) {
    if (auto *paragraph = block.asParagraph()) {
      visitAll(paragraph->preservedElements, visit);
    } else if (auto *table = block.asTable()) {
      visitAll(table->preservedElements, visit);
      for (auto &row : table->rows) {
        visitAll(row.preservedElements, visit);
        for (auto &cell : row.cells) {
          visitAll(cell.preservedElements, visit);
          visitBlocks(cell.blocks, visit);
        }
      }
    }
  }
}

// Document is deduced as const or not, which lets this one body serve both public overloads.
template <typename Document, typename Visit> void visitDocument(Document &document, const Visit &visit) {
  auto &kept = document.preservedElements;
  visitAll(kept.inTemplate, visit);
  visitAll(kept.inProperties, visit);
  visitAll(kept.inElements, visit);
  visitAll(kept.inStyles, visit);
  // Bound by reference, so a callback that changes elements works on the document's own header and
  // not on a copy; an absent header is skipped.
  if (auto &header = document.header) {
    visitAll(header->preservedElements, visit);
    visitBlocks(header->blocks, visit);
  }
  visitBlocks(document.blocks, visit);
  if (auto &footer = document.footer) {
    visitAll(footer->preservedElements, visit);
    visitBlocks(footer->blocks, visit);
  }
}

} // namespace

void forEachPreservedElement(UDFDocument &document, const std::function<void(UDFPreservedElement &)> &visit) {
  visitDocument(document, visit);
}

void forEachPreservedElement(const UDFDocument &document, const std::function<void(const UDFPreservedElement &)> &visit) {
  visitDocument(document, visit);
}

} // namespace UDFPreservedElementVisitor
