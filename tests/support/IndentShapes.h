// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"

#include <QString>

#include <vector>

// Paragraphs in the shapes court files give their indents, each a label, a tab to a left stop and a
// value long enough to wrap: a label column before a hanging indent, a first line set in besides,
// a first line as far in as the others, a first line out from the others without a hanging
// indent, and a table cell's paragraph with a first line and a hanging indent. Our DOCX and RTF
// must give a word processor, and our readers back, each as it is.
namespace IndentShapes {

struct Shape {
  const char *what;
  // The paragraph's first and last words, found in it alone.
  QString first;
  QString last;
  double leftIndent;
  double firstLineIndent;
  double hanging;
  // A left stop, from the left indent.
  double stop;
  bool inCell;
};

const std::vector<Shape> &all();

// The shape as a paragraph: its label, a tab and its value.
UDFParagraph paragraphOf(const Shape &shape);

// Every shape in order, each a paragraph, a cell's in a one-cell table.
std::vector<UDFBlock> blocks();

// Where a shape's lines start and the value after its tab stands, from where the paragraph's left
// indent is: its first line, its other lines, and the value.
struct Places {
  double firstLine;
  double otherLines;
  double value;
};
Places placesOf(const Shape &shape);

}
