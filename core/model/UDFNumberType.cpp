// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFNumberType.h"

#include "core/model/UDFEnumTable.h"

#include <QHashFunctions>

namespace {

using NumberRow = UDFEnumTable::Row<UDFNumberType::Case, QStringView>;
// Turns stored numbering style names into cases, and cases into the labels a reader sees. Exact
// lookups go through this table in both directions; the tolerant reading tries it first and falls
// back to key words. A label is put together from two separate answers about the case, its
// numerals and its suffix. The helpers for letters and Roman numerals produce capitals, which are
// lowered at the end when the style asks for it.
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
    // There is no zero digit, hence the n - 1 in both steps: 28 gives 27 % 26 = 1, "B", then 27 /
    // 26 = 1, "A", so the label is "AB". Digits come out last first, so each is put in front.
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
  // Ordered from largest to smallest with the subtractive pairs in between, so taking the largest
  // value that fits is enough: 1994 becomes "M", "CM", "XC", "IV".
  static constexpr Numeral numerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                                         {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  // Numbers past 3999 all read "MMMCMXCIX". The bound also limits how often the loop below can
  // append "M".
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
  // From here on only key words count, in any letter case: "roman_big_paren" gives
  // romanBigParenthesis.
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
  // Tested after the Roman and letter words, which therefore win when a text holds both. The
  // parenthesis flag plays no part here, as this style has a single form.
  if (upper.contains(QLatin1String("TRE"))) {
    return numberTre;
  }
  return paren ? numberParenthesis : numberDot;
}

std::vector<UDFNumberType> UDFNumberType::allCases() { return UDFEnumTable::allCases<UDFNumberType>(numberRows); }

QString UDFNumberType::rawValue() const { return UDFEnumTable::rawOf(numberRows, m_case).toString(); }

QString UDFNumberType::format(qint64 index) const {
  // The decimal branch has no lower bound of its own, so the index is raised to 1 here for all
  // styles.
  const qint64 n = index < 1 ? 1 : index;
  const QString style = numerals();
  QString body;
  if (style.endsWith(QLatin1String("alpha"))) {
    body = alphaLabel(n);
  } else if (style.endsWith(QLatin1String("roman"))) {
    body = romanLabel(n);
  } else {
    body = QString::number(n);
  }
  // Only the body is lowered: item 4 in romanSmallParenthesis goes from "IV" to "iv" and then
  // takes ")". The test relies on the "lower" prefix of the names that numerals() returns.
  return (style.startsWith(QLatin1String("lower")) ? body.toLower() : body) + suffix();
}

QString UDFNumberType::numerals() const {
  switch (m_case) {
  case charSmallDot:
  case charSmallParenthesis:
    return QStringLiteral("lower-alpha");
  case charBigDot:
  case charBigParenthesis:
    return QStringLiteral("upper-alpha");
  case romanSmallDot:
  case romanSmallParenthesis:
    return QStringLiteral("lower-roman");
  case romanBigDot:
  case romanBigParenthesis:
    return QStringLiteral("upper-roman");
  default:
    return QStringLiteral("decimal");
  }
}

QString UDFNumberType::suffix() const {
  switch (m_case) {
  case numberTre:
    return QStringLiteral("-");
  case numberParenthesis:
  case charSmallParenthesis:
  case charBigParenthesis:
  case romanSmallParenthesis:
  case romanBigParenthesis:
    return QStringLiteral(")");
  default:
    return QStringLiteral(".");
  }
}

// Each case has its own raw text, so equal values hash alike for the same seed.
size_t qHash(UDFNumberType value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
