// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPlaceholderEngine.h"

#include "core/analysis/UDFKVKKCategory.h"
#include "core/common/UDFIcuRegex.h"
#include "core/common/UDFUnicodeText.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace UDFPlaceholderEngine {

namespace {

const UDFIcuRegex &placeholderRegex() {
  static const UDFIcuRegex regex(uR"(\[([^\[\]\r\n]{2,64})\])");
  return regex;
}

// The masker's redaction markers are whole tokens of the same shape; a masked document
// offers no placeholders for them.
bool isIgnoredToken(const QString &token) {
  return std::any_of(UDFKVKK::allCategories.begin(), UDFKVKK::allCategories.end(),
                     [&](UDFKVKKCategory category) { return UDFKVKK::redactionPlaceholder(category) == token; });
}

bool hasLetter(const QString &label) {
  const QList<uint> scalars = label.toUcs4();
  return std::any_of(scalars.begin(), scalars.end(), [](uint c) {
    switch (QChar::category(static_cast<char32_t>(c))) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return true;
    default:
      return false;
    }
  });
}

} // namespace

std::vector<UDFPlaceholderField> detectInText(const QString &plainText) {
  std::vector<UDFPlaceholderField> fields;
  QHash<QString, std::size_t> indexOfToken;
  for (const UDFIcuRegex::Match &match : placeholderRegex().matches(plainText)) {
    const QString token = plainText.mid(match.whole.start, match.whole.length);
    const QString label = UDFUnicodeText::trimmedWhitespaceAndNewlines(
        QStringView(plainText).mid(match.groups[0].start, match.groups[0].length));
    if (label.isEmpty() || isIgnoredToken(token) || !hasLetter(label)) {
      continue;
    }
    const auto known = indexOfToken.constFind(token);
    if (known != indexOfToken.constEnd()) {
      ++fields[*known].occurrences;
    } else {
      indexOfToken.insert(token, fields.size());
      fields.push_back({token, label, 1});
    }
  }
  return fields;
}

} // namespace UDFPlaceholderEngine
