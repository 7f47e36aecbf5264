// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLogLevel.h"

namespace VelkLogLevels {

QString rawValue(VelkLogLevel level) {
  switch (level) {
  case VelkLogLevel::debug:
    return QStringLiteral("debug");
  case VelkLogLevel::info:
    return QStringLiteral("info");
  case VelkLogLevel::warn:
    return QStringLiteral("warn");
  case VelkLogLevel::error:
    return QStringLiteral("error");
  }
  // Reached only by a value outside the four enumerators, such as one cast from an integer.
  return QStringLiteral("info");
}

QString label(VelkLogLevel level) { return rawValue(level).toUpper(); }

std::optional<VelkLogLevel> fromRawValue(const QString &text) {
  // Searches by the texts rawValue writes, so reading and writing cannot drift apart.
  for (VelkLogLevel level : allCases) {
    if (rawValue(level) == text) {
      return level;
    }
  }
  return std::nullopt;
}

}
