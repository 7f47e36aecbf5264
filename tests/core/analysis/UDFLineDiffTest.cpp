// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFLineDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using UDFLineDiff::Op;
using Seq = std::vector<int>;

// The comparison exactly as first designed: the whole (m+1)x(n+1) table and one walk from the
// front, with no trimming. The engine must produce the same script.
std::vector<Op> referenceWalk(const Seq &left, const Seq &right) {
  const std::size_t m = left.size();
  const std::size_t n = right.size();
  std::vector<std::vector<int>> t(m + 1, std::vector<int>(n + 1, 0));
  for (std::size_t i = m; i-- > 0;) {
    for (std::size_t j = n; j-- > 0;) {
      t[i][j] = left[i] == right[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
    }
  }
  std::vector<Op> ops;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < m || j < n) {
    if (i < m && j < n && left[i] == right[j]) {
      ops.push_back(Op::unchanged);
      ++i;
      ++j;
    } else if (j < n && (i == m || t[i][j + 1] >= t[i + 1][j])) {
      ops.push_back(Op::added);
      ++j;
    } else {
      ops.push_back(Op::removed);
      ++i;
    }
  }
  return ops;
}

// Replays a script: kept and removed lines must give the left side, kept and added the right,
// and kept lines must really be equal.
void expectValidScript(const Seq &left, const Seq &right, const std::vector<Op> &ops) {
  Seq rebuiltLeft;
  Seq rebuiltRight;
  for (const Op op : ops) {
    if (op == Op::unchanged) {
      ASSERT_LT(rebuiltLeft.size(), left.size());
      ASSERT_LT(rebuiltRight.size(), right.size());
      ASSERT_EQ(left[rebuiltLeft.size()], right[rebuiltRight.size()]);
    }
    if (op != Op::added) {
      ASSERT_LT(rebuiltLeft.size(), left.size());
      rebuiltLeft.push_back(left[rebuiltLeft.size()]);
    }
    if (op != Op::removed) {
      ASSERT_LT(rebuiltRight.size(), right.size());
      rebuiltRight.push_back(right[rebuiltRight.size()]);
    }
  }
  EXPECT_EQ(rebuiltLeft, left);
  EXPECT_EQ(rebuiltRight, right);
}

long countOf(const std::vector<Op> &ops, Op op) { return std::count(ops.begin(), ops.end(), op); }

Seq randomLines(std::mt19937 &rng, int maxLength, int alphabet) {
  Seq lines(std::uniform_int_distribution<int>(0, maxLength)(rng));
  for (int &line : lines) {
    line = std::uniform_int_distribution<int>(0, alphabet - 1)(rng);
  }
  return lines;
}

TEST(LineDiff_table, sameScriptAsTheUntrimmedTableWalk) {
  // Small alphabets give many repeated lines, so common prefixes and suffixes, ties and lines
  // of the common suffix that also occur earlier are all frequent.
  const struct {
    const char *name;
    Seq left;
    Seq right;
  } cases[] = {
      {"suffix line also earlier on the right", {1}, {1, 1}},
      {"suffix line also earlier on the left", {1, 1}, {1}},
      {"suffix pairs differently", {2, 1}, {1, 2, 1}},
      {"prefix and suffix meet", {1, 2, 1}, {1, 2, 2, 1}},
      {"no common line", {1, 2}, {3, 4}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFLineDiff::diff(c.left, c.right), referenceWalk(c.left, c.right)) << c.name;
  }
  std::mt19937 rng(20260101);
  for (int round = 0; round < 3000; ++round) {
    const int alphabet = 1 + round % 4;
    const Seq left = randomLines(rng, 14, alphabet);
    const Seq right = randomLines(rng, 14, alphabet);
    ASSERT_EQ(UDFLineDiff::diff(left, right), referenceWalk(left, right)) << "round " << round;
  }
}

