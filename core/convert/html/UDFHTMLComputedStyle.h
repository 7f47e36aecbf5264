// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/html/UDFCSSDeclarations.h"
#include "core/convert/html/UDFCSSValues.h"
#include "core/model/UDFARGBColor.h"
#include "core/model/UDFAlignment.h"
#include "core/model/UDFTabStop.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

// The formatting of text as a run of the model holds it.
struct UDFHTMLCharacterFormat {
  std::optional<QString> family;
  double size = 12.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool subscript = false;
  bool superscript = false;
  std::optional<UDFARGBColor> foreground;
  // A highlight; white, which white paper does not show, is none.
  std::optional<UDFARGBColor> background;
  bool operator==(const UDFHTMLCharacterFormat &) const = default;
};

// One side of a table cell's border as CSS or the table states it.
struct UDFHTMLBorderSide {
  // The CSS border-style keyword; empty when the element states none.
  QString style;
  std::optional<double> width;
  std::optional<UDFARGBColor> colour;
  bool operator==(const UDFHTMLBorderSide &) const = default;
};

// What an element's markup and CSS say of its content, its inherited values taken from its
// parent's: the character format, the values of the paragraphs it holds, and the element's own
// values (spacing, tab stops, borders, widths) that its children do not take over.
struct UDFHTMLComputedStyle {
  UDFHTMLCharacterFormat characters;

  // Inherited, as CSS inherits them.
  std::optional<UDFAlignment> alignment;
  std::optional<double> firstLineIndent;
  std::optional<double> lineSpacing;
  bool preservesWhiteSpace = false;
  QString listStyleType;

  // The margins of the blocks it stands in, added up from the body or the table cell.
  double leftIndent = 0.0;
  double rightIndent = 0.0;

  // The element's own.
  // Padding moves the text of the element's own lines in as a margin does, but not that of the
  // blocks inside it, whose box it is.
  double paddingLeft = 0.0;
  double paddingRight = 0.0;
  std::optional<double> spaceAbove;
  std::optional<double> spaceBelow;
  // As Word's "tab-stops" states them, counted from the margin.
  std::optional<std::vector<UDFTabStop>> tabStops;
  bool hidden = false;
  bool pageBreakBefore = false;
  bool pageBreakAfter = false;
  // Word's list paragraph: "l0 level1 lfo1"; empty for none.
  QString wordList;
  // Word's list label, which a list paragraph's own label takes the place of.
  bool wordListLabel = false;
  // Word's tabs: a span standing for this many tab characters.
  int wordTabCount = 0;
  // A table's, row's or cell's background.
  std::optional<UDFARGBColor> fill;
  QString verticalAlign;
  std::optional<UDFCSSValues::Extent> width;
  std::optional<UDFCSSValues::Extent> height;
  // Top, right, bottom, left.
  std::array<UDFHTMLBorderSide, 4> borders{};

  // The style of an element of `tag` inside `parent` with `declarations` in the order they apply
  // (the tag's own look and its attributes' first). `block`: the element starts paragraphs of its
  // own; `tablePart`: a table, row or cell, whose background is a fill and not a highlight, and
  // which starts its content's indents afresh.
  static UDFHTMLComputedStyle of(const UDFHTMLComputedStyle &parent, std::span<const UDFCSSDeclaration> declarations, bool block,
                                 bool tablePart);

  // Whether the border sides state any line at all (a style, even "none").
  bool statesBorder() const;
};
