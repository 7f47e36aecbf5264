// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFTabStop.h"

#include <vector>

struct UDFParagraph;

// The tab stops that put a paragraph's tabs where our print does, for a word processor, which
// knows only stops: a stop past the line's end stands at the end (a centre or decimal one as a
// right one, so that the text after it ends there), and where our print moves a tab that finds
// no stop a fixed step on, the steps are written as stops. The model's positions count from the
// paragraph's left indent, a word processor's from the margin.
namespace UDFWordProcessorTabStops {

// The stops of paragraph `p`, whose text starts `leftIndentPt` from the margin on lines
// `lineWidthPt` wide, counted from the margin in whole twips. Each place has one stop, the one a
// tab reaches first in our print (a word processor keeps one of those given at a place, and those
// past the line's end all stand at its end), and there are no more than a word processor keeps in
// a paragraph: a tab set of hundreds of stops, most of them past the line's end, gives the few
// that the line holds.
std::vector<UDFTabStop> of(const UDFParagraph &p, double leftIndentPt, double lineWidthPt);

// Gives paragraph `p`, aligned already, the tab set that the stops a word processor gives it stand
// for: the reverse of `of`. Where its last stops step on as our print moves a tab that finds no
// stop (after its own stops, from its indent in an empty tab set, or as the default stops or the
// moves of a centred or right-aligned paragraph), the steps are left to the print, which puts
// tabs there all the same; so also in a paragraph without tabs, which may be a line of one with
// tabs. A stop that `of` moved back to the line's end stays there.
void apply(UDFParagraph &p, std::vector<UDFTabStop> stops);

// `apply` for the whole of paragraph `p`, not one of its lines: a paragraph without tabs keeps the
// stops it is given, to which `of` adds none.
void applyToParagraph(UDFParagraph &p, std::vector<UDFTabStop> stops);

// Stops that a word processor counts from the margin in whole twips, counted from the left indent
// of paragraph `p`, indented already: whole twips too, and kept so (71.7, not 71.69999999999999,
// which a save would write out in full).
std::vector<UDFTabStop> fromMargin(const UDFParagraph &p, std::vector<UDFTabStop> stops);
}
