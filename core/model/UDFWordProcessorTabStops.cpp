// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFWordProcessorTabStops.h"

#include "core/model/UDFParagraph.h"

#include <algorithm>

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

}

std::vector<UDFTabStop> of(const UDFParagraph &p, double lineWidthPt) {
  std::vector<UDFTabStop> stops = stepsAndStops(p, lineWidthPt);
  for (UDFTabStop &stop : stops) {
    stop = onTheLine(stop, lineWidthPt);
  }
  return stops;
}

}
