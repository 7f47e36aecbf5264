// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The recursive part of the content tree: a block may be a table, whose cells hold blocks
// again. The four types are defined here together, in dependency order, because each needs
// the previous ones complete; UDFTableCell.h, UDFTableRow.h and UDFTable.h lead here.

#include "core/model/UDFARGBColor.h"
#include "core/model/UDFCellBorderStyle.h"
#include "core/model/UDFCellVerticalAlign.h"
#include "core/model/UDFParagraph.h"
#include "core/model/UDFPreservedAttributes.h"
#include "core/model/UDFPreservedElement.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>
#include <vector>

struct UDFBlock;

// One cell of a table row. Its blocks may hold further tables, to any depth.
struct UDFTableCell {
  qint64 colSpan = 1;
  qint64 rowSpan = 1;
  UDFCellVerticalAlign verticalAlign = UDFCellVerticalAlign::top;
  std::optional<UDFARGBColor> fillColor{};
  QString border = QStringLiteral("borderCell");
  UDFCellBorderStyle borderStyle = UDFCellBorderStyle::solid;
  double borderWidth = 0.75;
  std::optional<UDFARGBColor> borderColor{};
  qint64 borderSpec = 15;
  std::vector<UDFBlock> blocks;
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};
  // Child elements the reader passes over; position: the blocks before each.
  std::vector<UDFPreservedElement> preservedElements{};

  // The initializer: stores every value, with `colSpan` and `rowSpan` held within 1 to
  // UDFModelLimits::maxSpan.
  static UDFTableCell make(qint64 colSpan, qint64 rowSpan, UDFCellVerticalAlign verticalAlign,
                           std::optional<UDFARGBColor> fillColor, QString border, UDFCellBorderStyle borderStyle,
                           double borderWidth, std::optional<UDFARGBColor> borderColor, qint64 borderSpec,
                           std::vector<UDFBlock> blocks);

  // The plain texts of the blocks joined with line feeds.
  QString plainText() const;

  bool operator==(const UDFTableCell &other) const;
};

// One row of a table ("dataRow" for ordinary rows, "headerRow" for a heading row).
struct UDFTableRow {
  std::optional<QString> rowName{};
  QString rowType = QStringLiteral("dataRow");
  std::optional<double> height{};
  std::optional<QString> border{};
  std::vector<UDFTableCell> cells{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};
  // Child elements the reader passes over; position: the cells before each.
  std::vector<UDFPreservedElement> preservedElements{};

  bool operator==(const UDFTableRow &other) const;
};

// A table. Its grid is not checked: rows may hold any number of cells.
struct UDFTable {
  QString tableName = QStringLiteral("Sabit");
  qint64 columnCount = 1;
  std::vector<double> columnSpans{};
  QString border = QStringLiteral("borderCell");
  std::vector<UDFTableRow> rows{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};
  // Child elements the reader passes over; position: the rows before each.
  std::vector<UDFPreservedElement> preservedElements{};

  // The initializer: stores every value, with `columnCount` held within 1 to
  // UDFModelLimits::maxColumns.
  static UDFTable make(QString tableName, qint64 columnCount, std::vector<double> columnSpans, QString border,
                       std::vector<UDFTableRow> rows);

  // One line per row: the cells' texts (line feeds inside a cell turned into blanks)
  // joined with tabs.
  QString plainText() const;

  bool operator==(const UDFTable &other) const;
};

// A forced page break between the blocks before and after it.
struct UDFPageBreak {
  bool operator==(const UDFPageBreak &) const = default;
};

// One block of content: a paragraph, a table or a page break.
struct UDFBlock {
  enum class Kind { paragraph, table, pageBreak };

  // The alternatives in the order of `Kind`.
  std::variant<UDFParagraph, UDFTable, UDFPageBreak> value{};

  static UDFBlock paragraph(UDFParagraph paragraph) { return {std::move(paragraph)}; }
  static UDFBlock table(UDFTable table) { return {std::move(table)}; }
  static UDFBlock pageBreak() { return {UDFPageBreak{}}; }

  Kind kind() const { return static_cast<Kind>(value.index()); }

  // The payload of the case, or null when the block holds another case.
  const UDFParagraph *asParagraph() const { return std::get_if<UDFParagraph>(&value); }
  UDFParagraph *asParagraph() { return std::get_if<UDFParagraph>(&value); }
  const UDFTable *asTable() const { return std::get_if<UDFTable>(&value); }
  UDFTable *asTable() { return std::get_if<UDFTable>(&value); }
  bool isPageBreak() const { return kind() == Kind::pageBreak; }

  // The text that marks a page break in plain text.
  static QString pageBreakMarker();

  QString plainText() const;

  bool operator==(const UDFBlock &other) const { return value == other.value; }
};
