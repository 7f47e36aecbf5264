// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFNumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace UDFNumberFormat {

namespace {

// Number texts are formed in a buffer on the stack, then copied once to where they go.
struct NumberText {
  std::array<char, 400> buffer{};
  qsizetype size = 0;

  QLatin1StringView view() const { return QLatin1StringView(buffer.data(), size); }
};

NumberText fixedText(double value, int decimals) {
  if (!std::isfinite(value)) {
    value = 0.0;
  }
  NumberText text;
  const auto result = std::to_chars(text.buffer.data(), text.buffer.data() + text.buffer.size(), value, std::chars_format::fixed,
                                    decimals);
  text.size = result.ptr - text.buffer.data();
  return text;
}

NumberText integerText(qint64 value) {
  NumberText text;
  const auto result = std::to_chars(text.buffer.data(), text.buffer.data() + text.buffer.size(), value);
  text.size = result.ptr - text.buffer.data();
  return text;
}

NumberText integralOrOneDecimalText(double value) {
  if (!std::isfinite(value)) {
    return fixedText(0.0, 1);
  }
  // 2^63 is exactly representable; every double below it in magnitude fits in int64.
  constexpr double limit = 9223372036854775808.0;
  if (value == std::trunc(value) && value > -limit && value < limit) {
    return integerText(static_cast<qint64>(value));
  }
  return fixedText(value, 1);
}

NumberText fixedOrExactText(double value, int decimals) {
  NumberText text = fixedText(value, decimals);
  if (!std::isfinite(value)) {
    return text;
  }
  double readBack = 0.0;
  const char *begin = text.buffer.data();
  std::from_chars(begin, begin + text.size, readBack);
  if (readBack == value) {
    return text;
  }
  // Fixed notation without a precision is the shortest text that reads back as `value`.
  const auto result = std::to_chars(text.buffer.data(), text.buffer.data() + text.buffer.size(), value, std::chars_format::fixed);
  text.size = result.ptr - text.buffer.data();
  return text;
}

} // namespace

QString fixedOrExact(double value, int decimals) { return fixedOrExactText(value, decimals).view().toString(); }

void appendFixedOrExact(UDFTextWriter &out, double value, int decimals) { out.append(fixedOrExactText(value, decimals).view()); }

QString fixed(double value, int decimals) { return fixedText(value, decimals).view().toString(); }

QString integralOrOneDecimal(double value) { return integralOrOneDecimalText(value).view().toString(); }

void appendFixed(UDFTextWriter &out, double value, int decimals) { out.append(fixedText(value, decimals).view()); }

void appendIntegralOrOneDecimal(UDFTextWriter &out, double value) { out.append(integralOrOneDecimalText(value).view()); }

void appendInteger(UDFTextWriter &out, qint64 value) { out.append(integerText(value).view()); }

QString hexByte(unsigned value) { return QString::number(value & 0xFFu, 16).toUpper().rightJustified(2, QLatin1Char('0')); }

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
  if (*begin == '+') {
    ++begin;
  }
  double value = 0.0;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}
