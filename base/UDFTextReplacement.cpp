// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFTextReplacement.h"

#include <algorithm>

namespace UDFTextReplacement {

// Finds keys in a text in one pass and writes their replacements back into the pieces that text
// was joined from. orderedForOnePass prepares the keys, occurrencesInOnePass lists the matches,
// and replaceAcrossPieces consumes that list with one iterator that runs on from piece to piece,
// so the list must ascend without overlaps.
int replaceAcrossPieces(std::vector<QString> &pieces, const QString &joined, const std::vector<Occurrence> &occurrences) {
  if (occurrences.empty()) {
    return 0;
  }
  auto occurrence = occurrences.begin();
  qsizetype pieceStart = 0;
  for (QString &piece : pieces) {
    const qsizetype pieceEnd = pieceStart + piece.size();
    QString rewritten;
    qsizetype at = pieceStart;
    while (at < pieceEnd) {
      while (occurrence != occurrences.end() && occurrence->start + occurrence->length <= at) {
        ++occurrence;
      }
      if (occurrence != occurrences.end() && occurrence->start <= at) {
        // With pieces "ab" and "cd" and an occurrence of start 1, length 2 and replacement "X",
        // the first piece becomes "aX"; the second begins inside the occurrence, so it skips "c"
        // and keeps "d".
        if (occurrence->start == at) {
          rewritten += occurrence->replacement;
        }
        at = std::min(pieceEnd, occurrence->start + occurrence->length);
        continue;
      }
      const qsizetype next = occurrence != occurrences.end() ? std::min(pieceEnd, occurrence->start) : pieceEnd;
      rewritten += QStringView(joined).mid(at, next - at);
      at = next;
    }
    piece = std::move(rewritten);
    pieceStart = pieceEnd;
  }
  return static_cast<int>(occurrences.size());
}

Replacements orderedForOnePass(Replacements entries) {
  std::erase_if(entries, [](const auto &entry) { return entry.first.isEmpty(); });
  std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
    // With "abc" ahead of "ab", the text "abc" is one match instead of "ab" and a leftover "c".
    return a.first.size() != b.first.size() ? a.first.size() > b.first.size() : a.first < b.first;
  });
  return entries;
}

std::vector<Occurrence> occurrencesInOnePass(const QString &text, const Replacements &ordered) {
  std::vector<Occurrence> found;
  qsizetype at = 0;
  while (at < text.size()) {
    const auto key = std::find_if(ordered.begin(), ordered.end(),
                                  [&](const auto &entry) { return QStringView(text).mid(at).startsWith(entry.first); });
    if (key == ordered.end()) {
      ++at;
      continue;
    }
    found.push_back({at, key->first.size(), key->second});
    at += key->first.size();
  }
  return found;
}

} // namespace UDFTextReplacement
