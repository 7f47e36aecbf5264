// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"

#include "core/container/limits.h"
#include "core/model/UDFParagraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace UDFWordProcessorTabStops {
namespace {

bool holdsTabs(const UDFParagraph &p) {
  return std::any_of(p.inlines.begin(), p.inlines.end(), [](const UDFInlineNode &node) {
    return node.asTab() || (node.asText() && node.asText()->text.contains(QLatin1Char('\t')));
  });
}

UDFTabStop onTheLine(UDFTabStop stop, double lineWidthPt) {
  if (stop.position > lineWidthPt) {
    stop.position = lineWidthPt;
    const std::optional<UDFTabAlignment> alignment = stop.namedAlignment();
    if (alignment == UDFTabAlignment::center || alignment == UDFTabAlignment::decimal) {
      stop.alignment = UDFTabAlignment(UDFTabAlignment::right).rawValue();
    }
  }
  return stop;
}

constexpr std::size_t maxStops = std::size_t(UDFLimits::kWordProcessorMaxTabStops);

// Left stops every `step` points after `from` up to the line's end, while `stops` has room: the
// nearest a word processor comes to moving each tab that far on.
void appendSteps(std::vector<UDFTabStop> &stops, double from, double step, double lineWidthPt) {
  for (int n = 1; from + step * n <= lineWidthPt && stops.size() < maxStops; ++n) {
    stops.push_back(UDFTabStop::make(from + step * n, UDFTabAlignment::left));
  }
}

std::vector<UDFTabStop> stepsAndStops(const UDFParagraph &p, double lineWidthPt) {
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

// Stops come back in whole twips, so steps are exact to a point's rounding in binary.
constexpr double stepTolerance = 0.01;

bool isStepTo(const UDFTabStop &stop, double position) {
  return stop.namedAlignment() == UDFTabAlignment::left && stop.namedLeader() == UDFTabLeader::none &&
         std::abs(stop.position - position) < stepTolerance;
}

// How many of the last stops are steps of `step` as `appendSteps` writes them: each `step` past
// the one before it, the first `step` past the furthest of the stops before them (past 0 when
// there are none).
std::size_t trailingSteps(const std::vector<UDFTabStop> &stops, double step) {
  const std::size_t count = stops.size();
  std::size_t chained = 0;
  while (chained + 1 < count && isStepTo(stops[count - 1 - chained], stops[count - 2 - chained].position + step)) {
    ++chained;
  }
  // The longest run of steps first: its first stop is the one furthest back that may start it.
  std::size_t first = count - std::min(chained + 1, count);
  double furthest = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < first; ++i) {
    furthest = std::max(furthest, stops[i].position);
  }
  for (; first < count; ++first) {
    if (isStepTo(stops[first], (first == 0 ? 0.0 : furthest) + step)) {
      return count - first;
    }
    furthest = std::max(furthest, stops[first].position);
  }
  return 0;
}

// Steps of `step` from the paragraph's indent and nothing else; one stop alone is a stop.
bool isGrid(const std::vector<UDFTabStop> &stops, double step) {
  return stops.size() >= 2 && trailingSteps(stops, step) == stops.size();
}

}

void apply(UDFParagraph &p, std::vector<UDFTabStop> stops) {
  p.tabSet.clear();
  const bool centredOrRight = p.alignment == UDFAlignment::center || p.alignment == UDFAlignment::right;
  if ((centredOrRight && isGrid(stops, UDFTabStop::stepCentredOrRight)) || isGrid(stops, UDFTabStop::defaultInterval)) {
    return;
  }
  if (isGrid(stops, UDFTabStop::stepWithoutStops)) {
    // The court's editor spells a tab set without stops as an empty attribute.
    if (!p.hasEmptyTabSet()) {
      p.preservedAttributes.entries.push_back({QStringLiteral("TabSet"), QString()});
    }
    return;
  }
  const std::size_t steps = trailingSteps(stops, UDFTabStop::stepWithoutStops);
  if (steps < stops.size()) {
    stops.resize(stops.size() - steps);
  }
  p.tabSet = std::move(stops);
}

void applyToParagraph(UDFParagraph &p, std::vector<UDFTabStop> stops) {
  if (holdsTabs(p)) {
    apply(p, std::move(stops));
  } else {
    p.tabSet = std::move(stops);
  }
}

std::vector<UDFTabStop> fromMargin(const UDFParagraph &p, std::vector<UDFTabStop> stops) {
  for (UDFTabStop &stop : stops) {
    stop.position = std::round((stop.position - p.leftIndent) * 20.0) / 20.0;
  }
  return stops;
}

std::vector<UDFTabStop> of(const UDFParagraph &p, double lineWidthPt) {
  std::vector<UDFTabStop> stops = stepsAndStops(p, lineWidthPt);
  for (UDFTabStop &stop : stops) {
    stop = onTheLine(stop, lineWidthPt);
  }
  return stops;
}

}
