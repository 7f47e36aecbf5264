// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

struct UDFParagraph;

// How far in a list item's text stands from its paragraph's left indent: one step for the list and
// one more for each level below the first, as the court's editor lays lists out. A word processor
// states the item's indent from the margin, this much included, so writers add it and readers
// take it off again.
namespace UDFListIndent {

inline constexpr double kStep = 18.0;

// The extra indent of `p`; 0 for a paragraph outside lists.
double of(const UDFParagraph &p);

// The left indent of `p`, a list item, given a word processor's indent from the margin: never
// less than none, as an item that stands less far in than its list is laid out at the list's.
double fromMargin(const UDFParagraph &p, double indentFromMargin);

}
