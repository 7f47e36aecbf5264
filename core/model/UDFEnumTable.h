// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// Lookup between an enumeration's cases and their raw values, shared by the model's
// enumerations. `Row` is a pair of a case and its raw value (a whole number or a text).
namespace UDFEnumTable {

template <typename Case, typename Raw> struct Row {
  Case value;
  Raw raw;
};

template <typename Case, typename Raw, std::size_t N> constexpr Raw rawOf(const std::array<Row<Case, Raw>, N> &rows, Case value) {
  for (const auto &row : rows) {
    if (row.value == value) {
      return row.raw;
    }
  }
  return rows[0].raw;
}

// The case whose raw value equals `raw` exactly; nothing for any other value.
template <typename Case, typename Raw, std::size_t N, typename Probe>
constexpr std::optional<Case> caseOf(const std::array<Row<Case, Raw>, N> &rows, const Probe &raw) {
  for (const auto &row : rows) {
    if (row.raw == raw) {
      return row.value;
    }
  }
  return std::nullopt;
}

template <typename Wrapper, typename Case, typename Raw, std::size_t N>
std::vector<Wrapper> allCases(const std::array<Row<Case, Raw>, N> &rows) {
  std::vector<Wrapper> cases;
  cases.reserve(N);
  for (const auto &row : rows) {
    cases.push_back(Wrapper(row.value));
  }
  return cases;
}

}
