// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"

#include "core/container/limits.h"
#include "core/model/UDFParagraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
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

// Whole twips, bounded as a word processor's lengths are.
qint64 twipsOf(double points) {
  constexpr double largest = std::numeric_limits<qint32>::max();
  return qint64(std::clamp(std::round(points * 20.0), -largest, largest));
}

// The stops a word processor is given: counted from the margin in whole twips, each place once. A
// word processor keeps one stop of those given at one place, so of those that land on one (all
// those past the line's end land on its end) the one given is the one a tab reaches first in our
// print: the nearest, the first listed of equals, in the place of the first listed.
class Placed {
public:
  explicit Placed(double leftIndentPt) : m_leftIndent(leftIndentPt) {}

  // Adds `stop`, counted from the indent and on the line already, which a tab reaches at `reach`.
  void add(UDFTabStop stop, double reach) {
    const qint64 twips = twipsOf(stop.position + m_leftIndent);
    stop.position = double(twips) / 20.0;
    const auto [place, added] = m_places.try_emplace(twips, m_stops.size());
    if (added) {
      m_stops.push_back(stop);
      m_reaches.push_back(reach);
    } else if (reach < m_reaches[place->second]) {
      m_stops[place->second] = stop;
      m_reaches[place->second] = reach;
    }
  }

  bool full() const { return m_stops.size() >= maxStops; }
  // Whether a stop at `twips` from the margin would add a place.
  bool holds(qint64 twips) const { return m_places.contains(twips); }
  std::vector<UDFTabStop> take() && { return std::move(m_stops); }

private:
  double m_leftIndent;
  std::vector<UDFTabStop> m_stops;
  std::vector<double> m_reaches;
  std::map<qint64, std::size_t> m_places;
};

// The paragraph's own stops, placed, as many as a word processor keeps: the first places listed.
void addOwnStops(Placed &placed, const std::vector<UDFTabStop> &stops, double leftIndentPt, double lineWidthPt) {
  for (const UDFTabStop &stop : stops) {
    if (!std::isfinite(stop.position)) {
      continue;
    }
    const UDFTabStop onLine = onTheLine(stop, lineWidthPt);
    if (placed.full() && !placed.holds(twipsOf(onLine.position + leftIndentPt))) {
      continue;
    }
    placed.add(onLine, stop.position);
  }
}

// Left stops every `step` points after `from` up to the line's end, while there is room: the
// nearest a word processor comes to moving each tab that far on.
void addSteps(Placed &placed, double from, double step, double lineWidthPt) {
  for (int n = 1; from + step * n <= lineWidthPt && !placed.full(); ++n) {
    const double at = from + step * n;
    placed.add(UDFTabStop::make(at, UDFTabAlignment::left), at);
  }
}

// Stops come back in whole twips, so steps are exact to a point's rounding in binary.
constexpr double stepTolerance = 0.01;

bool isStepTo(const UDFTabStop &stop, double position) {
  return stop.namedAlignment() == UDFTabAlignment::left && stop.namedLeader() == UDFTabLeader::none &&
         std::abs(stop.position - position) < stepTolerance;
}

// How many of the last stops are steps of `step` as `addSteps` writes them: each `step` past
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

std::vector<UDFTabStop> of(const UDFParagraph &p, double leftIndentPt, double lineWidthPt) {
  Placed placed(leftIndentPt);
  if (!holdsTabs(p)) {
    addOwnStops(placed, p.tabSet, leftIndentPt, lineWidthPt);
  } else if (p.alignment == UDFAlignment::center || p.alignment == UDFAlignment::right) {
    addSteps(placed, 0.0, UDFTabStop::stepCentredOrRight, lineWidthPt);
  } else if (p.tabSet.empty()) {
    addSteps(placed, 0.0, p.hasEmptyTabSet() ? UDFTabStop::stepWithoutStops : UDFTabStop::defaultInterval, lineWidthPt);
  } else {
    addOwnStops(placed, p.tabSet, leftIndentPt, lineWidthPt);
    double furthest = -std::numeric_limits<double>::infinity();
    for (const UDFTabStop &stop : p.tabSet) {
      furthest = std::isfinite(stop.position) ? std::max(furthest, stop.position) : furthest;
    }
    if (std::isfinite(furthest)) {
      addSteps(placed, furthest, UDFTabStop::stepWithoutStops, lineWidthPt);
    }
  }
  return std::move(placed).take();
}

}
