// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <utility>
#include <vector>

// Plain-text (not pattern) replacement used by the masker and the placeholder fill. An empty
// needle or key is never searched for: it would match everywhere and never advance.
namespace UDFTextReplacement {

// One stretch of a text to replace: where it starts, how many units it covers and what takes
// its place.
struct Occurrence {
  qsizetype start = 0;
  qsizetype length = 0;
  QString replacement;
};

// Replaces `occurrences` (ascending, not overlapping, none empty; positions in `joined`, the
// text the pieces form together) in the pieces. An occurrence that lies in one piece is
// replaced there; one that runs over several consecutive pieces puts its replacement into the
// piece where it starts and removes its remaining characters from the pieces after it.
// Returns the number of occurrences replaced.
int replaceAcrossPieces(std::vector<QString> &pieces, const QString &joined, const std::vector<Occurrence> &occurrences);

// Keys and their values, ready for `occurrencesInOnePass`: empty keys dropped, longest key
// first (equal lengths in text order), so the result never depends on the order they came in.
using Replacements = std::vector<std::pair<QString, QString>>;
Replacements orderedForOnePass(Replacements entries);

// One left-to-right pass over `text`: at each position the first (longest) key that starts
// there is an occurrence, replaced by its value, and the pass continues after the key, so
// inserted values are never searched again.
std::vector<Occurrence> occurrencesInOnePass(const QString &text, const Replacements &ordered);

} // namespace UDFTextReplacement
