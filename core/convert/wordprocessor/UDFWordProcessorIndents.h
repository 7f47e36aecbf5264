// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>

struct UDFParagraph;

// A paragraph's indents as a word processor states them: a left indent, and a first line counted
// from it that starts out from the others in a hanging paragraph. The court's editor states such a
// paragraph from its first line instead, with how much further in its other lines start
// (`hanging`), and counts its tab stops from there: a label column's stop stands before the
// others' indent. A first line set in as well as the others (both indents) is the one paragraph a
// word processor's two numbers cannot tell apart from another, whose stops count from elsewhere:
// our own files state its hanging indent beside them, for our readers.
namespace UDFWordProcessorIndents {

// What a word processor is given of paragraph `p`, in points: `left` from the margin, its list's
// indent included, and `firstLine` from `left`; `hanging`, p's own, only where `apply` would read
// those two back as other indents.
struct Stated {
  double left = 0.0;
  double firstLine = 0.0;
  std::optional<double> hanging;
};

Stated of(const UDFParagraph &p);

// Gives paragraph `p` the indents a word processor states, in points: `left` from the margin (a
// list item's list indent taken off already), `firstLine` from `left`. With `hanging`, our own
// file's, the paragraph's other lines start that much further in than its left indent, in whole
// twips as the file gives them; a hanging indent that does not fit in `left` is not ours and is
// passed over. Without it, a first line that starts out from the others, and not past the margin,
// is a hanging indent: the paragraph starts where that line does, its other lines `hanging`
// further in. A first line out past the margin stays as it is.
void apply(UDFParagraph &p, double left, double firstLine, std::optional<double> hanging = std::nullopt);

}
