// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The edit script between two sequences of line keys (equal keys are equal lines), built on
// a longest common subsequence. Walking both sequences from the front: equal heads are kept;
// otherwise the right line is taken (added) whenever skipping it still allows a longest
// common subsequence, else the left line is dropped (removed). So a line changed in place
// comes out as the new line followed by the old one.
namespace UDFLineDiff {

enum class Op : std::uint8_t { unchanged, added, removed };

// Above this many cells of the length table the table would cost hundreds of megabytes; the
// script is then built in linear space instead.
inline constexpr std::int64_t kTableCellLimit = 50'000'000;

// Trims the common prefix and suffix, then uses the length table when the rest needs at most
// `tableCellLimit` cells, else the linear-space method. With the table the script is exactly
// the walk described above; the linear-space script is an equally long common subsequence
// whose ties may pair lines differently, with added lines before removed ones in every gap.
std::vector<Op> diff(std::span<const int> left, std::span<const int> right, std::int64_t tableCellLimit = kTableCellLimit);

// The linear-space method alone (Myers' shortest edit script, divided at the middle snake),
// for comparison.
std::vector<Op> diffInLinearSpace(std::span<const int> left, std::span<const int> right);

} // namespace UDFLineDiff
