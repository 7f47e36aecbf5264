// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

// The four kinds of release step, smallest first.
enum class VelkVersionBumpKind { build, patch, minor, major };

namespace VelkVersionBumpKinds {
inline constexpr std::array<VelkVersionBumpKind, 4> allCases{VelkVersionBumpKind::build, VelkVersionBumpKind::patch,
                                                             VelkVersionBumpKind::minor, VelkVersionBumpKind::major};
QString rawValue(VelkVersionBumpKind kind);
std::optional<VelkVersionBumpKind> fromRawValue(const QString &text);
}

enum class VelkSemVerErrc { invalidFormat, downgradeNotAllowed, multiStepJumpBlocked, unexpectedBumpKind };

// Why a version text or a release step was refused. `text` is the refused text of
// invalidFormat; `from`/`to` are the two versions of a refused step, and `expected` the
// requested kind of an unexpectedBumpKind.
struct VelkSemVerError {
  VelkSemVerErrc code = VelkSemVerErrc::invalidFormat;
  QString text;
  QString from;
  QString to;
  VelkVersionBumpKind expected = VelkVersionBumpKind::build;

  bool operator==(const VelkSemVerError &) const = default;

  QString describe() const;
};

// A major.minor.patch version.
struct VelkSemVer {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;

  VelkSemVer() = default;
  // Negative arguments become 0.
  VelkSemVer(std::int64_t major, std::int64_t minor, std::int64_t patch);

  bool operator==(const VelkSemVer &) const = default;
  auto operator<=>(const VelkSemVer &) const = default; // major, then minor, then patch

  // "1.2.3", "v1.2.3", " V01.002.3 " ... ; nothing for any other text (no pre-release or
  // build suffix, exactly three non-negative parts).
  static std::optional<VelkSemVer> parsing(const QString &text);
  // As `parsing`, with invalidFormat carrying the text unchanged on failure.
  static UDFResult<VelkSemVer, VelkSemVerError> parse(const QString &text);

  QString description() const;
  VelkSemVer bumped(VelkVersionBumpKind kind) const;

  // Allows exactly one step of the given kind upwards; refuses downgrades, jumps of two or
  // more in one component and steps of another kind.
  static std::optional<VelkSemVerError> validateTransition(const VelkSemVer &from, const VelkSemVer &to,
                                                           VelkVersionBumpKind kind);

  QJsonObject toJson() const;
  // All three keys are required integers; the values are taken as they are.
  static std::optional<VelkSemVer> fromJson(const QJsonObject &object);
};
