// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFStyleDefinition.h"

#include "core/model/UDFUnicodeText.h"

// Supplies the two built-in styles, "default" and "hvl-default", and compares styles field by
// field. The list is returned by value, so a caller may alter its copy without touching the shared
// one. Both styles are 12 point and plain, but differ in family and colour, and only the first
// carries the Swing font text.
std::vector<UDFStyleDefinition> UDFStyleDefinition::defaultStyles() {
  // Built once; the initialisation of a function-local static is thread-safe.
  static const std::vector<UDFStyleDefinition> styles{
      UDFStyleDefinition{QStringLiteral("default"), QStringLiteral("Ge\u00E7erli"), QStringLiteral("Dialog"), 12.0, false, false,
                         false, UDFARGBColor::uyapDefaultDark(), std::nullopt,
                         QStringLiteral("javax.swing.plaf.FontUIResource[family=Dialog,name=Dialog,style=plain,size=12]")},
      UDFStyleDefinition{QStringLiteral("hvl-default"), QStringLiteral("G\u00F6vde"), QStringLiteral("Times New Roman"), 12.0,
                         false, false, false, UDFARGBColor::black(), std::nullopt, std::nullopt},
  };
  return styles;
}

bool UDFStyleDefinition::operator==(const UDFStyleDefinition &other) const {
  // Name, description and preserved attributes count as well as the look, so styles that render
  // alike can be unequal. The comparison is written out by hand, so a new field has to be added to
  // it.
  return UDFUnicodeText::equal(name, other.name) && UDFUnicodeText::equal(description, other.description) &&
         UDFUnicodeText::equal(family, other.family) && size == other.size && bold == other.bold && italic == other.italic &&
         underline == other.underline && foreground == other.foreground && background == other.background &&
         UDFUnicodeText::equal(fontAttributeKey, other.fontAttributeKey) && preservedAttributes == other.preservedAttributes;
}
