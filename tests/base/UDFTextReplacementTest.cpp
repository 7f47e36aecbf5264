// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFTextReplacement.h"

#include <gtest/gtest.h>

namespace {

// Checks replacement in text that is cut into pieces, where a match may cross the cuts.
// Occurrences give a start, a length and a new value, counted in the joined original text. The new
// value goes into the piece where the match starts and the rest of the match is cut from later
// pieces, which stay in the list even when empty. The second test first finds the occurrences from
// a set of keys, then applies them in the same way.
TEST(TextReplacement_acrossPieces, table) {
  using Occurrence = UDFTextReplacement::Occurrence;
  const struct {
    const char *name;
    std::vector<QString> pieces;
    std::vector<Occurrence> occurrences;
    std::vector<QString> expected;
  } cases[] = {
      {"inside one piece", {"TC 123 ve 123", "x"}, {{3, 3, "#"}, {10, 3, "#"}}, {"TC # ve #", "x"}},
      {"split over two pieces", {"TC 12", "3 son"}, {{3, 3, "#"}}, {"TC #", " son"}},
      {"split over three pieces", {"a1", "2", "3b"}, {{1, 3, "#"}}, {"a#", "", "b"}},
      {"piece holding only the tail", {"x12", "3"}, {{1, 3, "#"}}, {"x#", ""}},
      {"adjacent occurrences", {"1111"}, {{0, 2, "#"}, {2, 2, "#"}}, {"##"}},
      {"replacements of their own", {"a@b.co 0532", " 1"}, {{0, 6, "[E]"}, {7, 6, "[T]"}}, {"[E] [T]", ""}},
      {"none", {"abc"}, {}, {"abc"}},
      {"no pieces", {}, {}, {}},
  };
  for (const auto &c : cases) {
    std::vector<QString> pieces = c.pieces;
    QString joined;
    for (const QString &piece : pieces) {
      joined += piece;
    }
    // With "TC 12" and "3 son", the match at 3 of length 3 covers "12" and "3", giving "TC #" and
    // " son".
    EXPECT_EQ(UDFTextReplacement::replaceAcrossPieces(pieces, joined, c.occurrences), int(c.occurrences.size())) << c.name;
    EXPECT_EQ(pieces, c.expected) << c.name;
  }
}

TEST(TextReplacement_onePass, longestKeyFirstAndNoRescan) {
  const struct {
    const char *name;
    UDFTextReplacement::Replacements entries;
    QString text;
    QString expected;
    int count;
  } cases[] = {
      {"plain", {{"[Ad]", "Ali"}}, "[Ad] ve [Ad]", "Ali ve Ali", 2},
      {"value holding a key is not replaced again", {{"[A]", "[B]"}, {"[B]", "x"}}, "[A] [B]", "[B] x", 2},
      {"longer key wins where both start", {{"[Ad", "?"}, {"[Ad Soyad]", "Ali Veli"}}, "[Ad Soyad]", "Ali Veli", 1},
      {"empty key skipped", {{"", "x"}, {"[Ad]", "Ali"}}, "a[Ad]b", "aAlib", 1},
      {"no key present", {{"[Ad]", "Ali"}}, "metin", "metin", 0},
      {"spaces in values kept", {{"[Ad]", "  Ali "}}, "[Ad].", "  Ali .", 1},
  };
  for (const auto &c : cases) {
    // Both entry orders must give the same text, so the outcome cannot hang on how the caller
    // listed the keys.
    for (bool reversed : {false, true}) {
      UDFTextReplacement::Replacements entries = c.entries;
      if (reversed) {
        std::reverse(entries.begin(), entries.end());
      }
      // Ordering comes before the search: were "[Ad" tried first, "[Ad Soyad]" would become "?
      // Soyad]".
      const auto found = UDFTextReplacement::occurrencesInOnePass(c.text, UDFTextReplacement::orderedForOnePass(entries));
      std::vector<QString> text{c.text};
      EXPECT_EQ(UDFTextReplacement::replaceAcrossPieces(text, c.text, found), c.count) << c.name;
      EXPECT_EQ(text.front(), c.expected) << c.name;
    }
  }
}

} // namespace
