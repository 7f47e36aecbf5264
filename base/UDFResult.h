// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <utility>
#include <variant>

// A value or the error that prevented it (std::expected arrives only with C++23).
template <typename T, typename E> class UDFResult {
public:
  // Implicit, like the next one, so a function can return a plain value or a plain error. `T` and
  // `E` must be different types, or the two constructors would clash.
  UDFResult(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
  UDFResult(E error) : m_state(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return m_state.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Check ok() first: std::get throws std::bad_variant_access when the other alternative is held.
  const T &value() const & { return std::get<0>(m_state); }
  T &value() & { return std::get<0>(m_state); }
  // On a temporary result the value can be moved out instead of copied.
  T &&value() && { return std::get<0>(std::move(m_state)); }
  const E &error() const { return std::get<1>(m_state); }

  const T &operator*() const & { return value(); }
  T &operator*() & { return value(); }
  const T *operator->() const { return &value(); }
  T *operator->() { return &value(); }

private:
  std::variant<T, E> m_state;
};
