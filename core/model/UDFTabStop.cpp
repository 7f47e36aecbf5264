// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTabStop.h"

#include "base/UDFNumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The part as narrow text; a character outside ASCII becomes "?", which neither number
// syntax accepts. Short parts (all real ones) need no allocation.
std::string narrowed(QStringView part) {
  // One char per UTF-16 unit, filled with "?" beforehand, so the loop has only the ASCII units to
  // write and a full-width digit stays a "?" that makes the number unreadable.
  std::string text(std::size_t(part.size()), '?');
  for (qsizetype k = 0; k < part.size(); ++k) {
    const char16_t unit = part[k].unicode();
    if (unit < 0x80) {
      text[std::size_t(k)] = char(unit);
    }
  }
  return text;
}

// A real in the common decimal syntax covering the whole part (sign, fraction, exponent).
std::optional<double> readPosition(QStringView part) {
  const std::string latin = narrowed(part);
  const char *begin = latin.data();
  const char *end = begin + latin.size();
  // from_chars takes no leading plus, so it is stepped over here. The minus test then keeps "+-5"
  // from being read as -5.
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin != end && *begin == '-') {
      return std::nullopt;
    }
  }
  // from_chars' general format also takes "inf" and "nan"; a tab position is neither.
  for (const char *p = begin; p != end; ++p) {
    const char c = *p;
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(begin, end, value, std::chars_format::general);
  // The number must reach the end of the part: "1e" stops after the 1 and is refused, as is
  // "1e999", which is out of range for a double.
  if (result.ec != std::errc() || result.ptr != end || begin == end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The first three non-empty parts of a stop ("position:alignment:leader") and their count.
struct StopParts {
  std::array<QStringView, 3> parts;
  int count = 0;
};

// A code that is missing, malformed or too large for qint64 reads as 0 (left, no leader), so it
// does not cost the stop its position: "72.5:x:1" keeps 72.5 and leader 1.
qint64 readCode(const StopParts &stop, int index) {
  if (stop.count <= index) {
    return 0;
  }
  const std::string latin = narrowed(stop.parts[std::size_t(index)]);
  const char *begin = latin.data();
  const char *end = begin + latin.size();
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin != end && *begin == '-') {
      return 0;
    }
  }
  qint64 value = 0;
  const auto result = std::from_chars(begin, end, value, 10);
  // Whole integers only; "2.0" stops at the point and so gives 0.
  if (result.ec != std::errc() || result.ptr != end || begin == end) {
    return 0;
  }
  return value;
}

}

UDFTabStop UDFTabStop::make(double position, UDFTabAlignment alignment, UDFTabLeader leader) {
  return UDFTabStop{position, alignment.rawValue(), leader.rawValue()};
}

std::optional<UDFTabAlignment> UDFTabStop::namedAlignment() const { return UDFTabAlignment::fromRawValue(alignment); }

std::optional<UDFTabLeader> UDFTabStop::namedLeader() const { return UDFTabLeader::fromRawValue(leader); }

QString UDFTabStop::uyapEncoded() const {
  return UDFNumberFormat::fixedOrExact(position, 1) + QLatin1Char(':') + QString::number(alignment) + QLatin1Char(':') +
         QString::number(leader);
}

// Has to produce the same text as uyapEncoded(), so a change to the format belongs in both.
void UDFTabStop::appendUyapEncoded(UDFTextWriter &out) const {
  UDFNumberFormat::appendFixedOrExact(out, position, 1);
  out.append(QLatin1Char(':'));
  UDFNumberFormat::appendInteger(out, alignment);
  out.append(QLatin1Char(':'));
  UDFNumberFormat::appendInteger(out, leader);
}

// Stops come out in the order of the text, neither sorted nor freed of duplicates.
// "72.5:2:1,abc,90" gives (72.5, 2, 1) and (90, 0, 0): "abc" has no readable position and is
// passed over, while the codes missing after 90 become 0.
std::vector<UDFTabStop> UDFTabStop::parseTabSet(const std::optional<QString> &text) {
  std::vector<UDFTabStop> stops;
  if (!text || text->isEmpty()) {
    return stops;
  }
  for (const QStringView piece : QStringView(*text).tokenize(u',', Qt::SkipEmptyParts)) {
    StopParts stop;
    // Empty parts hold no place, so in "72.5::1" the 1 is the second part and is read as the
    // alignment.
    for (const QStringView part : piece.tokenize(u':', Qt::SkipEmptyParts)) {
      // Further parts are ignored; without this stop a fourth would be written past the end of the
      // array.
      if (stop.count == 3) {
        break;
      }
      stop.parts[std::size_t(stop.count++)] = part;
    }
    if (stop.count == 0) {
      continue;
    }
    const auto position = readPosition(stop.parts[0]);
    if (!position) {
      continue;
    }
    stops.push_back(UDFTabStop{*position, readCode(stop, 1), readCode(stop, 2)});
  }
  return stops;
}
