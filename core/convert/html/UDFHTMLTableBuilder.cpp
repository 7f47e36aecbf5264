// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLTableBuilder.h"

#include "core/model/UDFModelLimits.h"

#include <algorithm>
#include <cmath>

namespace {

using Extent = UDFCSSValues::Extent;

// Rows and cells are collected as the source is read and then turned into one model table in a
// single pass by take. That pass first settles two facts for the whole table: whether borders are
// stated anywhere, and whether the table's attribute frames its cells. It then counts the columns,
// shares out their widths, and converts the cells row by row, moving their blocks out. Spans are
// clamped when a cell is added, so the later steps can count on values of at least 1. The
// anonymous helpers map CSS words and border sides to the model's values.
constexpr double kOnePixel = 0.75;

struct CellBorder {
  qint64 sides = 0;
  UDFCellBorderStyle style = UDFCellBorderStyle::solid;
  double width = 0.0;
  UDFARGBColor colour = UDFARGBColor::black();
};

// Matches exact lower-case words. The result is empty for anything else, such as "none", "hidden"
// or no style at all, and borderOf then draws no line for that side.
std::optional<UDFCellBorderStyle> shownStyle(const QString &style) {
  if (style == u"solid" || style == u"groove" || style == u"ridge" || style == u"inset" || style == u"outset") {
    return UDFCellBorderStyle::solid;
  }
  if (style == u"dotted") {
    return UDFCellBorderStyle::dotted;
  }
  if (style == u"dashed") {
    return UDFCellBorderStyle::dashed;
  }
  if (style == u"double") {
    return UDFCellBorderStyle::doubleLine;
  }
  return std::nullopt;
}

// The sides that show a line (top 1, right 2, bottom 4, left 8), the widest width, and the style
// and colour of the first of them: the model holds one line for all sides of a cell.
CellBorder borderOf(const std::array<UDFHTMLBorderSide, 4> &sides, bool framed) {
  CellBorder border;
  bool first = true;
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const UDFHTMLBorderSide &side = sides[i];
    // Only a side with no style of its own takes the table's line. A side that says "none" has a
    // non-empty style, so it stays without a line inside a framed table.
    const bool fromTable = side.style.isEmpty() && framed;
    const std::optional<UDFCellBorderStyle> style = fromTable ? UDFCellBorderStyle::solid : shownStyle(side.style);
    // A style without a width is CSS's medium line.
    const double width = fromTable ? kOnePixel : side.width.value_or(3 * kOnePixel);
    // Written as a negated comparison so that a width that is not a number is skipped along with
    // zero and negative ones.
    if (!style || !(width > 0)) {
      continue;
    }
    border.sides |= qint64(1) << i;
    border.width = std::max(border.width, width);
    if (std::exchange(first, false)) {
      border.style = *style;
      border.colour = fromTable ? UDFARGBColor::black() : side.colour.value_or(UDFARGBColor::black());
    }
  }
  // With no side shown the width would still be 0, so a cell without lines gets the plain
  // one-pixel black values and only its sides say that nothing is drawn.
  if (border.sides == 0) {
    return CellBorder{0, UDFCellBorderStyle::solid, kOnePixel, UDFARGBColor::black()};
  }
  return border;
}

// An empty or unknown word falls through to top.
UDFCellVerticalAlign verticalAlignOf(const QString &value) {
  if (value == u"middle" || value == u"center") {
    return UDFCellVerticalAlign::vcenter;
  }
  return value == u"bottom" ? UDFCellVerticalAlign::bottom : UDFCellVerticalAlign::top;
}

double rounded(double value) { return std::round(value * 100.0) / 100.0; }

}

void UDFHTMLTableBuilder::addColumns(std::optional<Extent> width, qint64 span) {
  // A span of 0 or less still counts as one column, and a huge one is cut at maxSpan. The check
  // inside the loop also bounds the total over several calls.
  for (qint64 i = 0; i < std::clamp<qint64>(span, 1, UDFModelLimits::maxSpan); ++i) {
    if (qint64(m_columns.size()) >= UDFModelLimits::maxColumns) {
      return;
    }
    m_columns.push_back(width);
  }
}

void UDFHTMLTableBuilder::startRow(bool header, std::optional<UDFARGBColor> fill, QString verticalAlign) {
  m_rows.push_back(Row{header, fill, std::move(verticalAlign), {}});
}

void UDFHTMLTableBuilder::addCell(UDFHTMLCellSource cell) {
  // A cell that comes before any row opens a plain data row, since back() on an empty vector would
  // be undefined.
  if (m_rows.empty()) {
    startRow(false, std::nullopt, QString());
  }
  cell.colSpan = UDFModelLimits::clamped(cell.colSpan, 1, UDFModelLimits::maxSpan);
  cell.rowSpan = UDFModelLimits::clamped(cell.rowSpan, 1, UDFModelLimits::maxSpan);
  m_rows.back().cells.push_back(std::move(cell));
}

// The widest row decides, measured by the sum of its column spans. Starting from 1 means
// columnSpans can divide by the result even when there are no rows or only empty ones.
qint64 UDFHTMLTableBuilder::columnCount() const {
  qint64 columns = 1;
  for (const Row &row : m_rows) {
    qint64 spanned = 0;
    for (const UDFHTMLCellSource &cell : row.cells) {
      spanned = std::min(spanned + cell.colSpan, UDFModelLimits::maxColumns);
    }
    columns = std::max(columns, spanned);
  }
  return columns;
}

