// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/html/UDFCSSValues.h"
#include "core/convert/html/UDFHTMLComputedStyle.h"
#include "core/model/UDFBlock.h"

#include <optional>
#include <vector>

// What another program's markup states of one table cell.
struct UDFHTMLCellSource {
  qint64 colSpan = 1;
  qint64 rowSpan = 1;
  std::array<UDFHTMLBorderSide, 4> borders{};
  std::optional<UDFARGBColor> fill;
  QString verticalAlign;
  std::optional<UDFCSSValues::Extent> width;
  std::vector<UDFBlock> blocks;
};

// What it states of the table itself.
struct UDFHTMLTableSource {
  // The border attribute, when there is one: a number above 0 (or none, `<table border>`) draws a
  // line of one pixel around every cell side that states none of its own.
  std::optional<QString> borderAttribute;
  // The table's own style states a border (also "none").
  bool statesBorder = false;
  std::optional<UDFCSSValues::Extent> width;
};

// Builds a table of the model from another program's table as it is read, row by row and cell
// by cell: the cells' spans, fill, vertical alignment and blocks, each cell's borders as the
// table and the cell state them (the page's usual black lines where the table states no border at
// all, as a web page whose borders come from a style sheet it does not carry), and the columns'
// widths in points as the source gives them: from its columns, else from a row of single cells; a
// share or a percentage of the table's width, itself a length or a share of `measure`; equal
// shares where they state none or kinds that do not compare. A table wider than the measure is
// narrowed to it.
class UDFHTMLTableBuilder {
public:
  explicit UDFHTMLTableBuilder(UDFHTMLTableSource table) : m_table(std::move(table)) {}

  // A column of a colgroup, `span` times.
  void addColumns(std::optional<UDFCSSValues::Extent> width, qint64 span);
  // `header`: a row of the table's head.
  void startRow(bool header, std::optional<UDFARGBColor> fill, QString verticalAlign);
  void addCell(UDFHTMLCellSource cell);

  bool hasRows() const { return !m_rows.empty(); }

  // The table; the builder is left empty.
  UDFTable take(double measure);

private:
  struct Row {
    bool header = false;
    std::optional<UDFARGBColor> fill;
    QString verticalAlign;
    std::vector<UDFHTMLCellSource> cells;
  };

  qint64 columnCount() const;
  std::vector<double> columnSpans(qint64 columns, double measure) const;
  static UDFTableCell cellOf(UDFHTMLCellSource &source, const Row &row, bool statesBorders, bool framed);

  UDFHTMLTableSource m_table;
  std::vector<std::optional<UDFCSSValues::Extent>> m_columns;
  std::vector<Row> m_rows;
};
