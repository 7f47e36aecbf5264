// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

// Page orientation; the raw value is UYAP's integer code.
class UDFPaperOrientation {
public:
  enum Case : int { landscape = 0, portrait = 1 };

  constexpr UDFPaperOrientation(Case value = portrait) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  // Exactly 0 or 1; nothing for any other number.
  static std::optional<UDFPaperOrientation> fromRawValue(qint64 raw);
  static std::vector<UDFPaperOrientation> allCases();

  qint64 rawValue() const;

private:
  Case m_case;
};

size_t qHash(UDFPaperOrientation value, size_t seed = 0) noexcept;
