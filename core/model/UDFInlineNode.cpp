// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFInlineNode.h"

#include "core/model/UDFUnicodeText.h"

namespace {

// Whether a flag kept as the file spelt it reads as set, by the reader's rule for flags.
bool statesTrue(const UDFPreservedAttributes &attributes, QStringView name) {
  // An absent attribute counts as not set.
  const QString *value = attributes.value(name);
  if (value == nullptr) {
    return false;
  }
  // " TRUE " and "1" read as set; "on", "0" and empty text do not.
  const QString word = value->trimmed();
  return word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || word == QLatin1String("1") ||
         word.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

}

// Only the four flags are filled in; the tab's `family` and `size` are not copied, so a caller
// that needs the font takes it from the tab.
UDFTextRun UDFInlineTab::formatting() const {
  UDFTextRun run;
  run.bold = statesTrue(preservedAttributes, u"bold");
  run.italic = statesTrue(preservedAttributes, u"italic");
  run.underline = statesTrue(preservedAttributes, u"underline");
  run.strikethrough = statesTrue(preservedAttributes, u"strikethrough");
  return run;
}

bool UDFInlineTab::operator==(const UDFInlineTab &other) const {
  return UDFUnicodeText::equal(family, other.family) && size == other.size && preservedAttributes == other.preservedAttributes;
}

bool UDFInlineSpace::operator==(const UDFInlineSpace &other) const {
  return UDFUnicodeText::equal(text, other.text) && UDFUnicodeText::equal(family, other.family) && size == other.size &&
         preservedAttributes == other.preservedAttributes;
}

QString UDFInlineNode::plainText() const {
  // The pointers below are used without a null check because `kind()` is the variant's index,
  // which holds only while `Kind` and the variant's alternatives keep the same order.
  switch (kind()) {
  case Kind::text:
    return asText()->text;
  case Kind::image:
    // The alternative text is not included.
    return QString();
  case Kind::tab:
    return QStringLiteral("\t");
  case Kind::space: {
    const QString &text = asSpace()->text;
    return text.isEmpty() ? QStringLiteral(" ") : text;
  }
  case Kind::field: {
    const UDFField &field = *asField();
    // A field named "court" without a value reads "{court}", so it still shows in the text.
    return field.value.isEmpty() ? QLatin1Char('{') + field.name + QLatin1Char('}') : field.value;
  }
  }
  // Reached only when the variant holds no value, as after an exception during assignment.
  return QString();
}
