// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QtGlobal>

#include <cmath>

// Bounds on the counts that decide how much output a document produces. Every reader that
// builds the model from outside data (content.xml, the editor snapshot, DOCX) applies them,
// so that a crafted file cannot make a writer emit millions of columns or nest tables until
// the stack runs out.
namespace UDFModelLimits {

// Tables inside table cells, counted from the outermost table (which is depth 1).
inline constexpr int maxTableNestingDepth = 64;

// Grid columns of one table, and the columns or rows that one cell may span.
inline constexpr qint64 maxColumns = 1000;
inline constexpr qint64 maxSpan = maxColumns;

// Nesting levels of a list item.
inline constexpr qint64 minListLevel = 0;
inline constexpr qint64 maxListLevel = 99;

// A real turned into a whole number within [lowest, highest], rounded toward zero.
// NaN gives `fallback`; infinities and values out of range give the nearer bound.
// (A plain static_cast of such values is undefined behaviour.)
constexpr qint64 clampedWhole(double value, qint64 lowest, qint64 highest, qint64 fallback) {
  if (value != value) {
    return fallback;
  }
  if (value <= static_cast<double>(lowest)) {
    return lowest;
  }
  if (value >= static_cast<double>(highest)) {
    return highest;
  }
  return static_cast<qint64>(value);
}

// A whole number held within [lowest, highest].
constexpr qint64 clamped(qint64 value, qint64 lowest, qint64 highest) {
  return value < lowest ? lowest : (value > highest ? highest : value);
}

constexpr qint64 clampedListLevel(qint64 level) { return clamped(level, minListLevel, maxListLevel); }

}
