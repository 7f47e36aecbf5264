// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFInlineNode.h"

#include "core/model/UDFUnicodeText.h"

bool UDFInlineTab::operator==(const UDFInlineTab &other) const {
  return UDFUnicodeText::equal(family, other.family) && size == other.size &&
         preservedAttributes == other.preservedAttributes;
}

bool UDFInlineSpace::operator==(const UDFInlineSpace &other) const {
  return UDFUnicodeText::equal(text, other.text) && UDFUnicodeText::equal(family, other.family) &&
         size == other.size && preservedAttributes == other.preservedAttributes;
}

QString UDFInlineNode::plainText() const {
  switch (kind()) {
  case Kind::text:
    return asText()->text;
  case Kind::image:
    return QString();
  case Kind::tab:
    return QStringLiteral("\t");
  case Kind::space: {
    const QString &text = asSpace()->text;
    return text.isEmpty() ? QStringLiteral(" ") : text;
  }
  case Kind::field: {
    const UDFField &field = *asField();
    return field.value.isEmpty() ? QLatin1Char('{') + field.name + QLatin1Char('}') : field.value;
  }
  }
  return QString();
}