std::vector<double> UDFHTMLTableBuilder::columnSpans(qint64 columns, double measure) const {
  std::vector<std::optional<Extent>> stated = m_columns;
  // The colgroup's widths count only if there is exactly one for each column. Otherwise they are
  // dropped, and the first row with that many unspanned cells supplies them; in a row with a
  // spanning cell, a width could not be tied to one column.
  if (qint64(stated.size()) != columns) {
    stated.clear();
    for (const Row &row : m_rows) {
      const bool single = std::ranges::all_of(row.cells, [](const UDFHTMLCellSource &cell) { return cell.colSpan == 1; });
      if (single && qint64(row.cells.size()) == columns) {
        for (const UDFHTMLCellSource &cell : row.cells) {
          stated.push_back(cell.width);
        }
        break;
      }
    }
  }
  // The full measure is the default, and also stands in for a width of zero or less. With a
  // measure of 450, a table width of 50 percent gives 225, and one of 600 points is cut back to
  // 450.
  double tableWidth = measure;
  if (m_table.width && m_table.width->kind == Extent::Kind::points && m_table.width->value > 0) {
    tableWidth = m_table.width->value;
  } else if (m_table.width && m_table.width->kind == Extent::Kind::percent && m_table.width->value > 0) {
    tableWidth = measure * m_table.width->value / 100.0;
  }
  tableWidth = std::min(tableWidth, measure);
  // Equal shares are the fallback, kept unless every column states a usable width.
  std::vector<double> spans(std::size_t(columns), tableWidth / double(columns));
  // The size test comes first, so front() is only reached when there is at least one entry. Widths
  // of different kinds cannot be added up, so a single odd one sends the whole table back to equal
  // shares.
  const bool complete = qint64(stated.size()) == columns && std::ranges::all_of(stated, [&](const std::optional<Extent> &width) {
                          return width && width->value > 0 && std::isfinite(width->value) && width->kind == stated.front()->kind;
                        });
  if (complete) {
    double sum = 0.0;
    for (const std::optional<Extent> &width : stated) {
      sum += width->value;
    }
    // Two columns of 300 points in a measure of 450 are scaled by 0.75 to 225 each. Columns of 20
    // and 60 percent in a table 400 wide are scaled by 400 / 80 = 5 to 100 and 300, so they fill
    // the table though they add up to only 80.
    const Extent::Kind kind = stated.front()->kind;
    // Lengths stand as they are, unless together wider than the measure; shares and percentages
    // divide the table's width.
    const double scale = kind == Extent::Kind::points ? std::min(1.0, measure / sum) : tableWidth / sum;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      spans[i] = stated[i]->value * scale;
    }
  }
  for (double &span : spans) {
    span = rounded(span);
  }
  return spans;
}

// Moves the blocks out of the source, so it can be called only once for each cell. The cell's own
// vertical alignment and fill win over the row's. When no borders are stated in the whole table,
// all four sides (1 + 2 + 4 + 8 = 15) get a black line.
UDFTableCell UDFHTMLTableBuilder::cellOf(UDFHTMLCellSource &source, const Row &row, bool statesBorders, bool framed) {
  const CellBorder border = statesBorders ? borderOf(source.borders, framed)
                                          : CellBorder{15, UDFCellBorderStyle::solid, kOnePixel, UDFARGBColor::black()};
  const QString &verticalAlign = source.verticalAlign.isEmpty() ? row.verticalAlign : source.verticalAlign;
  return UDFTableCell::make(source.colSpan, source.rowSpan, verticalAlignOf(verticalAlign), source.fill ? source.fill : row.fill,
                            border.sides ? QStringLiteral("borderCell") : QStringLiteral("borderNone"), border.style,
                            rounded(border.width), border.colour, border.sides, std::move(source.blocks));
}

UDFTable UDFHTMLTableBuilder::take(double measure) {
  // Any style text on any side counts as a statement, even "none": one such cell is enough to stop
  // the default black lines for the whole table.
  const bool statesBorders = m_table.borderAttribute || m_table.statesBorder || std::ranges::any_of(m_rows, [](const Row &row) {
                               return std::ranges::any_of(row.cells, [](const UDFHTMLCellSource &cell) {
                                 return std::ranges::any_of(cell.borders,
                                                            [](const UDFHTMLBorderSide &side) { return !side.style.isEmpty(); });
                               });
                             });
  const QString frame = m_table.borderAttribute.value_or(QString()).trimmed();
  bool numeric = false;
  const double frameWidth = frame.toDouble(&numeric);
  // An attribute that is empty or above 0 frames the cells. With "0" or a word that is no number,
  // borders still count as stated but nothing is framed, so only sides with a style of their own
  // are drawn.
  const bool framed = m_table.borderAttribute && (frame.isEmpty() || (numeric && frameWidth > 0));
  const qint64 columns = columnCount();
  std::vector<double> spans = columnSpans(columns, measure);
  std::vector<UDFTableRow> rows;
  rows.reserve(m_rows.size());
  bool anyBorder = false;
  for (Row &source : m_rows) {
    UDFTableRow row;
    row.rowType = source.header ? QStringLiteral("headerRow") : QStringLiteral("dataRow");
    for (UDFHTMLCellSource &cellSource : source.cells) {
      row.cells.push_back(cellOf(cellSource, source, statesBorders, framed));
      // The table's own border type follows from its cells: it is "borderNone" only if no cell
      // shows a side.
      anyBorder = anyBorder || row.cells.back().borderSpec != 0;
    }
    rows.push_back(std::move(row));
  }
  // The blocks have been moved into the result, so the emptied rows must not be read again.
  m_rows.clear();
  return UDFTable::make(QStringLiteral("Sabit"), columns, std::move(spans),
                        anyBorder ? QStringLiteral("borderCell") : QStringLiteral("borderNone"), std::move(rows));
}
