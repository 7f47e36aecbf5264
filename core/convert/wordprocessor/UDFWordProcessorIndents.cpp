// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/wordprocessor/UDFWordProcessorIndents.h"

#include "core/model/UDFListIndent.h"
#include "core/model/UDFParagraph.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace UDFWordProcessorIndents {
namespace {

// The court's three indents.
struct Indents {
  double left = 0.0;
  double firstLine = 0.0;
  double hanging = 0.0;
};

// A word processor's two indents as the court's, where nothing else says which they are.
Indents fromTwo(double left, double firstLine) {
  if (firstLine < 0.0 && left + firstLine >= 0.0) {
    return {left + firstLine, 0.0, -firstLine};
  }
  return {left, firstLine, 0.0};
}

// Whole twips, as both formats write a length, bounded as a word processor's lengths are.
long long twips(double points) {
  constexpr double largest = std::numeric_limits<qint32>::max();
  return std::isfinite(points) ? std::llround(std::clamp(points * 20.0, -largest, largest)) : 0;
}

// The two indents as the court's with a hanging indent of `hanging` twips.
Indents withHanging(double left, double firstLine, long long hanging) {
  return {double(twips(left) - hanging) / 20.0, double(twips(firstLine) + hanging) / 20.0, double(hanging) / 20.0};
}

bool sameToTheTwip(const Indents &a, const Indents &b) {
  return twips(a.left) == twips(b.left) && twips(a.firstLine) == twips(b.firstLine) && twips(a.hanging) == twips(b.hanging);
}

}

Stated of(const UDFParagraph &p) {
  const double list = UDFListIndent::of(p);
  // A hanging indent moves every line but the first in by that much: the first keeps its place.
  const double hanging = std::isfinite(p.hanging) && p.hanging > 0.0 ? p.hanging : 0.0;
  Stated stated{p.leftIndent + list + hanging, p.firstLineIndent - hanging, std::nullopt};
  // The two as a reader takes them, in whole twips, its list's indent taken off.
  const double left = UDFListIndent::fromMargin(p, double(twips(stated.left)) / 20.0);
  const double firstLine = double(twips(stated.firstLine)) / 20.0;
  const Indents own{p.leftIndent, p.firstLineIndent, hanging};
  // Stated where it gives the paragraph back and the two alone would not.
  if (!sameToTheTwip(fromTwo(left, firstLine), own) && sameToTheTwip(withHanging(left, firstLine, twips(hanging)), own)) {
    stated.hanging = hanging;
  }
  return stated;
}

void apply(UDFParagraph &p, double left, double firstLine, std::optional<double> hanging) {
  const bool own = hanging && std::isfinite(*hanging) && *hanging >= 0.0 && *hanging <= left && std::isfinite(firstLine);
  const Indents indents = own ? withHanging(left, firstLine, twips(*hanging)) : fromTwo(left, firstLine);
  p.leftIndent = indents.left;
  p.firstLineIndent = indents.firstLine;
  p.hanging = indents.hanging;
}

}
