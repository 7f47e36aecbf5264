// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFLineDiff.h"

#include <algorithm>

namespace UDFLineDiff {

namespace {

using Seq = std::span<const int>;

// Suffix lengths: cell (i, j) holds the length of a longest common subsequence of left[i..]
// and right[j..]. 32-bit cells: the lengths never exceed the shorter line count.
class LengthTable {
public:
  LengthTable(Seq left, Seq right)
      : m_columns(right.size() + 1), m_cells((left.size() + 1) * (right.size() + 1), 0) {
    for (std::size_t i = left.size(); i-- > 0;) {
      for (std::size_t j = right.size(); j-- > 0;) {
        at(i, j) = left[i] == right[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
      }
    }
  }
  std::int32_t operator()(std::size_t i, std::size_t j) const { return m_cells[i * m_columns + j]; }

private:
  std::int32_t &at(std::size_t i, std::size_t j) { return m_cells[i * m_columns + j]; }
  std::size_t m_columns;
  std::vector<std::int32_t> m_cells;
};

// Walks the table from the front while both sides still have lines; returns where it stopped.
std::pair<std::size_t, std::size_t> walkTable(Seq left, Seq right, std::vector<Op> &ops) {
  const LengthTable table(left, right);
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < left.size() && j < right.size()) {
    if (left[i] == right[j]) {
      ops.push_back(Op::unchanged);
      ++i;
      ++j;
    } else if (table(i, j + 1) >= table(i + 1, j)) {
      ops.push_back(Op::added);
      ++j;
    } else {
      ops.push_back(Op::removed);
      ++i;
    }
  }
  return {i, j};
}

// The whole walk over a (small) rectangle, to its end.
void walkTableToEnd(Seq left, Seq right, std::vector<Op> &ops) {
  const auto [i, j] = walkTable(left, right, ops);
  ops.insert(ops.end(), right.size() - j, Op::added);
  ops.insert(ops.end(), left.size() - i, Op::removed);
}

// Forward lengths of left against every prefix of right: row[j] = LCS(left, right[..j)).
std::vector<std::int32_t> forwardRow(Seq left, Seq right) {
  std::vector<std::int32_t> row(right.size() + 1, 0);
  for (const int line : left) {
    std::int32_t diagonal = 0; // previous row's value at j - 1
    for (std::size_t j = 1; j <= right.size(); ++j) {
      const std::int32_t above = row[j];
      row[j] = line == right[j - 1] ? diagonal + 1 : std::max(above, row[j - 1]);
      diagonal = above;
    }
  }
  return row;
}

// Backward lengths: row[j] = LCS(left, right[j..)).
std::vector<std::int32_t> backwardRow(Seq left, Seq right) {
  const std::size_t n = right.size();
  std::vector<std::int32_t> row(n + 1, 0);
  for (std::size_t i = left.size(); i-- > 0;) {
    std::int32_t diagonal = 0; // previous row's value at j + 1
    for (std::size_t j = n; j-- > 0;) {
      const std::int32_t below = row[j];
      row[j] = left[i] == right[j] ? diagonal + 1 : std::max(below, row[j + 1]);
      diagonal = below;
    }
  }
  return row;
}

constexpr std::size_t kLeafCells = 4096;

void hirschberg(Seq left, Seq right, std::vector<Op> &ops) {
  if (left.size() <= 1 || right.empty() || (left.size() + 1) * (right.size() + 1) <= kLeafCells) {
    walkTableToEnd(left, right, ops);
    return;
  }
  const std::size_t mid = left.size() / 2;
  const std::vector<std::int32_t> front = forwardRow(left.first(mid), right);
  const std::vector<std::int32_t> back = backwardRow(left.subspan(mid), right);
  std::size_t split = 0;
  for (std::size_t j = 1; j <= right.size(); ++j) {
    if (front[j] + back[j] >= front[split] + back[split]) {
      split = j;
    }
  }
  hirschberg(left.first(mid), right.first(split), ops);
  hirschberg(left.subspan(mid), right.subspan(split), ops);
}

// Puts the added lines of every gap between kept lines before its removed lines.
void addedBeforeRemoved(std::vector<Op> &ops) {
  auto gapStart = ops.begin();
  while (gapStart != ops.end()) {
    gapStart = std::find_if(gapStart, ops.end(), [](Op op) { return op != Op::unchanged; });
    const auto gapEnd = std::find(gapStart, ops.end(), Op::unchanged);
    std::stable_partition(gapStart, gapEnd, [](Op op) { return op == Op::added; });
    gapStart = gapEnd;
  }
}

// The walk stopped with one side's middle used up while the common suffix remains on both
// sides. The rest of the walk can no longer skip a line of the shorter side (its lines all
// belong to the suffix, which is matched in full), so it keeps equal heads and otherwise
// drops lines of the longer side: removed ones when the left is longer, added ones when the
// right is.
void finishAgainstSuffix(Seq longer, Seq suffix, Op skip, std::vector<Op> &ops) {
  std::size_t s = 0;
  for (const int line : longer) {
    if (s < suffix.size() && line == suffix[s]) {
      ops.push_back(Op::unchanged);
      ++s;
    } else {
      ops.push_back(skip);
    }
  }
}

} // namespace

std::vector<Op> diffInLinearSpace(Seq left, Seq right) {
  std::vector<Op> ops;
  ops.reserve(left.size() + right.size());
  hirschberg(left, right, ops);
  addedBeforeRemoved(ops);
  return ops;
}

std::vector<Op> diff(Seq left, Seq right, std::int64_t tableCellLimit) {
  std::vector<Op> ops;
  ops.reserve(left.size() + right.size());
  std::size_t prefix = 0;
  while (prefix < left.size() && prefix < right.size() && left[prefix] == right[prefix]) {
    ++prefix;
  }
  ops.insert(ops.end(), prefix, Op::unchanged);
  std::size_t suffix = 0;
  while (suffix < left.size() - prefix && suffix < right.size() - prefix &&
         left[left.size() - 1 - suffix] == right[right.size() - 1 - suffix]) {
    ++suffix;
  }
  const Seq leftMiddle = left.subspan(prefix, left.size() - prefix - suffix);
  const Seq rightMiddle = right.subspan(prefix, right.size() - prefix - suffix);
  const Seq common = left.subspan(left.size() - suffix);

  const auto cells = static_cast<std::int64_t>(leftMiddle.size() + 1) *
                     static_cast<std::int64_t>(rightMiddle.size() + 1);
  if (cells > tableCellLimit) {
    hirschberg(leftMiddle, rightMiddle, ops);
    addedBeforeRemoved(ops);
    ops.insert(ops.end(), suffix, Op::unchanged);
    return ops;
  }
  // Inside the middle every suffix length is the middle's own plus the common suffix, so the
  // walk takes the same steps as over the whole table until one middle is used up.
  const auto [i, j] = walkTable(leftMiddle, rightMiddle, ops);
  if (i == leftMiddle.size() && j == rightMiddle.size()) {
    ops.insert(ops.end(), suffix, Op::unchanged);
  } else if (j == rightMiddle.size()) {
    finishAgainstSuffix(left.subspan(prefix + i), common, Op::removed, ops);
  } else {
    finishAgainstSuffix(right.subspan(prefix + j), common, Op::added, ops);
  }
  return ops;
}

} // namespace UDFLineDiff
