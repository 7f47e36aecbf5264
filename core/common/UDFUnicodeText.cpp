// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/common/UDFUnicodeText.h"

#include <QList>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace UDFUnicodeText {

namespace {

// Every character that trimming removes lies in the Basic Multilingual Plane, so a surrogate
// (half of a character beyond it) always ends the trimming.
template <typename Predicate>
QString trimmed(QStringView text, Predicate isTrimmed) {
  const auto trims = [&](QChar c) { return !c.isSurrogate() && isTrimmed(c.unicode()); };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && trims(text[begin])) {
    ++begin;
  }
  // Stopping at begin makes a text of nothing but trimmed characters come out empty rather than
  // with a negative length.
  while (end > begin && trims(text[end - 1])) {
    --end;
  }
  return text.mid(begin, end - begin).toString();
}

} // namespace

bool isHorizontalWhitespace(char32_t c) {
  // Tab is a control character by category, not a space separator, so it needs its own test.
  return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isWhitespaceOrNewline(char32_t c) {
  // These are control characters too, which the category switch below would miss.
  if (c == U'\t' || (c >= U'\n' && c <= U'\r') || c == 0x85) {
    return true;
  }
  switch (QChar::category(c)) {
  case QChar::Separator_Space:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
    return true;
  default:
    return false;
  }
}

QString trimmedWhitespaceAndNewlines(QStringView text) {
  return trimmed(text, isWhitespaceOrNewline);
}

QString trimmedHorizontalWhitespace(QStringView text) {
  return trimmed(text, isHorizontalWhitespace);
}

bool lessByScalars(const QString &a, const QString &b) {
  // Code points are compared because UTF-16 units sort differently: U+1F600 begins with the unit
  // 0xD83D and would come before U+FF01, although its value is larger.
  const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
  const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

QString turkishUpper(const QString &text) {
  // This constructor copies the text, as toUpper rewrites its string in place and may change the
  // length: "ß" becomes "SS".
  icu::UnicodeString value(reinterpret_cast<const char16_t *>(text.utf16()),
                           static_cast<int32_t>(text.size()));
  // Naming the locale keeps the result independent of the default locale of the process.
  value.toUpper(icu::Locale("tr", "TR"));
  return QString(reinterpret_cast<const QChar *>(value.getBuffer()), value.length());
}

} // namespace UDFUnicodeText
