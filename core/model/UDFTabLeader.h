// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

// What fills the space a tab spans up to its stop; the raw value is the court's editor's integer
// code. Word processors draw it; the court's editor keeps it in the file and draws nothing, and so
// do our page and print.
class UDFTabLeader {
public:
  enum Case : int { none = 0, dots = 1, hyphens = 2, underline = 3, thickLine = 4, equals = 5 };

  constexpr UDFTabLeader(Case value = none) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  // Exactly 0 to 5; nothing for any other number.
  static std::optional<UDFTabLeader> fromRawValue(qint64 raw);
  static std::vector<UDFTabLeader> allCases();

  qint64 rawValue() const;

private:
  Case m_case;
};
