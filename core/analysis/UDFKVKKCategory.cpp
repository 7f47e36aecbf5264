// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKCategory.h"

namespace UDFKVKK {

namespace {

// Keeps the raw value, both labels and the marker of a category together in one switch. The
// accessors each read one field of that row, and the way back from a raw value searches the same
// rows, so the two directions cannot drift apart.
struct Texts {
  const char16_t *raw;
  const char16_t *tr;
  const char16_t *en;
  const char16_t *marker;
};

Texts textsOf(UDFKVKKCategory category) {
  switch (category) {
  case UDFKVKKCategory::tckn:
    return {u"tckn", u"T.C. Kimlik No", u"Turkish National ID (TCKN)", u"[T.C. K\u0130ML\u0130K G\u0130ZLEND\u0130]"};
  case UDFKVKKCategory::iban:
    return {u"iban", u"IBAN", u"IBAN", u"[IBAN G\u0130ZLEND\u0130]"};
  case UDFKVKKCategory::phone:
    return {u"phone", u"Telefon", u"Phone Number", u"[TELEFON G\u0130ZLEND\u0130]"};
  case UDFKVKKCategory::email:
    return {u"email", u"E-Posta", u"Email Address", u"[E-POSTA G\u0130ZLEND\u0130]"};
  }
  // Reached only by a value outside the enumerators, since the switch returns for each of them.
  return {u"", u"", u"", u""};
}

} // namespace

QString rawValue(UDFKVKKCategory category) { return QString::fromUtf16(textsOf(category).raw); }
QString labelTR(UDFKVKKCategory category) { return QString::fromUtf16(textsOf(category).tr); }
QString labelEN(UDFKVKKCategory category) { return QString::fromUtf16(textsOf(category).en); }
QString redactionPlaceholder(UDFKVKKCategory category) { return QString::fromUtf16(textsOf(category).marker); }

// The comparison is exact: "iban" gives a category, "IBAN" gives nullopt.
std::optional<UDFKVKKCategory> categoryFromRawValue(const QString &raw) {
  for (const UDFKVKKCategory category : allCategories) {
    if (rawValue(category) == raw) {
      return category;
    }
  }
  return std::nullopt;
}

} // namespace UDFKVKK
