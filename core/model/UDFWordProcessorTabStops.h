// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFTabStop.h"

#include <vector>

struct UDFParagraph;

// The tab stops that put a paragraph's tabs where our print does, for a word processor, which
// knows only stops: a stop past the line's end stands at the end (a centre or decimal one as a
// right one, so that the text after it ends there), and where our print moves a tab that finds
// no stop a fixed step on, the steps are written as stops. Positions count from the paragraph's
// left indent, as the model's do.
namespace UDFWordProcessorTabStops {

// The stops of paragraph `p`, whose lines are `lineWidthPt` wide.
std::vector<UDFTabStop> of(const UDFParagraph &p, double lineWidthPt);

}
