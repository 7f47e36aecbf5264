// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

// Vertical alignment of a table cell's content.
class UDFCellVerticalAlign {
public:
  enum Case : int { top, vcenter, bottom };

  constexpr UDFCellVerticalAlign(Case value = top) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  static std::optional<UDFCellVerticalAlign> fromRawValue(QStringView raw);
  // "vcenter", "middle", "center" and "bottom" in any letter case; anything else `top`.
  static UDFCellVerticalAlign fromRaw(const std::optional<QString> &raw);
  static std::vector<UDFCellVerticalAlign> allCases();

  QString rawValue() const;
  // The CSS vertical-align keyword ("middle" for `vcenter`).
  QString cssVerticalAlign() const;

private:
  Case m_case;
};

size_t qHash(UDFCellVerticalAlign value, size_t seed = 0) noexcept;
