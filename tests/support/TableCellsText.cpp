// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/TableCellsText.h"

#include <QStringList>

namespace TableCellsText {

// Describes the cells in row order as one string; row ends get no mark of their own, and an absent
// colour shows as "-".
QString of(const UDFTable &table) {
  QStringList cells;
  for (const UDFTableRow &row : table.rows) {
    for (const UDFTableCell &cell : row.cells) {
      // The text goes in last, because a later arg would also replace a marker such as %1 inside
      // it.
      cells << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(cell.border)
                   .arg(cell.borderSpec)
                   .arg(cell.borderStyle.rawValue())
                   .arg(cell.borderWidth)
                   .arg(cell.borderColor ? cell.borderColor->cssHex() : QStringLiteral("-"))
                   .arg(cell.fillColor ? cell.fillColor->cssHex() : QStringLiteral("-"))
                   .arg(cell.plainText());
    }
  }
  return cells.join(u'|');
}

}
