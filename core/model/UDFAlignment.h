// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

// Horizontal alignment of a paragraph; the raw value is UYAP's integer code.
class UDFAlignment {
public:
  enum Case : int { left = 0, center = 1, right = 2, justify = 3 };

  constexpr UDFAlignment(Case value = left) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  // Exactly 0 to 3; nothing for any other number.
  static std::optional<UDFAlignment> fromRawValue(qint64 raw);
  static std::vector<UDFAlignment> allCases();

  qint64 rawValue() const;
  // "left", "center", "right" or "justify".
  QString cssTextAlign() const;

private:
  Case m_case;
};

size_t qHash(UDFAlignment value, size_t seed = 0) noexcept;
