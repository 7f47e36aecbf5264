// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

struct UDFParagraph;

// A paragraph's indents as a word processor states them: a left indent, and a first line counted
// from it that starts out from the others in a hanging paragraph. The court's editor states such a
// paragraph from its first line instead, with how much further in its other lines start
// (`hanging`), and counts its tab stops from there: a label column's stop stands before the
// others' indent.
namespace UDFWordProcessorIndents {

// Gives paragraph `p` the indents a word processor states, in points: `left` from the margin,
// `firstLine` from `left`. A first line that starts out from the others, and not past the margin,
// is a hanging indent: the paragraph starts where that line does, its other lines `hanging` further
// in. A first line out past the margin stays as it is.
void apply(UDFParagraph &p, double left, double firstLine);

}
