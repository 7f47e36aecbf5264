// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFFooter.h"

#include "core/model/UDFHeader.h"
#include "core/model/UDFUnicodeText.h"

// Decides whether a footer holds anything and compares footers. Only the presence of the page
// number spec is tested, so one holding empty text still makes the footer count as filled.
bool UDFFooter::isEmpty() const { return !pageNumberSpec && udfBlocksAreBlank(blocks); }

// A member left out of this list would let footers that differ in it compare equal.
bool UDFFooter::operator==(const UDFFooter &other) const {
  return blocks == other.blocks && UDFUnicodeText::equal(pageNumberSpec, other.pageNumberSpec) &&
         UDFUnicodeText::equal(pageNumberFontFace, other.pageNumberFontFace) && pageNumberFontSize == other.pageNumberFontSize &&
         pageNumberFontBold == other.pageNumberFontBold && pageNumberFontItalic == other.pageNumberFontItalic &&
         pageNumberColor == other.pageNumberColor && UDFUnicodeText::equal(pageNumberSeparator, other.pageNumberSeparator) &&
         UDFUnicodeText::equal(pageNumberForeStr, other.pageNumberForeStr) && preservedAttributes == other.preservedAttributes &&
         preservedElements == other.preservedElements;
}
