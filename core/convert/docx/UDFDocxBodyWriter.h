// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/docx/UDFDocxImageRegistry.h"
#include "core/convert/docx/UDFDocxListNumbering.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFPageFormat.h"
#include "core/model/UDFStyleDefinition.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Renders blocks as WordprocessingML body text for one export. Images met anywhere (body
// or cells, at any depth) are registered with the registry in document order. A list item names
// its list of the numbering part, which shows its label; its indent from the margin holds the
// list's.
class UDFDocxBodyWriter {
public:
  // `defaultStyle` is the last fallback of every family and size; `pageFormat` gives the
  // text width that tables without column widths share out.
  UDFDocxBodyWriter(UDFStyleDefinition defaultStyle, UDFPageFormat pageFormat, UDFDocxImageRegistry &images,
                    const UDFDocxListNumbering &lists);

  // Every block's text, each ending with a line feed.
  QString renderBlocks(const std::vector<UDFBlock> &blocks);
  // The same, handed to `out` block by block as it is rendered.
  void writeBlocks(const std::vector<UDFBlock> &blocks, const std::function<void(const QString &)> &out);

  QString renderTable(const UDFTable &table);
  QString renderParagraph(const UDFParagraph &paragraph);
  QString renderRun(const UDFTextRun &run, const UDFParagraph &paragraph) const;

private:
  QString renderInline(const UDFInlineNode &node, const UDFParagraph &paragraph);
  // A tab element in its own run, with its own font and lines.
  QString renderTab(const UDFInlineTab &tab, const UDFParagraph &paragraph) const;
  // The w:rPr of a run's font, size and flags (its text left out).
  QString runProperties(const UDFTextRun &run, const UDFParagraph &paragraph) const;
  QString renderCell(const UDFTableCell &cell, bool startsMerge, double width);
  QString tableGrid(const std::vector<double> &widths) const;
  QString family(const std::optional<QString> &own, const UDFParagraph &paragraph) const;
  qint64 size(const std::optional<double> &own, const UDFParagraph &paragraph) const;

  UDFStyleDefinition m_defaultStyle;
  UDFPageFormat m_pageFormat;
  UDFDocxImageRegistry &m_images;
  const UDFDocxListNumbering &m_lists;
  // The width a table written now spreads its columns over: the text width, or inside a
  // cell the cell's.
  double m_availableWidth = 0.0;
};
