// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/common/UDFTextReplacement.h"

#include <gtest/gtest.h>

namespace {

// Checks two ways of replacing text: one needle searched across a row of neighbouring pieces, and
// many keys replaced in a single pass over one string. In the first, a match may begin in one
// piece and end in another. The replacement goes where the match begins and the rest is cut from
// the later pieces, so {"a1", "2", "3b"} becomes {"a#", "", "b"}. Emptied pieces stay, which keeps
// the number and positions of pieces unchanged.
TEST(TextReplacement_acrossPieces, table) {
  const struct {
    const char *name;
    std::vector<QString> pieces;
    QString needle;
    std::vector<QString> expected;
    int count;
  } cases[] = {
      {"inside one piece", {"TC 123 ve 123", "x"}, "123", {"TC # ve #", "x"}, 2},
      {"split over two pieces", {"TC 12", "3 son"}, "123", {"TC #", " son"}, 1},
      {"split over three pieces", {"a1", "2", "3b"}, "123", {"a#", "", "b"}, 1},
      {"piece holding only the tail", {"x12", "3"}, "123", {"x#", ""}, 1},
      {"no overlap between occurrences", {"1111"}, "11", {"##"}, 2},
      {"absent", {"abc"}, "123", {"abc"}, 0},
      {"empty needle never matches", {"abc", ""}, "", {"abc", ""}, 0},
      {"no pieces", {}, "1", {}, 0},
  };
  for (const auto &c : cases) {
    // The call edits the pieces in place, so it gets a copy of the constant table row.
    std::vector<QString> pieces = c.pieces;
    EXPECT_EQ(UDFTextReplacement::replaceAcrossPieces(pieces, c.needle, "#"), c.count) << c.name;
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
    // Both orders must give the same result, since orderedForOnePass, not the caller, has to put
    // "[Ad Soyad]" ahead of "[Ad".
    for (bool reversed : {false, true}) {
      UDFTextReplacement::Replacements entries = c.entries;
      if (reversed) {
        std::reverse(entries.begin(), entries.end());
      }
      int count = 0;
      EXPECT_EQ(UDFTextReplacement::replaceInOnePass(c.text, UDFTextReplacement::orderedForOnePass(entries), count),
                c.expected)
          << c.name;
      EXPECT_EQ(count, c.count) << c.name;
    }
  }
}

} // namespace
