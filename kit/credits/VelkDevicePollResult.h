// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The outcome of one poll for the device sign-in's token.
struct VelkDevicePollResult {
  enum class Kind { approved, pending, slowDown, denied, expired };

  Kind kind = Kind::pending;
  QString token; // only for `approved`; the manager has already saved it

  bool operator==(const VelkDevicePollResult &) const = default;

  static VelkDevicePollResult approved(QString token) { return {Kind::approved, std::move(token)}; }
  static VelkDevicePollResult of(Kind kind) { return {kind, {}}; }
};
