// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFTextReplacement.h"
#include "core/model/UDFInlineNode.h"

#include <QString>

#include <functional>
#include <vector>

// Replacing text in one paragraph as a reader sees it, not run by run: a word that an editor
// split over differently formatted runs ("[" in a run of its own, the rest bold) is still one
// word to replace.
namespace UDFParagraphTextReplacement {

// What to replace in a text: its occurrences, ascending and not overlapping.
using Finder = std::function<std::vector<UDFTextReplacement::Occurrence>(const QString &text)>;

// Replaces what `find` finds in a paragraph's inline nodes: stretches of consecutive text runs
// and space elements are searched as one text, each field value on its own. An occurrence that
// runs over several nodes puts its replacement into the node where it starts (so it takes that
// run's formatting); nodes left without characters are dropped, and a space element that now
// holds other characters becomes a text run in its font. Returns the number of replacements.
int replace(std::vector<UDFInlineNode> &inlines, const Finder &find);

}
