// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTableRow.h"

#include "core/model/UDFUnicodeText.h"

// Compares rows by value, cells and preserved data included; the names, type and border match
// under canonical equivalence, while the height must be exactly equal.
bool UDFTableRow::operator==(const UDFTableRow &other) const {
  return UDFUnicodeText::equal(rowName, other.rowName) && UDFUnicodeText::equal(rowType, other.rowType) &&
         height == other.height && UDFUnicodeText::equal(border, other.border) && cells == other.cells &&
         preservedAttributes == other.preservedAttributes && preservedElements == other.preservedElements;
}
