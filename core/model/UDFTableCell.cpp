// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTableCell.h"

#include "core/model/UDFModelLimits.h"
#include "core/model/UDFUnicodeText.h"

// Builds a table cell with both spans held between 1 and the model's limit, gives its text and
// compares it by value. The other arguments are taken as given, and preserved attributes and
// elements start empty, to be set afterwards.
UDFTableCell UDFTableCell::make(qint64 colSpan, qint64 rowSpan, UDFCellVerticalAlign verticalAlign,
                                std::optional<UDFARGBColor> fillColor, QString border, UDFCellBorderStyle borderStyle,
                                double borderWidth, std::optional<UDFARGBColor> borderColor, qint64 borderSpec,
                                std::vector<UDFBlock> blocks) {
  return UDFTableCell{UDFModelLimits::clamped(colSpan, 1, UDFModelLimits::maxSpan),
                      UDFModelLimits::clamped(rowSpan, 1, UDFModelLimits::maxSpan),
                      verticalAlign,
                      fillColor,
                      std::move(border),
                      borderStyle,
                      borderWidth,
                      borderColor,
                      borderSpec,
                      std::move(blocks)};
}

QString UDFTableCell::plainText() const {
  QString text;
  // The separator depends on position, not on content, so an empty block still leaves its line:
  // "a", "" and "b" give "a\n\nb".
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) {
      text += QLatin1Char('\n');
    }
    text += blocks[i].plainText();
  }
  return text;
}

// Comparing blocks descends into nested content. The editor bridge relies on such comparisons to
// tell whether a header or footer came back unchanged, so a field left out here would let an edit
// to it pass unnoticed.
bool UDFTableCell::operator==(const UDFTableCell &other) const {
  return colSpan == other.colSpan && rowSpan == other.rowSpan && verticalAlign == other.verticalAlign &&
         fillColor == other.fillColor && UDFUnicodeText::equal(border, other.border) && borderStyle == other.borderStyle &&
         borderWidth == other.borderWidth && borderColor == other.borderColor && borderSpec == other.borderSpec &&
         blocks == other.blocks && preservedAttributes == other.preservedAttributes &&
         preservedElements == other.preservedElements;
}
