// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/identity/VelkAlphanumerics.h"

#include <QList>

namespace {

// Lower-cases a text and then filters it one code point at a time, so a character outside the
// basic plane is judged whole and not as two surrogates. The Unicode category decides: spaces,
// punctuation, symbols and control characters reach the default and are dropped.
bool keeps(char32_t codePoint) {
  switch (QChar::category(codePoint)) {
  case QChar::Letter_Uppercase:
  case QChar::Letter_Lowercase:
  case QChar::Letter_Titlecase:
  case QChar::Letter_Modifier:
  case QChar::Letter_Other:
  case QChar::Mark_NonSpacing:
  case QChar::Mark_SpacingCombining:
  case QChar::Mark_Enclosing:
  case QChar::Number_DecimalDigit:
  case QChar::Number_Letter:
  case QChar::Number_Other:
    return true;
  default:
    return false;
  }
}

}

QString velkLowerAlphanumerics(QStringView text) {
  // QString::toLower follows Unicode's default mapping, whatever the locale.
  const QString lower = text.toString().toLower();
  QString kept;
  kept.reserve(lower.size());
  for (const char32_t codePoint : lower.toUcs4()) {
    if (keeps(codePoint)) {
      kept.append(QString::fromUcs4(&codePoint, 1));
    }
  }
  return kept;
}
