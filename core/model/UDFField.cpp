// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFField.h"

#include "core/model/UDFUnicodeText.h"

bool UDFField::operator==(const UDFField &other) const {
  return UDFUnicodeText::equal(name, other.name) && UDFUnicodeText::equal(type, other.type) &&
         UDFUnicodeText::equal(value, other.value) && UDFUnicodeText::equal(family, other.family) &&
         size == other.size && bold == other.bold && italic == other.italic && underline == other.underline &&
         foreground == other.foreground;
}
