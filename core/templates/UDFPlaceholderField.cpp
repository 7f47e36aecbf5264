// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPlaceholderField.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

// Decides whether a label asks for a date by upper-casing it under Turkish rules and searching it
// for date words.
QString turkishUpper(const QString &text) {
  icu::UnicodeString value(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int32_t>(text.size()));
  value.toUpper(icu::Locale("tr", "TR"));
  return QString(reinterpret_cast<const QChar *>(value.getBuffer()), value.length());
}

} // namespace

bool UDFPlaceholderField::isDateHint() const {
  const QString upper = turkishUpper(label);
  // Turkish casing turns "tarih" into "TARİH", while a label typed as "TARIH" keeps its dotless I,
  // so both spellings are needed.
  return upper.contains(QStringLiteral("TAR\u0130H")) || upper.contains(QStringLiteral("TARIH")) ||
         upper.contains(QStringLiteral("DATE"));
}
