// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFBackgroundImage.h"

#include "core/model/UDFUnicodeText.h"

// Compares background images field by field, the two texts through UDFUnicodeText and the margins
// as exact doubles, so even a rounding difference makes them unequal.
bool UDFBackgroundImage::operator==(const UDFBackgroundImage &other) const {
  return UDFUnicodeText::equal(source, other.source) && UDFUnicodeText::equal(base64Data, other.base64Data) &&
         topMargin == other.topMargin && bottomMargin == other.bottomMargin && leftMargin == other.leftMargin &&
         rightMargin == other.rightMargin && preservedAttributes == other.preservedAttributes;
}
