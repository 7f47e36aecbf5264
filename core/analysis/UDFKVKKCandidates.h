// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/analysis/UDFIcuRegex.h"
#include "core/analysis/UDFKVKKCategory.h"

#include <QString>

#include <vector>

// The patterns of the personal data categories, and where in a text a value can lie at all: a cheap pass over the characters that
// every value must contain (a run of eleven digits, "TR" and a digit, an area code's three
// digits or a telephone label's word, an "@"), so that the patterns run on a few short stretches
// instead of the whole text.
namespace UDFKVKKCandidates {

// The category's pattern (ICU syntax) and whether it ignores case.
QStringView pattern(UDFKVKKCategory category);
bool ignoresCase(UDFKVKKCategory category);

// Whether a match of the category's pattern is a value: a telephone number's shape under a tax
// label is a tax number, and the numbers the pattern captures in group 1 are telephone numbers
// only under a telephone label (UDFKVKKNumberLabels). Other categories take every match.
bool accepts(UDFKVKKCategory category, const QString &text, const UDFIcuRegex::Match &match);

// Ascending, disjoint stretches (UTF-16 indices) such that every match of the category's
// pattern that `accepts` takes lies wholly inside one of them.
std::vector<UDFIcuRegex::Span> regions(const QString &text, UDFKVKKCategory category);

}
