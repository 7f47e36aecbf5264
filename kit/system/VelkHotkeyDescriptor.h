// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QJsonObject>

#include <compare>
#include <cstdint>
#include <optional>

// The stored form of a global shortcut, as the suite's applications keep it in their
// settings. `keyCode` is the X keysym of the key (for example 0x20 for space, 0xffc6 for F9);
// `carbonModifiers` is the suite's shared modifier mask (command 256, shift 512, option 2048,
// control 4096), which the hot-key manager maps onto the X modifiers.
struct VelkHotkeyDescriptor {
  std::uint32_t keyCode = 0;
  std::uint32_t carbonModifiers = 0;

  static constexpr std::uint32_t commandFlag = 256;
  static constexpr std::uint32_t shiftFlag = 512;
  static constexpr std::uint32_t optionFlag = 2048;
  static constexpr std::uint32_t controlFlag = 4096;
  static constexpr std::uint32_t cmdShiftFlag = commandFlag | shiftFlag;
  static constexpr std::uint32_t cmdOptionFlag = commandFlag | optionFlag;

  auto operator<=>(const VelkHotkeyDescriptor &) const = default;

  // Compact JSON with "keyCode" first, then "carbonModifiers".
  QByteArray toJson() const;
  QJsonObject toJsonObject() const;
  // Both keys are required and must hold whole numbers of 0 to 2^32 - 1.
  static std::optional<VelkHotkeyDescriptor> fromJson(QByteArrayView json);
  static std::optional<VelkHotkeyDescriptor> fromJsonObject(const QJsonObject &object);
};

size_t qHash(const VelkHotkeyDescriptor &descriptor, size_t seed = 0) noexcept;
