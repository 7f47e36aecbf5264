// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFField.h"

#include "core/model/UDFUnicodeText.h"

// Gives a field's format to a text run and compares fields. The run's text is the caller's, not
// `value`, and the preserved attributes stay behind.
UDFTextRun UDFField::runOf(const QString &text) const {
  UDFTextRun run;
  run.text = text;
  run.family = family;
  run.size = size;
  run.bold = bold;
  run.italic = italic;
  run.underline = underline;
  run.foreground = foreground;
  return run;
}

// Written out member by member so that texts compare through UDFUnicodeText::equal; a new member
// must be added here too.
bool UDFField::operator==(const UDFField &other) const {
  return UDFUnicodeText::equal(name, other.name) && UDFUnicodeText::equal(type, other.type) &&
         UDFUnicodeText::equal(value, other.value) && UDFUnicodeText::equal(family, other.family) && size == other.size &&
         bold == other.bold && italic == other.italic && underline == other.underline && foreground == other.foreground &&
         preservedAttributes == other.preservedAttributes;
}
