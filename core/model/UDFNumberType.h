// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

// The numbering style of a numbered list ("NUMBER_TYPE_..." in UYAP files).
class UDFNumberType {
public:
  enum Case : int {
    numberDot,
    numberParenthesis,
    numberTre,
    charSmallDot,
    charSmallParenthesis,
    charBigDot,
    charBigParenthesis,
    romanSmallDot,
    romanSmallParenthesis,
    romanBigDot,
    romanBigParenthesis,
  };

  constexpr UDFNumberType(Case value = numberDot) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  // Exactly one of the raw values (case-sensitive, untrimmed); nothing otherwise.
  static std::optional<UDFNumberType> fromRawValue(QStringView raw);
  // Tolerant reading by key words ("ROMAN_BIG", "PAREN", ...); never fails.
  static UDFNumberType fromRaw(const std::optional<QString> &raw);
  static std::vector<UDFNumberType> allCases();

  QString rawValue() const;
  // The visible label of item `index` (counted from 1; lower indexes count as 1): "4.",
  // "d)", "IV." and so on: the index in the style's numerals, then its suffix.
  QString format(qint64 index) const;
  // How the label writes its index, by CSS's names of the same counters: "decimal",
  // "lower-alpha", "upper-alpha", "lower-roman" or "upper-roman".
  QString numerals() const;
  // What follows the index: ".", ")" or "-".
  QString suffix() const;

private:
  Case m_case;
};

size_t qHash(UDFNumberType value, size_t seed = 0) noexcept;
