// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFNumberType.h"

#include "core/model/UDFEnumTable.h"

#include <QHashFunctions>

namespace {

using NumberRow = UDFEnumTable::Row<UDFNumberType::Case, QStringView>;
constexpr std::array<NumberRow, 11> numberRows{{
    {UDFNumberType::numberDot, u"NUMBER_TYPE_NUMBER_DOT"},
    {UDFNumberType::numberParenthesis, u"NUMBER_TYPE_NUMBER_PARENTHESIS"},
    {UDFNumberType::numberTre, u"NUMBER_TYPE_NUMBER_TRE"},
    {UDFNumberType::charSmallDot, u"NUMBER_TYPE_CHAR_SMALL_DOT"},
    {UDFNumberType::charSmallParenthesis, u"NUMBER_TYPE_CHAR_SMALL_PARENTHESIS"},
    {UDFNumberType::charBigDot, u"NUMBER_TYPE_CHAR_BIG_DOT"},
    {UDFNumberType::charBigParenthesis, u"NUMBER_TYPE_CHAR_BIG_PARENTHESIS"},
    {UDFNumberType::romanSmallDot, u"NUMBER_TYPE_ROMAN_SMALL_DOT"},
    {UDFNumberType::romanSmallParenthesis, u"NUMBER_TYPE_ROMAN_SMALL_PARENTHESIS"},
    {UDFNumberType::romanBigDot, u"NUMBER_TYPE_ROMAN_BIG_DOT"},
    {UDFNumberType::romanBigParenthesis, u"NUMBER_TYPE_ROMAN_BIG_PARENTHESIS"},
}};

// Bijective base 26 with the digits "A" to "Z": 1 "A", 26 "Z", 27 "AA".
QString alphaLabel(qint64 n) {
  if (n < 1) {
    return QStringLiteral("A");
  }
  QString label;
  while (n > 0) {
    label.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
    n = (n - 1) / 26;
  }
  return label;
}

QString romanLabel(qint64 n) {
  struct Numeral {
    qint64 value;
    const char *text;
  };
  static constexpr Numeral numerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                                         {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  n = n < 1 ? 1 : (n > 3999 ? 3999 : n);
  QString label;
  for (const auto &numeral : numerals) {
    while (n >= numeral.value) {
      label += QLatin1String(numeral.text);
      n -= numeral.value;
    }
  }
  return label;
}

}

std::optional<UDFNumberType> UDFNumberType::fromRawValue(QStringView raw) { return UDFEnumTable::caseOf(numberRows, raw); }

UDFNumberType UDFNumberType::fromRaw(const std::optional<QString> &raw) {
  if (!raw) {
    return numberDot;
  }
  if (const auto exact = fromRawValue(*raw)) {
    return *exact;
  }
  const QString upper = raw->toUpper();
  const bool paren = upper.contains(QLatin1String("PAREN"));
  if (upper.contains(QLatin1String("ROMAN_BIG"))) {
    return paren ? romanBigParenthesis : romanBigDot;
  }
  if (upper.contains(QLatin1String("ROMAN_SMALL"))) {
    return paren ? romanSmallParenthesis : romanSmallDot;
  }
  if (upper.contains(QLatin1String("CHAR_BIG"))) {
    return paren ? charBigParenthesis : charBigDot;
  }
  if (upper.contains(QLatin1String("CHAR_SMALL"))) {
    return paren ? charSmallParenthesis : charSmallDot;
  }
  if (upper.contains(QLatin1String("TRE"))) {
    return numberTre;
  }
  return paren ? numberParenthesis : numberDot;
}

std::vector<UDFNumberType> UDFNumberType::allCases() { return UDFEnumTable::allCases<UDFNumberType>(numberRows); }

QString UDFNumberType::rawValue() const { return UDFEnumTable::rawOf(numberRows, m_case).toString(); }

QString UDFNumberType::format(qint64 index) const {
  const qint64 n = index < 1 ? 1 : index;
  QString body;
  switch (m_case) {
  case numberDot:
  case numberParenthesis:
  case numberTre:
    body = QString::number(n);
    break;
  case charSmallDot:
  case charSmallParenthesis:
    body = alphaLabel(n).toLower();
    break;
  case charBigDot:
  case charBigParenthesis:
    body = alphaLabel(n);
    break;
  case romanSmallDot:
  case romanSmallParenthesis:
    body = romanLabel(n).toLower();
    break;
  case romanBigDot:
  case romanBigParenthesis:
    body = romanLabel(n);
    break;
  }
  switch (m_case) {
  case numberTre:
    return body + QLatin1Char('-');
  case numberParenthesis:
  case charSmallParenthesis:
  case charBigParenthesis:
  case romanSmallParenthesis:
  case romanBigParenthesis:
    return body + QLatin1Char(')');
  default:
    return body + QLatin1Char('.');
  }
}

size_t qHash(UDFNumberType value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
