// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFParagraph.h"

#include "core/model/UDFUnicodeText.h"

// Reads a paragraph's text, the way it ends and its tab set from the inline nodes and preserved
// attributes, changing nothing. The two questions about the end look at the last inline alone.
QString UDFParagraph::plainText() const {
  QString text;
  for (const UDFInlineNode &node : inlines) {
    text += node.plainText();
  }
  return text;
}

// An empty vector alone cannot tell a missing tab set from one without stops; the preserved
// attribute makes the difference.
bool UDFParagraph::hasEmptyTabSet() const { return tabSet.empty() && preservedAttributes.value(u"TabSet") != nullptr; }

// The pointer comes from the last inline, so do not keep it across a change to the inlines.
const UDFTextRun *UDFParagraph::closingRun() const {
  const UDFTextRun *last = inlines.empty() ? nullptr : inlines.back().asText();
  return last != nullptr && last->text.isEmpty() ? last : nullptr;
}

// An empty value does not count, nor does a line feed further inside: "a\nb" gives null, "a\n"
// gives the field.
const UDFField *UDFParagraph::fieldOverLineFeed() const {
  const UDFField *field = inlines.empty() ? nullptr : inlines.back().asField();
  return field != nullptr && field->value.endsWith(u'\n') ? field : nullptr;
}

bool UDFParagraph::operator==(const UDFParagraph &other) const {
  // The line feed's placement and the preserved content count too, so paragraphs with the same
  // text and layout can still differ. A new field must be added here by hand.
  return alignment == other.alignment && leftIndent == other.leftIndent && rightIndent == other.rightIndent &&
         firstLineIndent == other.firstLineIndent && hanging == other.hanging && lineSpacing == other.lineSpacing &&
         spaceAbove == other.spaceAbove && spaceBelow == other.spaceBelow && tabSet == other.tabSet &&
         numbered == other.numbered && numberType == other.numberType && bulleted == other.bulleted &&
         bulletType == other.bulletType && listId == other.listId && listLevel == other.listLevel &&
         UDFUnicodeText::equal(resolver, other.resolver) && UDFUnicodeText::equal(family, other.family) && size == other.size &&
         inlines == other.inlines && preservedAttributes == other.preservedAttributes &&
         preservedElements == other.preservedElements && lineFeed == other.lineFeed;
}
