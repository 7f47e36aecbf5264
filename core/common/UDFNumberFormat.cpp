// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/common/UDFNumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace UDFNumberFormat {

// Turns numbers into text and back without regard to the locale. The append functions let
// std::to_chars write into a stack buffer and pass the used part to a UDFTextWriter; fixed and
// integralOrOneDecimal run them on a writer of their own. Non-finite values are written as zero
// and refused by parseDouble.
void appendFixed(UDFTextWriter &out, double value, int decimals) {
  if (!std::isfinite(value)) {
    value = 0.0;
  }
  // The largest double has 309 digits before the point; with a sign and the point, 400 bytes leave
  // room for 89 decimals.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  out.append(QLatin1StringView(buffer.data(), result.ptr - buffer.data()));
}

void appendInteger(UDFTextWriter &out, qint64 value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(QLatin1StringView(buffer.data(), result.ptr - buffer.data()));
}

void appendIntegralOrOneDecimal(UDFTextWriter &out, double value) {
  if (!std::isfinite(value)) {
    appendFixed(out, 0.0, 1);
    return;
  }
  // 2^63 is exactly representable; every double below it in magnitude fits in int64.
  constexpr double limit = 9223372036854775808.0;
  // The range is tested before the cast because converting a double outside qint64 is undefined.
  // So 3.0 gives "3", 2.5 gives "2.5", and 1e19 falls through to "10000000000000000000.0".
  if (value == std::trunc(value) && value > -limit && value < limit) {
    appendInteger(out, static_cast<qint64>(value));
    return;
  }
  appendFixed(out, value, 1);
}

QString fixed(double value, int decimals) {
  UDFTextWriter text;
  appendFixed(text, value, decimals);
  return text.take();
}

QString integralOrOneDecimal(double value) {
  UDFTextWriter text;
  appendIntegralOrOneDecimal(text, value);
  return text.take();
}

QString hexByte(unsigned value) {
  // Only the low byte counts: 0x1A5 gives "A5", and 10 gives "0A".
  return QString::number(value & 0xFFu, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

std::optional<double> parseDouble(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    return std::nullopt;
  }
  // Narrow text with the comma as a point; a character outside ASCII becomes "?", which no
  // number takes. Numbers are short, so the string stays in its own small buffer.
  std::string latin(std::size_t(trimmed.size()), '?');
  for (qsizetype k = 0; k < trimmed.size(); ++k) {
    const char16_t unit = trimmed[k].unicode();
    if (unit < 0x80) {
      latin[std::size_t(k)] = unit == u',' ? '.' : char(unit);
    }
  }
  const char *begin = latin.data();
  const char *end = begin + latin.size();
  // std::from_chars takes a leading minus but no plus.
  if (*begin == '+') {
    ++begin;
  }
  double value = 0.0;
  const auto result = std::from_chars(begin, end, value);
  // The whole text must be used up: "12,5" gives 12.5, but "1.234,5" has become "1.234.5", stops
  // at the second point and is refused.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}
