// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTextRun.h"

#include "core/model/UDFUnicodeText.h"

// Reduces a run to its formatting and compares runs by value. The face is a full copy with the
// text and preserved attributes cleared, so a formatting field added later is carried along by
// itself, whereas the comparison has to be extended by hand.
UDFTextRun UDFTextRun::face() const {
  UDFTextRun face = *this;
  face.text.clear();
  face.preservedAttributes = {};
  return face;
}

bool UDFTextRun::operator==(const UDFTextRun &other) const {
  return UDFUnicodeText::equal(text, other.text) && UDFUnicodeText::equal(family, other.family) && size == other.size &&
         bold == other.bold && italic == other.italic && underline == other.underline && strikethrough == other.strikethrough &&
         isSubscript == other.isSubscript && isSuperscript == other.isSuperscript && foreground == other.foreground &&
         background == other.background && UDFUnicodeText::equal(resolver, other.resolver) &&
         preservedAttributes == other.preservedAttributes;
}
