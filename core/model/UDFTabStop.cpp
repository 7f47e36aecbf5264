// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTabStop.h"

#include "core/common/UDFNumberFormat.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace {

// A real in the common decimal syntax covering the whole part (sign, fraction, exponent).
std::optional<double> readPosition(const QString &part) {
  const QByteArray latin = part.toLatin1();
  const char *begin = latin.constData();
  const char *end = begin + latin.size();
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
  if (result.ec != std::errc() || result.ptr != end || begin == end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

qint64 readCode(const QStringList &parts, int index) {
  if (parts.size() <= index) {
    return 0;
  }
  const QByteArray latin = parts[index].toLatin1();
  const char *begin = latin.constData();
  const char *end = begin + latin.size();
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin != end && *begin == '-') {
      return 0;
    }
  }
  qint64 value = 0;
  const auto result = std::from_chars(begin, end, value, 10);
  if (result.ec != std::errc() || result.ptr != end || begin == end) {
    return 0;
  }
  return value;
}

}

QString UDFTabStop::uyapEncoded() const {
  return UDFNumberFormat::fixed1(position) + QLatin1Char(':') + QString::number(alignment) +
         QLatin1Char(':') + QString::number(leader);
}

std::vector<UDFTabStop> UDFTabStop::parseTabSet(const std::optional<QString> &text) {
  std::vector<UDFTabStop> stops;
  if (!text || text->isEmpty()) {
    return stops;
  }
  const QStringList pieces = text->split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString &piece : pieces) {
    const QStringList parts = piece.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
      continue;
    }
    const auto position = readPosition(parts[0]);
    if (!position) {
      continue;
    }
    stops.push_back(UDFTabStop{*position, readCode(parts, 1), readCode(parts, 2)});
  }
  return stops;
}
