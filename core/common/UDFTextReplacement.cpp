// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/common/UDFTextReplacement.h"

#include <algorithm>

namespace UDFTextReplacement {

// Replaces either one needle across a text cut into consecutive pieces, or many keys in a single
// pass over one text. replaceAcrossPieces searches the joined text and then rebuilds each piece
// from its own range, so a match may straddle a boundary and the number of pieces stays the same.
// replaceInOnePass expects the list that orderedForOnePass returns. Neither searches inserted text
// again.
int replaceAcrossPieces(std::vector<QString> &pieces, const QString &needle, const QString &replacement) {
  if (needle.isEmpty()) {
    return 0;
  }
  QString joined;
  for (const QString &piece : pieces) {
    joined += piece;
  }
  std::vector<qsizetype> starts;
  for (qsizetype at = joined.indexOf(needle); at >= 0; at = joined.indexOf(needle, at + needle.size())) {
    starts.push_back(at);
  }
  if (starts.empty()) {
    return 0;
  }
  auto occurrence = starts.begin();
  qsizetype pieceStart = 0;
  for (QString &piece : pieces) {
    const qsizetype pieceEnd = pieceStart + piece.size();
    QString rewritten;
    qsizetype at = pieceStart;
    while (at < pieceEnd) {
      while (occurrence != starts.end() && *occurrence + needle.size() <= at) {
        ++occurrence;
      }
      if (occurrence != starts.end() && *occurrence <= at) {
        // The piece where an occurrence starts gets the whole replacement; later pieces only lose
        // their share. With pieces "ab" and "cd", needle "bc" and replacement "X", the result is
        // "aX" and "d".
        if (*occurrence == at) {
          rewritten += replacement;
        }
        at = std::min(pieceEnd, *occurrence + needle.size());
        continue;
      }
      const qsizetype next = occurrence != starts.end() ? std::min(pieceEnd, *occurrence) : pieceEnd;
      rewritten += QStringView(joined).mid(at, next - at);
      at = next;
    }
    piece = std::move(rewritten);
    pieceStart = pieceEnd;
  }
  return static_cast<int>(starts.size());
}

Replacements orderedForOnePass(Replacements entries) {
  // An empty key would match at every position without moving the scan forward, so
  // replaceInOnePass would never end.
  std::erase_if(entries, [](const auto &entry) { return entry.first.isEmpty(); });
  std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
    // Longer keys come first because the scan takes the first hit: "abc" must win over "ab".
    return a.first.size() != b.first.size() ? a.first.size() > b.first.size() : a.first < b.first;
  });
  return entries;
}

QString replaceInOnePass(const QString &text, const Replacements &ordered, int &count) {
  QString out;
  qsizetype copiedUpTo = 0;
  qsizetype at = 0;
  while (at < text.size()) {
    const auto key = std::find_if(ordered.begin(), ordered.end(), [&](const auto &entry) {
      return QStringView(text).mid(at).startsWith(entry.first);
    });
    if (key == ordered.end()) {
      ++at;
      continue;
    }
    out += QStringView(text).mid(copiedUpTo, at - copiedUpTo);
    out += key->second;
    ++count;
    at += key->first.size();
    copiedUpTo = at;
  }
  // Keys are not empty, so zero here means that nothing matched.
  if (copiedUpTo == 0) {
    return text;
  }
  out += QStringView(text).mid(copiedUpTo);
  return out;
}

} // namespace UDFTextReplacement
