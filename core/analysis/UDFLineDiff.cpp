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
  LengthTable(Seq left, Seq right) : m_columns(right.size() + 1), m_cells((left.size() + 1) * (right.size() + 1), 0) {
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

// Where a shortest edit script of left against right crosses its middle: the end of the
// forward half's last snake (Myers' middle snake, both halves searched at once in linear
// space). The inputs share no first and no last line, so the point lies strictly inside.
std::pair<std::size_t, std::size_t> middleSnake(Seq left, Seq right, std::vector<std::ptrdiff_t> &forward,
                                                std::vector<std::ptrdiff_t> &backward) {
  const auto n = static_cast<std::ptrdiff_t>(left.size());
  const auto m = static_cast<std::ptrdiff_t>(right.size());
  const std::ptrdiff_t maxD = (n + m + 1) / 2;
  const std::ptrdiff_t offset = maxD + 1;
  forward.assign(std::size_t(2 * offset + 1), -1);
  backward.assign(std::size_t(2 * offset + 1), -1);
  forward[std::size_t(offset + 1)] = 0;
  backward[std::size_t(offset + 1)] = 0;
  const std::ptrdiff_t delta = n - m;
  const bool oddDelta = (delta & 1) != 0;
  // Diagonals that ran off the bottom or the right edge are not searched again.
  std::ptrdiff_t forwardStart = 0, forwardEnd = 0, backwardStart = 0, backwardEnd = 0;
  const auto at = [offset](std::vector<std::ptrdiff_t> &v, std::ptrdiff_t k) -> std::ptrdiff_t & {
    return v[std::size_t(offset + k)];
  };
  for (std::ptrdiff_t d = 0; d <= maxD; ++d) {
    for (std::ptrdiff_t k = -d + forwardStart; k <= d - forwardEnd; k += 2) {
      std::ptrdiff_t x = (k == -d || (k != d && at(forward, k - 1) < at(forward, k + 1))) ? at(forward, k + 1)
                                                                                          : at(forward, k - 1) + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && left[std::size_t(x)] == right[std::size_t(y)]) {
        ++x;
        ++y;
      }
      at(forward, k) = x;
      if (x > n) {
        forwardEnd += 2;
      } else if (y > m) {
        forwardStart += 2;
      } else if (oddDelta) {
        const std::ptrdiff_t reverseK = delta - k;
        if (reverseK >= -offset && reverseK <= offset && at(backward, reverseK) != -1 && x >= n - at(backward, reverseK)) {
          return {std::size_t(x), std::size_t(y)};
        }
      }
    }
    for (std::ptrdiff_t k = -d + backwardStart; k <= d - backwardEnd; k += 2) {
      std::ptrdiff_t x = (k == -d || (k != d && at(backward, k - 1) < at(backward, k + 1))) ? at(backward, k + 1)
                                                                                            : at(backward, k - 1) + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && left[std::size_t(n - x - 1)] == right[std::size_t(m - y - 1)]) {
        ++x;
        ++y;
      }
      at(backward, k) = x;
      if (x > n) {
        backwardEnd += 2;
      } else if (y > m) {
        backwardStart += 2;
      } else if (!oddDelta) {
        const std::ptrdiff_t forwardK = delta - k;
        if (forwardK >= -offset && forwardK <= offset && at(forward, forwardK) != -1) {
          const std::ptrdiff_t forwardX = at(forward, forwardK);
          if (forwardX >= n - x) {
            return {std::size_t(forwardX), std::size_t(forwardX - forwardK)};
          }
        }
      }
    }
  }
  return {left.size(), 0}; // not reached: the two searches always meet
}

// A shortest edit script, so a longest common subsequence: common ends are kept, the rest is
// split at the middle snake and each side solved alone. The recursion halves the number of
// edits at every level; its depth is logarithmic.
void myers(Seq left, Seq right, std::vector<Op> &ops, std::vector<std::ptrdiff_t> &forward,
           std::vector<std::ptrdiff_t> &backward) {
  std::size_t prefix = 0;
  while (prefix < left.size() && prefix < right.size() && left[prefix] == right[prefix]) {
    ++prefix;
  }
  ops.insert(ops.end(), prefix, Op::unchanged);
  left = left.subspan(prefix);
  right = right.subspan(prefix);
  std::size_t suffix = 0;
  while (suffix < left.size() && suffix < right.size() && left[left.size() - 1 - suffix] == right[right.size() - 1 - suffix]) {
    ++suffix;
  }
  left = left.first(left.size() - suffix);
  right = right.first(right.size() - suffix);
  if (left.empty() || right.empty()) {
    ops.insert(ops.end(), right.size(), Op::added);
    ops.insert(ops.end(), left.size(), Op::removed);
  } else {
    const auto [x, y] = middleSnake(left, right, forward, backward);
    myers(left.first(x), right.first(y), ops, forward, backward);
    myers(left.subspan(x), right.subspan(y), ops, forward, backward);
  }
  ops.insert(ops.end(), suffix, Op::unchanged);
}

void linearSpace(Seq left, Seq right, std::vector<Op> &ops) {
  std::vector<std::ptrdiff_t> forward;
  std::vector<std::ptrdiff_t> backward;
  myers(left, right, ops, forward, backward);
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
  linearSpace(left, right, ops);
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

  const auto cells = static_cast<std::int64_t>(leftMiddle.size() + 1) * static_cast<std::int64_t>(rightMiddle.size() + 1);
  if (cells > tableCellLimit) {
    linearSpace(leftMiddle, rightMiddle, ops);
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
