// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxTabStops.h"

#include "core/convert/docx/UDFDocxUnits.h"
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"

#include <array>
#include <utility>

namespace UDFDocxTabStops {
namespace {

constexpr std::array<std::pair<qint64, const char16_t *>, 5> alignments{
    {{0, u"left"}, {1, u"right"}, {2, u"center"}, {4, u"decimal"}, {5, u"bar"}}};
constexpr std::array<std::pair<qint64, const char16_t *>, 5> leaders{
    {{1, u"dot"}, {2, u"hyphen"}, {3, u"underscore"}, {4, u"heavy"}, {5, u"hyphen"}}};

template <std::size_t N>
QString nameOf(const std::array<std::pair<qint64, const char16_t *>, N> &table, qint64 code, const char16_t *other) {
  for (const auto &[known, name] : table) {
    if (known == code) {
      return QString::fromUtf16(name);
    }
  }
  return QString::fromUtf16(other);
}

template <std::size_t N>
std::optional<qint64> codeOf(const std::array<std::pair<qint64, const char16_t *>, N> &table, QStringView name) {
  for (const auto &[code, known] : table) {
    if (name == QStringView(known)) {
      return code;
    }
  }
  return std::nullopt;
}

}

QString element(const UDFParagraph &p, double leftIndentPt, double lineWidthPt) {
  const std::vector<UDFTabStop> stops = UDFWordProcessorTabStops::of(p, lineWidthPt);
  if (stops.empty()) {
    return {};
  }
  QString out = QStringLiteral("<w:tabs>");
  for (const UDFTabStop &stop : stops) {
    out += QLatin1String("<w:tab w:val=\"") + nameOf(alignments, stop.alignment, u"left") + QLatin1String("\" w:leader=\"") +
           nameOf(leaders, stop.leader, u"none") + QLatin1String("\" w:pos=\"") +
           UDFDocxUnits::text(UDFDocxUnits::twips(stop.position + leftIndentPt)) + QLatin1String("\"/>");
  }
  return out + QLatin1String("</w:tabs>");
}

std::optional<UDFTabStop> fromElement(QStringView value, QStringView leader, std::optional<double> positionTwips) {
  if (!positionTwips || value == u"clear") {
    return std::nullopt;
  }
  UDFTabStop stop;
  stop.position = *positionTwips / 20.0;
  // "start" and "end" are what newer producers write for left and right.
  if (value == u"end") {
    stop.alignment = 1;
  } else if (value != u"start") {
    stop.alignment = codeOf(alignments, value).value_or(0);
  }
  stop.leader = leader == u"middleDot" ? 1 : codeOf(leaders, leader).value_or(0);
  return stop;
}

}
