// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

// The line style of a table cell's border ("borderStyle-..." in UYAP files).
class UDFCellBorderStyle {
public:
  enum Case : int { solid, dotted, dashed, doubleLine, none };

  constexpr UDFCellBorderStyle(Case value = solid) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  static std::optional<UDFCellBorderStyle> fromRawValue(QStringView raw);
  // Tolerant reading by key words ("none", "dot", "dash", "double"); never fails.
  static UDFCellBorderStyle fromRaw(const std::optional<QString> &raw);
  static std::vector<UDFCellBorderStyle> allCases();

  QString rawValue() const;
  // The CSS border-style keyword.
  QString cssStyle() const;

private:
  Case m_case;
};

size_t qHash(UDFCellBorderStyle value, size_t seed = 0) noexcept;
