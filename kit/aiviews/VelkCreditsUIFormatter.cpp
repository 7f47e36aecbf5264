// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsUIFormatter.h"

#include "kit/Localization/VelkLocalizationStore.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>

namespace VelkCreditsUIFormatter {
namespace {

// Writes credit, dollar and byte amounts as text and reads typed caps back. Numbers first become
// plain digits with a point through fixedDigits(); formatCredits() then trims the fraction and
// adds the locale's marks, while the other writers keep the plain form. nearWhole() with this
// tolerance decides for both credits and cap fields when a fraction is dropped. Bad amounts turn
// into 0 or empty text, and bad input into an invalid result, not an exception.
constexpr double wholeTolerance = 0.005;

// Long enough for the largest double written in full with two decimals.
using Digits = std::array<char, 400>;

QString fixedDigits(double value, int decimals) {
  Digits buffer{};
  const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                                     std::chars_format::fixed, decimals);
  // to_chars reports an error when the text does not fit, for instance with several hundred
  // decimals; the buffer is then unusable and "0" stands in.
  if (written.ec != std::errc()) {
    return QStringLiteral("0");
  }
  return QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
}

bool nearWhole(double value) { return std::fabs(value - std::round(value)) < wholeTolerance; }

// "1234567.5" with the locale's marks: groups of three before the point.
QString localized(const QString &plain, const QLocale &locale) {
  const qsizetype point = plain.indexOf(QLatin1Char('.'));
  const QString whole = point < 0 ? plain : plain.left(point);
  QString out;
  for (qsizetype i = 0; i < whole.size(); ++i) {
    // Counts the digits still to come: "1234567" has 7, so marks go in before index 1 (6 left) and
    // index 4 (3 left). A minus sign would be counted as a digit, so callers pass no negative
    // numbers.
    if (i > 0 && (whole.size() - i) % 3 == 0) {
      out += locale.groupSeparator();
    }
    out += whole.at(i);
  }
  if (point >= 0) {
    out += locale.decimalPoint() + plain.mid(point + 1);
  }
  return out;
}

// `plain` with trailing fraction zeros removed down to `minimum` digits.
QString trimmedFraction(QString plain, int minimum) {
  const qsizetype point = plain.indexOf(QLatin1Char('.'));
  if (point < 0) {
    return plain;
  }
  qsizetype end = plain.size();
  // With a minimum of 1, "12.50" becomes "12.5"; with 0, "12.0" shrinks to "12." and the bare
  // point is removed below.
  while (end - point - 1 > minimum && plain.at(end - 1) == QLatin1Char('0')) {
    --end;
  }
  if (end - point - 1 == 0) {
    end = point;
  }
  return plain.left(end);
}

} // namespace

QString fixed(double value, int decimals) {
  if (!std::isfinite(value)) {
    value = 0;
  }
  return fixedDigits(value, decimals);
}

QString formatCredits(double amount, VelkLanguage language) {
  if (!std::isfinite(amount) || amount < 0) {
    amount = 0;
  }
  int minimum = 0;
  // Examples: 12.004 is near a whole number, is written "12.0" and trimmed to "12"; 12.5 takes the
  // second branch, "12.50", and ends as "12.5"; 1234.6 has no fraction and rounds to 1235.
  int maximum = amount < 100 ? 1 : 0;
  if (amount < 100 && !nearWhole(amount)) {
    minimum = 1;
    maximum = 2;
  }
  return localized(trimmedFraction(fixedDigits(amount, maximum), minimum), language.locale());
}

QString formatBytes(qint64 bytes) {
  if (bytes <= 0) {
    return {};
  }
  const double gib = static_cast<double>(bytes) / 1073741824.0;
  if (gib >= 1) {
    return fixedDigits(gib, 1) + QStringLiteral(" GB");
  }
  return fixedDigits(static_cast<double>(bytes) / 1048576.0, 0) + QStringLiteral(" MB");
}

VelkLimitInput parseLimitInput(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    return {true, std::nullopt};
  }
  QString compact;
  for (const QChar c : trimmed) {
    if (!c.isSpace()) {
      // "1 250,5" becomes "1250.5". A comma is never a grouping mark: "1,234.5" turns into
      // "1.234.5", which the check for leftover text rejects.
      compact += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
  }
  // from_chars accepts no leading plus, so one is removed here; a lone "+" leaves nothing and is
  // invalid.
  if (compact.startsWith(QLatin1Char('+'))) {
    compact.remove(0, 1);
  }
  const QByteArray latin = compact.toLatin1();
  // toLatin1() replaces characters it cannot hold, so comparing the round trip catches them before
  // parsing.
  if (latin.isEmpty() || QString::fromLatin1(latin) != compact) {
    return {false, std::nullopt};
  }
  double value = 0;
  const std::from_chars_result read = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
  // from_chars stops at the first character it cannot use and also reads "inf" and "nan", hence
  // the tests for the end pointer and for a finite value.
  if (read.ec != std::errc() || read.ptr != latin.constData() + latin.size() || !std::isfinite(value) || value < 0) {
    return {false, std::nullopt};
  }
  if (value == 0) {
    return {true, std::nullopt};
  }
  return {true, value};
}

QString editableNumberText(std::optional<double> value) {
  if (!value || !std::isfinite(*value) || *value <= 0) {
    return {};
  }
  if (nearWhole(*value)) {
    // Gives "12" for 12.004, while 12.5 becomes "12.50". There are no grouping marks, so
    // parseLimitInput() can read the text back.
    return fixedDigits(std::round(*value), 0);
  }
  return fixedDigits(*value, 2);
}

QString unitWord(VelkLanguage language) { return velkText(QStringLiteral("cr"), QStringLiteral("kr"), language); }

double creditsFromMicros(qint64 micros, qint64 creditUnitMicros) {
  // Besides setting the scale, this keeps a zero unit from dividing by zero. With a unit of 10000,
  // 125000 micros are 12.5 credits.
  const qint64 unit = creditUnitMicros >= 2 ? creditUnitMicros : 1;
  return static_cast<double>(micros) / static_cast<double>(unit);
}

QString creditsText(qint64 micros, qint64 creditUnitMicros, VelkLanguage language) {
  return formatCredits(creditsFromMicros(micros, creditUnitMicros), language) + u' ' + unitWord(language);
}

QString dollarText(qint64 micros) {
  double dollars = static_cast<double>(micros) / 1'000'000.0;
  if (!std::isfinite(dollars) || dollars < 0) {
    dollars = 0;
  }
  return QLatin1Char('$') + fixedDigits(dollars, 2);
}

} // namespace VelkCreditsUIFormatter
