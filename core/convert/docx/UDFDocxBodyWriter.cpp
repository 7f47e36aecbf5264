// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxBodyWriter.h"

#include "base/UDFNumberFormat.h"
#include "core/convert/docx/UDFDocxTabStops.h"
#include "core/convert/docx/UDFDocxUnits.h"
#include "core/convert/docx/UDFDocxXML.h"
#include "core/convert/wordprocessor/UDFWordProcessorIndents.h"
#include "core/model/UDFImageShownSize.h"
#include "core/model/UDFListIndent.h"
#include "core/model/UDFModelLimits.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

using UDFDocxUnits::text;
using UDFDocxXML::escaped;

namespace {

// Images whose data states no size either are shown at 180 by 120 points.
constexpr QSizeF unknownImageSize(180.0, 120.0);

// The deepest level of a word processor's list.
constexpr qint64 deepestListLevel = 8;

QString hexColour(const UDFARGBColor &colour) {
  return UDFNumberFormat::hexByte(colour.red) + UDFNumberFormat::hexByte(colour.green) + UDFNumberFormat::hexByte(colour.blue);
}

bool isOpaqueWhite(const UDFARGBColor &colour) { return colour == UDFARGBColor::white(); }

QString alignmentValue(UDFAlignment alignment) {
  switch (alignment) {
  case UDFAlignment::left:
    return QStringLiteral("left");
  case UDFAlignment::center:
    return QStringLiteral("center");
  case UDFAlignment::right:
    return QStringLiteral("right");
  case UDFAlignment::justify:
    break;
  }
  return QStringLiteral("both");
}

QString verticalAlignValue(UDFCellVerticalAlign align) {
  switch (align) {
  case UDFCellVerticalAlign::vcenter:
    return QStringLiteral("center");
  case UDFCellVerticalAlign::bottom:
    return QStringLiteral("bottom");
  case UDFCellVerticalAlign::top:
    break;
  }
  return QStringLiteral("top");
}

// The indentation element, or nothing when every indent is zero. Negative left and right
// indents are not written. The paragraph's own hanging indent, where the two do not say it, goes
// beside them for our reader.
QString indentation(const UDFWordProcessorIndents::Stated &stated, double rightIndent) {
  const qint64 left = UDFDocxUnits::twips(stated.left);
  const qint64 right = UDFDocxUnits::twips(rightIndent);
  const qint64 first = UDFDocxUnits::twips(stated.firstLine);
  if (left <= 0 && right <= 0 && first == 0 && !stated.hanging) {
    return {};
  }
  QString out = QStringLiteral("<w:ind");
  if (left > 0) {
    out += QLatin1String(" w:left=\"") + text(left) + QLatin1Char('"');
  }
  if (right > 0) {
    out += QLatin1String(" w:right=\"") + text(right) + QLatin1Char('"');
  }
  if (first > 0) {
    out += QLatin1String(" w:firstLine=\"") + text(first) + QLatin1Char('"');
  } else if (first < 0) {
    out += QLatin1String(" w:hanging=\"") + text(-first) + QLatin1Char('"');
  }
  if (stated.hanging) {
    out += QLatin1Char(' ') + QLatin1String(UDFDocxXML::ownHangingAttribute) + QLatin1String("=\"") +
           text(UDFDocxUnits::twips(*stated.hanging)) + QLatin1Char('"');
  }
  return out + QLatin1String("/>");
}

QString drawingRun(const UDFDocxImageRegistry::Registered &registered, const UDFInlineImage &image, double textWidth) {
  const QSizeF shown = UDFImageShownSize::of(image, registered.pixels, textWidth, unknownImageSize);
  const QString cx = text(UDFDocxUnits::emu(shown.width()));
  const QString cy = text(UDFDocxUnits::emu(shown.height()));
  return QLatin1String("<w:r><w:drawing><wp:inline><wp:extent cx=\"") + cx + QLatin1String("\" cy=\"") + cy +
         QLatin1String("\"/><wp:docPr id=\"") + text(registered.number) +
         QLatin1String("\" name=\"Image\"/><a:graphic><a:graphicData uri=\"") + QLatin1String(UDFDocxXML::pictureNamespace) +
         QLatin1String("\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"img\"/><pic:cNvPicPr/></pic:nvPicPr>"
                       "<pic:blipFill><a:blip r:embed=\"") +
         escaped(registered.relationshipId) +
         QLatin1String("\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
                       "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"") +
         cx + QLatin1String("\" cy=\"") + cy +
         QLatin1String("\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
                       "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>");
}

// What a cell's padding takes from its width on either side, as the print form pads it.
constexpr double cellPadding = 5.4;

// The grid's column widths in points. Column spans are weights: like the print form, the
// grid fills `available`, whatever the spans add up to. Without usable spans the columns
// share it equally.
std::vector<double> gridWidths(const UDFTable &table, double available) {
  double sum = 0.0;
  for (const double span : table.columnSpans) {
    sum += std::isfinite(span) && span > 0.0 ? span : 0.0;
  }
  std::vector<double> widths;
  if (sum > 0.0 && std::isfinite(sum)) {
    for (const double span : table.columnSpans) {
      widths.push_back(std::isfinite(span) && span > 0.0 ? span / sum * available : 0.0);
    }
    return widths;
  }
  const qint64 count = UDFModelLimits::clamped(table.columnCount, 1, UDFModelLimits::maxColumns);
  return std::vector<double>(std::size_t(count), available / double(count));
}

// The width of the grid columns from `first`, `count` of them.
double spannedWidth(const std::vector<double> &widths, qint64 first, qint64 count) {
  double width = 0.0;
  for (qint64 i = first; i < first + count && i < qint64(widths.size()); ++i) {
    width += widths[std::size_t(i)];
  }
  return width;
}

// What an empty cell holds: the paragraph a new document starts with.
UDFParagraph emptyCellParagraph() {
  UDFParagraph p;
  p.lineSpacing = 1.15;
  p.spaceBelow = 4.0;
  return p;
}

// A field is written as the text it shows: its value, or "{name}" while it has none.
UDFTextRun runOfField(const UDFInlineNode &node) { return node.asField()->runOf(node.plainText()); }

bool hasCells(const UDFTableRow &row) { return !row.cells.empty(); }

// The place a cell spanning several rows keeps in the rows below it.
struct RowSpan {
  qint64 rowsLeft = 0;
  qint64 columns = 1;
};

// The cell that stands in a row below for a cell spanning rows: it continues the merge.
QString continuationCell(const RowSpan &span) {
  QString out = QStringLiteral("<w:tc><w:tcPr>");
  if (span.columns >= 2) {
    out += QLatin1String("<w:gridSpan w:val=\"") + text(span.columns) + QLatin1String("\"/>");
  }
  return out + QLatin1String("<w:vMerge/></w:tcPr><w:p/></w:tc>");
}

// Continuation cells for every spanning cell above that covers grid column `column`,
// moving `column` past them.
QString continuationsAt(std::map<qint64, RowSpan> &spans, qint64 &column) {
  QString out;
  for (auto at = spans.find(column); at != spans.end() && at->second.rowsLeft > 0; at = spans.find(column)) {
    out += continuationCell(at->second);
    column += at->second.columns;
    if (--at->second.rowsLeft == 0) {
      spans.erase(at);
    }
  }
  return out;
}

}

UDFDocxBodyWriter::UDFDocxBodyWriter(UDFStyleDefinition defaultStyle, UDFPageFormat pageFormat, UDFDocxImageRegistry &images,
                                     const UDFDocxListNumbering &lists)
    : m_defaultStyle(std::move(defaultStyle)), m_pageFormat(std::move(pageFormat)), m_images(images), m_lists(lists),
      m_availableWidth(m_pageFormat.contentWidthPt()) {}

QString UDFDocxBodyWriter::renderBlocks(const std::vector<UDFBlock> &blocks) {
  QString out;
  writeBlocks(blocks, [&out](const QString &xml) { out += xml; });
  return out;
}

void UDFDocxBodyWriter::writeBlocks(const std::vector<UDFBlock> &blocks, const std::function<void(const QString &)> &out) {
  for (const UDFBlock &block : blocks) {
    if (block.isPageBreak()) {
      out(QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>\n"));
    } else if (const UDFTable *table = block.asTable()) {
      out(renderTable(*table));
    } else if (const UDFParagraph *p = block.asParagraph()) {
      out(renderParagraph(*p));
    }
  }
}

QString UDFDocxBodyWriter::renderParagraph(const UDFParagraph &p) {
  const double listIndent = UDFListIndent::of(p);
  // Schema order of w:pPr: numPr, tabs, spacing, ind, jc, rPr.
  QString out = QStringLiteral("<w:p><w:pPr>");
  if (const int list = m_lists.numberingId(p)) {
    out += QLatin1String("<w:numPr><w:ilvl w:val=\"") + text(std::clamp<qint64>(p.listLevel, 0, deepestListLevel)) +
           QLatin1String("\"/><w:numId w:val=\"") + text(list) + QLatin1String("\"/></w:numPr>");
  }
  const double lineWidth = m_availableWidth - p.leftIndent - listIndent - p.rightIndent;
  out += UDFDocxTabStops::element(p, p.leftIndent + listIndent, lineWidth) + QLatin1String("<w:spacing w:before=\"");
  out += text(UDFDocxUnits::unsignedTwips(p.spaceAbove)) + QLatin1String("\" w:after=\"") +
         text(UDFDocxUnits::unsignedTwips(p.spaceBelow)) + QLatin1String("\" w:line=\"") +
         text(UDFDocxUnits::lineTwoForties(p.lineSpacing)) + QLatin1String("\" w:lineRule=\"auto\"/>");
  out += indentation(UDFWordProcessorIndents::of(p), p.rightIndent);
  out += QLatin1String("<w:jc w:val=\"") + alignmentValue(p.alignment) + QLatin1String("\"/>");
  // The paragraph mark takes the closing run's font: word processors size an empty paragraph,
  // and the last line of any, by it, as the court's editor does.
  // A field over the paragraph's line feed closes it likewise, and shows its value without that
  // line feed, which the paragraph's end stands for: as a break it would add a line the page has not.
  const UDFField *fieldOverLineFeed = p.fieldOverLineFeed();
  if (const UDFTextRun *closing = p.closingRun()) {
    out += runProperties(*closing, p);
  } else if (fieldOverLineFeed != nullptr) {
    out += runProperties(fieldOverLineFeed->runOf({}), p);
  }
  out += QLatin1String("</w:pPr>");
  const std::size_t shown = p.inlines.size() - (fieldOverLineFeed != nullptr ? 1 : 0);
  for (std::size_t i = 0; i < shown; ++i) {
    out += renderInline(p.inlines[i], p);
  }
  if (fieldOverLineFeed != nullptr && fieldOverLineFeed->value.size() > 1) {
    out += renderRun(fieldOverLineFeed->runOf(fieldOverLineFeed->value.chopped(1)), p);
  }
  return out + QLatin1String("</w:p>\n");
}

QString UDFDocxBodyWriter::renderInline(const UDFInlineNode &node, const UDFParagraph &paragraph) {
  switch (node.kind()) {
  case UDFInlineNode::Kind::text:
    return renderRun(*node.asText(), paragraph);
  case UDFInlineNode::Kind::image: {
    const auto registered = m_images.registerImage(*node.asImage());
    return registered ? drawingRun(*registered, *node.asImage(), m_availableWidth) : QString();
  }
  case UDFInlineNode::Kind::tab:
    return renderTab(*node.asTab(), paragraph);
  case UDFInlineNode::Kind::space: {
    const QString &spaceText = node.asSpace()->text;
    return QLatin1String("<w:r>") + UDFDocxXML::runText(spaceText.isEmpty() ? QStringLiteral(" ") : spaceText) +
           QLatin1String("</w:r>");
  }
  case UDFInlineNode::Kind::field:
    return renderRun(runOfField(node), paragraph);
  }
  return {};
}

QString UDFDocxBodyWriter::renderRun(const UDFTextRun &run, const UDFParagraph &paragraph) const {
  return QLatin1String("<w:r>") + runProperties(run, paragraph) + UDFDocxXML::runText(run.text) + QLatin1String("</w:r>");
}

QString UDFDocxBodyWriter::renderTab(const UDFInlineTab &tab, const UDFParagraph &paragraph) const {
  UDFTextRun run = tab.formatting();
  run.family = tab.family;
  run.size = tab.size;
  return QLatin1String("<w:r>") + runProperties(run, paragraph) + QLatin1String("<w:tab/></w:r>");
}

QString UDFDocxBodyWriter::runProperties(const UDFTextRun &run, const UDFParagraph &paragraph) const {
  const QString f = family(run.family, paragraph);
  const QString s = text(size(run.size, paragraph));
  // Schema order of w:rPr: rFonts, b, i, strike, color, sz, szCs, u, shd, vertAlign.
  QString out = QLatin1String("<w:rPr><w:rFonts w:ascii=\"") + f + QLatin1String("\" w:hAnsi=\"") + f +
                QLatin1String("\" w:cs=\"") + f + QLatin1String("\"/>");
  if (run.bold) {
    out += QLatin1String("<w:b/>");
  }
  if (run.italic) {
    out += QLatin1String("<w:i/>");
  }
  if (run.strikethrough) {
    out += QLatin1String("<w:strike/>");
  }
  if (run.foreground) {
    out += QLatin1String("<w:color w:val=\"") + hexColour(*run.foreground) + QLatin1String("\"/>");
  }
  out += QLatin1String("<w:sz w:val=\"") + s + QLatin1String("\"/><w:szCs w:val=\"") + s + QLatin1String("\"/>");
  if (run.underline) {
    out += QLatin1String("<w:u w:val=\"single\"/>");
  }
  if (run.background && !isOpaqueWhite(*run.background)) {
    out += QLatin1String("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"") + hexColour(*run.background) +
           QLatin1String("\"/>");
  }
  // A run can be raised or lowered, not both: superscript wins.
  if (run.isSuperscript) {
    out += QLatin1String("<w:vertAlign w:val=\"superscript\"/>");
  } else if (run.isSubscript) {
    out += QLatin1String("<w:vertAlign w:val=\"subscript\"/>");
  }
  return out + QLatin1String("</w:rPr>");
}

QString UDFDocxBodyWriter::renderTable(const UDFTable &table) {
  // A table needs at least one row and a row at least one cell; a row without cells is
  // left out, and a table left without rows is not written at all.
  if (std::none_of(table.rows.begin(), table.rows.end(), hasCells)) {
    return {};
  }
  const bool noBorders = table.border.toLower() == QLatin1String("bordernone");
  const QString border = noBorders ? QStringLiteral(" w:val=\"none\"/>")
                                   : QStringLiteral(" w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>");
  QString out = QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>");
  for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    out += QLatin1String("<w:") + QLatin1String(side) + border;
  }
  const std::vector<double> widths = gridWidths(table, m_availableWidth);
  out += QLatin1String("</w:tblBorders></w:tblPr>") + tableGrid(widths);
  // A cell spanning rows is the first of a vertical merge; each row it covers below gets a
  // continuation cell in its place, or that row's cells would slide left under the wrong
  // columns.
  std::map<qint64, RowSpan> spans;
  for (const UDFTableRow &row : table.rows) {
    if (!hasCells(row)) {
      continue;
    }
    out += QLatin1String("<w:tr>");
    qint64 column = 0;
    for (const UDFTableCell &cell : row.cells) {
      out += continuationsAt(spans, column);
      const qint64 columns = UDFModelLimits::clamped(cell.colSpan, 1, UDFModelLimits::maxSpan);
      const qint64 rowSpan = UDFModelLimits::clamped(cell.rowSpan, 1, UDFModelLimits::maxSpan);
      if (rowSpan >= 2) {
        spans[column] = RowSpan{rowSpan - 1, columns};
      }
      out += renderCell(cell, rowSpan >= 2, spannedWidth(widths, column, columns));
      column += columns;
    }
    // Spanning cells at the end of the row, after its own cells.
    while (!spans.empty() && spans.rbegin()->first >= column) {
      const qint64 before = column;
      out += continuationsAt(spans, column);
      if (column == before) {
        column = spans.lower_bound(column)->first;
      }
    }
    out += QLatin1String("</w:tr>");
  }
  return out + QLatin1String("</w:tbl>\n");
}

// Always written: strict readers need the grid.
QString UDFDocxBodyWriter::tableGrid(const std::vector<double> &widths) const {
  QString out = QStringLiteral("<w:tblGrid>");
  for (const double width : widths) {
    out += QLatin1String("<w:gridCol w:w=\"") + text(UDFDocxUnits::unsignedTwips(width)) + QLatin1String("\"/>");
  }
  return out + QLatin1String("</w:tblGrid>");
}

QString UDFDocxBodyWriter::renderCell(const UDFTableCell &cell, bool startsMerge, double width) {
  QString out = QStringLiteral("<w:tc><w:tcPr>");
  const qint64 span = UDFModelLimits::clamped(cell.colSpan, 1, UDFModelLimits::maxSpan);
  if (span >= 2) {
    out += QLatin1String("<w:gridSpan w:val=\"") + text(span) + QLatin1String("\"/>");
  }
  if (startsMerge) {
    out += QLatin1String("<w:vMerge w:val=\"restart\"/>");
  }
  if (cell.fillColor && !isOpaqueWhite(*cell.fillColor)) {
    out += QLatin1String("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"") + hexColour(*cell.fillColor) +
           QLatin1String("\"/>");
  }
  out += QLatin1String("<w:vAlign w:val=\"") + verticalAlignValue(cell.verticalAlign) + QLatin1String("\"/></w:tcPr>");
  if (cell.blocks.empty()) {
    out += renderParagraph(emptyCellParagraph());
  } else {
    // A table inside the cell spreads over the cell's text width.
    const double outer = std::exchange(m_availableWidth, std::max(width - 2.0 * cellPadding, 1.0));
    out += renderBlocks(cell.blocks);
    m_availableWidth = outer;
    // A cell must end with a paragraph.
    if (cell.blocks.back().kind() != UDFBlock::Kind::paragraph) {
      out += QLatin1String("<w:p/>\n");
    }
  }
  return out + QLatin1String("</w:tc>");
}

QString UDFDocxBodyWriter::family(const std::optional<QString> &own, const UDFParagraph &paragraph) const {
  return escaped(own.value_or(paragraph.family.value_or(m_defaultStyle.family)));
}

qint64 UDFDocxBodyWriter::size(const std::optional<double> &own, const UDFParagraph &paragraph) const {
  return UDFDocxUnits::halfPoints(own.value_or(paragraph.size.value_or(m_defaultStyle.size)));
}
