// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

// How the text after a tab stands at its stop: it starts there, ends there, is centred on it or has
// its decimal comma there; a bar stop is a word processor's vertical line. The raw value is the
// court's editor's integer code. A stop keeps a code that names none of these (3, say) all the
// same, and our page and print lay it out as a left stop.
class UDFTabAlignment {
public:
  enum Case : int { left = 0, right = 1, center = 2, decimal = 4, bar = 5 };

  constexpr UDFTabAlignment(Case value = left) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  // Exactly the codes above; nothing for any other number.
  static std::optional<UDFTabAlignment> fromRawValue(qint64 raw);
  static std::vector<UDFTabAlignment> allCases();

  qint64 rawValue() const;

private:
  Case m_case;
};
