// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/TableBuilders.h"

namespace TableBuilders {

// Moves blocks into a cell and lists of cells into a table's rows, leaving other values at their
// defaults.
UDFTableCell cellOf(std::vector<UDFBlock> blocks) {
  UDFTableCell cell;
  cell.blocks = std::move(blocks);
  return cell;
}

UDFTable tableOf(std::vector<std::vector<UDFTableCell>> rows) {
  UDFTable table;
  // A non-const reference, so that the cells can be moved out.
  for (auto &cells : rows) {
    UDFTableRow row;
    row.cells = std::move(cells);
    table.rows.push_back(std::move(row));
  }
  return table;
}

}
