// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFHeader.h"

#include "core/model/UDFUnicodeText.h"

// Tests blocks for blankness, for header and footer alike, and compares headers. An empty list is
// blank.
bool udfBlocksAreBlank(const std::vector<UDFBlock> &blocks) {
  for (const UDFBlock &block : blocks) {
    if (!UDFUnicodeText::isBlank(block.plainText())) {
      return false;
    }
  }
  return true;
}

// `startPage` plays no part: a header that sets only that is still empty.
bool UDFHeader::isEmpty() const { return udfBlocksAreBlank(blocks); }

bool UDFHeader::operator==(const UDFHeader &other) const {
  return blocks == other.blocks && UDFUnicodeText::equal(startPage, other.startPage) &&
         preservedAttributes == other.preservedAttributes && preservedElements == other.preservedElements;
}
