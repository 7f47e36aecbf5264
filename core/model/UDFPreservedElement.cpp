// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFPreservedElement.h"

#include "core/model/UDFUnicodeText.h"

// The same XML at another position is a different element, as a save would place it elsewhere.
bool UDFPreservedElement::operator==(const UDFPreservedElement &other) const {
  return position == other.position && UDFUnicodeText::equal(xml, other.xml);
}
