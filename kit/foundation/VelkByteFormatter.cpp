// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkByteFormatter.h"

#include "base/UDFNumberFormat.h"

#include <cmath>
#include <limits>

namespace VelkByteFormatter {

namespace {

// Rounds half away from zero into the signed 64-bit range; non-finite values give 0.
std::int64_t roundedToInt64(double value) {
  if (!std::isfinite(value)) {
    return 0;
  }
  const double rounded = std::round(value);
  if (rounded >= 9223372036854775807.0) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (rounded <= -9223372036854775808.0) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(rounded);
}

QString twoDigits(std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}

QString format(std::int64_t bytes) {
  const double v = static_cast<double>(bytes);
  if (bytes < 1000) {
    return QString::number(bytes < 0 ? 0 : bytes) + QStringLiteral(" B");
  }
  if (bytes < 1000000) {
    return UDFNumberFormat::fixed1(v / 1e3) + QStringLiteral(" KB");
  }
  if (bytes < 1000000000) {
    return UDFNumberFormat::fixed1(v / 1e6) + QStringLiteral(" MB");
  }
  if (bytes < 1000000000000) {
    return UDFNumberFormat::fixed2(v / 1e9) + QStringLiteral(" GB");
  }
  return UDFNumberFormat::fixed2(v / 1e12) + QStringLiteral(" TB");
}

double savingsPercent(std::int64_t original, std::int64_t optimized) {
  if (original <= 0) {
    return 0;
  }
  std::int64_t difference = 0;
  const double saved = __builtin_sub_overflow(original, optimized, &difference)
                           ? static_cast<double>(original) - static_cast<double>(optimized)
                           : static_cast<double>(difference);
  return saved / static_cast<double>(original) * 100.0;
}

QString formatDuration(double seconds) {
  const std::int64_t t = roundedToInt64(seconds);
  const std::int64_t s = t < 0 ? 0 : t;
  const std::int64_t minutes = s % 3600 / 60;
  if (s < 3600) {
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(s % 60);
  }
  return QString::number(s / 3600) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(s % 60);
}

QString formatRate(double bytesPerSecond) {
  const double r = (std::isnan(bytesPerSecond) || bytesPerSecond < 0) ? 0.0 : bytesPerSecond;
  if (r < 1e3) {
    return QString::number(roundedToInt64(r)) + QStringLiteral(" B/s");
  }
  if (r < 1e6) {
    return UDFNumberFormat::fixed1(r / 1e3) + QStringLiteral(" KB/s");
  }
  if (r < 1e9) {
    return UDFNumberFormat::fixed1(r / 1e6) + QStringLiteral(" MB/s");
  }
  return UDFNumberFormat::fixed2(r / 1e9) + QStringLiteral(" GB/s");
}

QString csvSafeField(const QString &field) {
  static const QString formulaStarts = QStringLiteral("=+-@\t\r");
  QString safe = (!field.isEmpty() && formulaStarts.contains(field.front())) ? QLatin1Char('\'') + field : field;
  safe.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + safe + QLatin1Char('"');
}

}