TEST(LineDiff_linearSpace, equallyLongAndValidOnRandomInputsUnderTheBound) {
  std::mt19937 rng(7);
  for (int round = 0; round < 600; ++round) {
    const int alphabet = 2 + round % 6;
    const Seq left = randomLines(rng, 150, alphabet);
    const Seq right = randomLines(rng, 150, alphabet);
    const std::vector<Op> table = UDFLineDiff::diff(left, right);
    for (const auto &linear : {UDFLineDiff::diffInLinearSpace(left, right), UDFLineDiff::diff(left, right, 0)}) {
      expectValidScript(left, right, linear);
      ASSERT_EQ(countOf(linear, Op::unchanged), countOf(table, Op::unchanged)) << "round " << round;
      // Same convention as the table: in every gap the added lines come first.
      for (std::size_t k = 1; k < linear.size(); ++k) {
        ASSERT_FALSE(linear[k - 1] == Op::removed && linear[k] == Op::added) << "round " << round;
      }
    }
  }
}

TEST(LineDiff_linearSpace, equallyLongOnLongTextsWithScatteredEdits) {
  // Long inputs that mostly agree, as edited documents do: the middle snake is then found
  // after many long snakes on both sides, far from the small random cases above.
  std::mt19937 rng(14);
  for (int round = 0; round < 12; ++round) {
    Seq left(1500);
    for (int &line : left) {
      line = std::uniform_int_distribution<int>(0, round % 2 == 0 ? 40 : 100000)(rng);
    }
    Seq right;
    for (const int line : left) {
      switch (std::uniform_int_distribution<int>(0, 30)(rng)) {
      case 0: // deleted
        break;
      case 1: // inserted before
        right.insert(right.end(), {-1 - round, line});
        break;
      case 2: // changed
        right.push_back(line + 1);
        break;
      default:
        right.push_back(line);
      }
    }
    const std::vector<Op> linear = UDFLineDiff::diffInLinearSpace(left, right);
    expectValidScript(left, right, linear);
    ASSERT_EQ(countOf(linear, Op::unchanged), countOf(UDFLineDiff::diff(left, right), Op::unchanged)) << "round " << round;
  }
}

TEST(LineDiff_linearSpace, usedAboveTheBoundWithAKnownLongestSubsequence) {
  // 8,000 x 8,000 lines: more cells than the table bound. The shared lines 0..3999 are kept in
  // order; every other line is unique to its side, so exactly the 4,000 shared lines match.
  Seq left;
  Seq right;
  for (int k = 0; k < 4000; ++k) {
    left.insert(left.end(), {k, 100000 + k});
    right.insert(right.end(), {200000 + k, k});
  }
  ASSERT_GT(static_cast<std::int64_t>(left.size() + 1) * static_cast<std::int64_t>(right.size() + 1),
            UDFLineDiff::kTableCellLimit);
  const std::vector<Op> ops = UDFLineDiff::diff(left, right);
  expectValidScript(left, right, ops);
  EXPECT_EQ(countOf(ops, Op::unchanged), 4000);
  EXPECT_EQ(countOf(ops, Op::added), 4000);
  EXPECT_EQ(countOf(ops, Op::removed), 4000);
}

TEST(LineDiff_trim, longIdenticalDocumentsWithOneChangeNeedNoLargeTable) {
  // 60,000 lines on each side differing in one line: the table over the whole would hold 3.6
  // billion cells; after trimming the common prefix and suffix it holds four.
  Seq left(60000);
  for (int k = 0; k < 60000; ++k) {
    left[k] = k;
  }
  Seq right = left;
  right[30000] = -1;
  const std::vector<Op> ops = UDFLineDiff::diff(left, right);
  ASSERT_EQ(ops.size(), 60001U);
  EXPECT_EQ(ops[30000], Op::added);
  EXPECT_EQ(ops[30001], Op::removed);
  EXPECT_EQ(countOf(ops, Op::unchanged), 59999);
}

} // namespace
