// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTable.h"

#include "core/model/UDFModelLimits.h"
#include "core/model/UDFUnicodeText.h"

// Builds a table with its column count held between 1 and the model's limit, flattens it to text
// and compares it with another. The count is not checked against the rows, so the caller has to
// work it out first, and the preserved attributes and elements start empty for the caller to fill
// in.
UDFTable UDFTable::make(QString tableName, qint64 columnCount, std::vector<double> columnSpans, QString border,
                        std::vector<UDFTableRow> rows) {
  return UDFTable{std::move(tableName), UDFModelLimits::clamped(columnCount, 1, UDFModelLimits::maxColumns),
                  std::move(columnSpans), std::move(border), std::move(rows)};
}

QString UDFTable::plainText() const {
  QString text;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) {
      text += QLatin1Char('\n');
    }
    const std::vector<UDFTableCell> &cells = rows[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) {
        text += QLatin1Char('\t');
      }
      // A line feed inside a cell would look like the end of the row, so it becomes a space:
      // "a\nb" beside "c" gives "a b\tc".
      text += cells[c].plainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
  }
  return text;
}

bool UDFTable::operator==(const UDFTable &other) const {
  return UDFUnicodeText::equal(tableName, other.tableName) && columnCount == other.columnCount &&
         columnSpans == other.columnSpans && UDFUnicodeText::equal(border, other.border) && rows == other.rows &&
         preservedAttributes == other.preservedAttributes && preservedElements == other.preservedElements;
}
