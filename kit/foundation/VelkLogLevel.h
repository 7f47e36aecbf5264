// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <array>
#include <optional>

// The severity of a log record. The enumerator order is the severity order, least severe
// first, so the built-in comparisons of the enum are the level comparisons.
enum class VelkLogLevel { debug, info, warn, error };

namespace VelkLogLevels {

inline constexpr std::array<VelkLogLevel, 4> allCases{VelkLogLevel::debug, VelkLogLevel::info, VelkLogLevel::warn,
                                                      VelkLogLevel::error};

// The lower-case text a level is stored as ("debug", "info", "warn", "error").
QString rawValue(VelkLogLevel level);

// The upper-case text a level is shown as ("DEBUG" ...).
QString label(VelkLogLevel level);

// The level of one of the four exact lower-case texts; anything else is not a level.
std::optional<VelkLogLevel> fromRawValue(const QString &text);

}
