// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/IndentShapes.h"

#include "tests/support/TableBuilders.h"

namespace IndentShapes {

// Holds a table of indent shapes and turns each into a paragraph, a block and the places its lines
// should start. The table is built on the first call and kept, so references to its shapes stay
// valid.
const std::vector<Shape> &all() {
  static const std::vector<Shape> shapes = {
      {"a label column before a hanging indent", QStringLiteral("DAVACIA"), QStringLiteral("sonA"), 0.0, 0.0, 188.0, 183.0,
       false},
      {"a first line set in besides", QStringLiteral("DAVACIB"), QStringLiteral("sonB"), 10.0, 20.0, 188.0, 183.0, false},
      {"a first line as far in as the others", QStringLiteral("KONUC"), QStringLiteral("sonC"), 0.0, 36.0, 36.0, 100.0, false},
      {"a first line out without a hanging indent", QStringLiteral("KONUD"), QStringLiteral("sonD"), 36.0, -18.0, 0.0, 72.0,
       false},
      {"a cell's first line and hanging indent", QStringLiteral("HÜCREE"), QStringLiteral("sonE"), 0.0, 18.0, 36.0, 90.0, true},
  };
  return shapes;
}

// Label and value are separate runs around a tab node, with only the label bold; `last` closes the
// long value, so it can be looked for on a wrapped line.
UDFParagraph paragraphOf(const Shape &shape) {
  UDFParagraph p;
  p.leftIndent = shape.leftIndent;
  p.firstLineIndent = shape.firstLineIndent;
  p.hanging = shape.hanging;
  p.tabSet = {{shape.stop, 0, 0}};
  UDFTextRun label;
  label.text = shape.first;
  label.bold = true;
  UDFTextRun value;
  value.text = QStringLiteral(": Çankaya Mahallesi Atatürk Bulvarı No 123 Daire 4 Çankaya Ankara adresinde oturan, dava "
                              "dilekçesinde adı geçen ve vekâletnamesi dosyada bulunan kişi ") +
               shape.last;
  p.inlines = {UDFInlineNode::text(label), UDFInlineNode::tab(), UDFInlineNode::text(value)};
  return p;
}

std::vector<UDFBlock> blocks() {
  std::vector<UDFBlock> out;
  for (const Shape &shape : all()) {
    UDFBlock block = UDFBlock::paragraph(paragraphOf(shape));
    out.push_back(shape.inCell ? UDFBlock::table(TableBuilders::tableOf({{TableBuilders::cellOf({block})}})) : block);
  }
  return out;
}

// Leaves the left indent out, as places are measured from it: the DAVACIB shape, with left indent
// 10, gives 20, 188 and 183.
Places placesOf(const Shape &shape) { return {shape.firstLineIndent, shape.hanging, shape.stop}; }

}
