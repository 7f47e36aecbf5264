// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsFailure.h"

#include <optional>
#include <utility>
#include <variant>

// The value of a credits operation, or why it failed.
template <typename T> class VelkCreditsResult {
public:
  VelkCreditsResult(T value) : m_value(std::move(value)) {}                                          // NOLINT: implicit by design
  VelkCreditsResult(VelkCreditsFailure failure) : m_value(std::move(failure)) {}                     // NOLINT
  VelkCreditsResult(VelkCreditsError error) : m_value(VelkCreditsFailure(std::move(error))) {}       // NOLINT
  VelkCreditsResult(VelkCreditsDecodeError error) : m_value(VelkCreditsFailure(std::move(error))) {} // NOLINT
  VelkCreditsResult(VelkCreditsTransportError error) : m_value(VelkCreditsFailure(std::move(error))) {} // NOLINT

  bool ok() const { return std::holds_alternative<T>(m_value); }
  explicit operator bool() const { return ok(); }
  const T &value() const & { return std::get<T>(m_value); }
  T &&value() && { return std::get<T>(std::move(m_value)); }
  const VelkCreditsFailure &failure() const { return std::get<VelkCreditsFailure>(m_value); }

private:
  std::variant<T, VelkCreditsFailure> m_value;
};

// The outcome of an operation without a value.
struct VelkCreditsDone {
  bool operator==(const VelkCreditsDone &) const = default;
};
