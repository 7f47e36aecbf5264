// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxTabStops.h"

#include "core/convert/docx/UDFDocxUnits.h"
#include "core/model/UDFParagraph.h"

#include <algorithm>
#include <array>
#include <utility>

namespace UDFDocxTabStops {
namespace {

constexpr std::array<std::pair<qint64, const char16_t *>, 5> alignments{{
    {0, u"left"}, {1, u"right"}, {2, u"center"}, {4, u"decimal"}, {5, u"bar"}}};
constexpr std::array<std::pair<qint64, const char16_t *>, 5> leaders{{
    {1, u"dot"}, {2, u"hyphen"}, {3, u"underscore"}, {4, u"heavy"}, {5, u"hyphen"}}};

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

bool holdsTabs(const UDFParagraph &p) {
  return std::any_of(p.inlines.begin(), p.inlines.end(), [](const UDFInlineNode &node) {
    return node.asTab() || (node.asText() && node.asText()->text.contains(QLatin1Char('\t')));
  });
}

// A stop past the line's end stands at the end, and the text after a centre or decimal one ends
// there, as after a right one.
UDFTabStop onTheLine(UDFTabStop stop, double lineWidthPt) {
  if (stop.position > lineWidthPt) {
    stop.position = lineWidthPt;
    if (stop.alignment == 2 || stop.alignment == 4) {
      stop.alignment = 1;
    }
  }
  return stop;
}

// As many as a word processor keeps in one paragraph.
constexpr std::size_t maxStops = 64;

// Left stops every `step` points after `from` up to the line's end, while `stops` has room: the
// nearest a word processor comes to moving each tab that far on.
void appendSteps(std::vector<UDFTabStop> &stops, double from, double step, double lineWidthPt) {
  for (int n = 1; from + step * n <= lineWidthPt && stops.size() < maxStops; ++n) {
    stops.push_back({from + step * n, 0, 0});
  }
}

// The stops that put a paragraph's tabs where our print does.
std::vector<UDFTabStop> stopsFor(const UDFParagraph &p, double lineWidthPt) {
  if (!holdsTabs(p)) {
    return p.tabSet;
  }
  std::vector<UDFTabStop> stops;
  if (p.alignment == UDFAlignment::center || p.alignment == UDFAlignment::right) {
    appendSteps(stops, 0.0, UDFTabStop::stepCentredOrRight, lineWidthPt);
  } else if (p.tabSet.empty()) {
    appendSteps(stops, 0.0, p.hasEmptyTabSet() ? UDFTabStop::stepWithoutStops : UDFTabStop::defaultInterval, lineWidthPt);
  } else {
    stops = p.tabSet;
    const auto last = std::max_element(stops.begin(), stops.end(),
                                       [](const UDFTabStop &a, const UDFTabStop &b) { return a.position < b.position; });
    appendSteps(stops, last->position, UDFTabStop::stepWithoutStops, lineWidthPt);
  }
  return stops;
}
}

QString element(const UDFParagraph &p, double leftIndentPt, double lineWidthPt) {
  const std::vector<UDFTabStop> stops = stopsFor(p, lineWidthPt);
  if (stops.empty()) {
    return {};
  }
  QString out = QStringLiteral("<w:tabs>");
  for (const UDFTabStop &given : stops) {
    const UDFTabStop stop = onTheLine(given, lineWidthPt);
    out += QLatin1String("<w:tab w:val=\"") + nameOf(alignments, stop.alignment, u"left") +
           QLatin1String("\" w:leader=\"") + nameOf(leaders, stop.leader, u"none") + QLatin1String("\" w:pos=\"") +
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
