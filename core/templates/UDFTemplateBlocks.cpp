// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFTemplateBlocks.h"

#include "core/format/UDFContentRefresh.h"

#include <QLocale>

namespace UDFTemplateBlocks {

namespace {

// Builds styled paragraphs, headings, signature lines and tables, and wraps a list of them in a
// document. The public functions choose alignment, style and spacing, then go through one private
// paragraph() helper, so font family, colour and line spacing are set in a single place. Tables
// grow from the inside out: paragraph into cell, cell into row, rows into table. assemble() comes
// last, since it takes over the finished blocks and refreshes the document's raw content from
// them.
const QString kFamily = QStringLiteral("Times New Roman");
constexpr double kLineSpacing = 1.15;

// Callers fill this by position as size, bold, italic, underline. The three flags share a type, so
// reordering them would change styles without a compile error.
struct RunStyle {
  double size = 12.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Makes a paragraph with exactly one run. Family and size are set on both the run and the
// paragraph, so the two levels agree; change them together.
UDFParagraph paragraph(UDFAlignment alignment, const QString &text, RunStyle style, double firstLineIndent, double above,
                       double below) {
  UDFTextRun run;
  run.text = text;
  run.family = kFamily;
  run.size = style.size;
  run.bold = style.bold;
  run.italic = style.italic;
  run.underline = style.underline;
  run.foreground = UDFARGBColor::black();

  UDFParagraph result;
  result.alignment = alignment;
  result.firstLineIndent = firstLineIndent;
  result.lineSpacing = kLineSpacing;
  result.spaceAbove = above;
  result.spaceBelow = below;
  result.family = kFamily;
  result.size = style.size;
  result.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return result;
}

// Wraps one paragraph as the cell's whole content. An empty `fillColor` is passed on as no colour.
UDFTableCell cell(UDFParagraph content, const QString &border, UDFCellBorderStyle borderStyle, qint64 borderSpec,
                  std::optional<UDFARGBColor> fillColor) {
  return UDFTableCell::make(1, 1, UDFCellVerticalAlign::top, fillColor, border, borderStyle, 0.75, UDFARGBColor::black(),
                            borderSpec, {UDFBlock::paragraph(std::move(content))});
}

UDFTableRow row(QString rowType, std::vector<UDFTableCell> cells) {
  UDFTableRow result;
  result.rowType = std::move(rowType);
  result.cells = std::move(cells);
  return result;
}

}

// The conversion to local time comes before the date is taken, so the day can differ from the UTC
// day: 22:30 UTC on 5 March 2024 in a UTC+3 zone gives "06.03.2024".
QString formattedTurkishDate(const QDateTime &now) {
  // A fixed Turkish locale, so that the digits never follow the user's environment.
  return QLocale(QLocale::Turkish, QLocale::Turkey).toString(now.toLocalTime().date(), QStringLiteral("dd.MM.yyyy"));
}

UDFBlock centredLine(const QString &text, double below, bool italicOnly) {
  // Bold and italic are opposites here, so the line has exactly one of them.
  const RunStyle style{12.0, !italicOnly, italicOnly, false};
  return UDFBlock::paragraph(paragraph(UDFAlignment::center, text, style, 0, 0, below));
}

UDFBlock titleLine(const QString &text, double below) {
  return UDFBlock::paragraph(paragraph(UDFAlignment::center, text, {14.0, true, false, false}, 0, 0, below));
}

UDFBlock sectionHeading(const QString &text, double above, double below, bool boldOnly) {
  // Bold is on in both cases; `boldOnly` just removes the underline.
  const RunStyle style{12.0, true, false, !boldOnly};
  return UDFBlock::paragraph(paragraph(UDFAlignment::left, text, style, 0, above, below));
}

UDFBlock bodyParagraph(const QString &text, double firstLineIndent, double below) {
  // The empty braces take the RunStyle defaults: 12 points with no bold, italic or underline.
  return UDFBlock::paragraph(paragraph(UDFAlignment::justify, text, {}, firstLineIndent, 0, below));
}

UDFBlock requestParagraph(const QString &sentence, const QString &date, double firstLineIndent, double below) {
  return bodyParagraph(sentence + QLatin1Char(' ') + date, firstLineIndent, below);
}

UDFBlock signatureBlock(const QString &role, const QString &name, double below) {
  // Role and name share one run, separated by a line feed, so `below` applies once, after the
  // name. Use signatureLine() per line when the lines need different styles.
  return signatureLine(role + QLatin1Char('\n') + name, SignatureLineStyle::bold, below);
}

UDFBlock signatureLine(const QString &text, SignatureLineStyle style, double below) {
  // Starts from the 12-point plain defaults, so the regular style needs no branch of its own.
  RunStyle run;
  run.bold = style == SignatureLineStyle::bold;
  if (style == SignatureLineStyle::smallItalic) {
    run.italic = true;
    run.size = 10.0;
  }
  return UDFBlock::paragraph(paragraph(UDFAlignment::right, text, run, 0, 0, below));
}

// Each pair becomes one row of three cells, which must match the column count of 3 and the three
// widths given to make(). An empty list gives a table without rows.
UDFBlock kvTable(const std::vector<std::pair<QString, QString>> &pairs) {
  const QString none = QStringLiteral("borderNone");
  std::vector<UDFTableRow> rows;
  for (const auto &[label, value] : pairs) {
    auto content = [](UDFAlignment alignment, const QString &text, bool bold) {
      return paragraph(alignment, text, {12.0, bold, false, false}, 0, 0, 3);
    };
    rows.push_back(row(QStringLiteral("dataRow"),
                       {cell(content(UDFAlignment::left, label, true), none, UDFCellBorderStyle::none, 0, {}),
                        cell(content(UDFAlignment::center, QStringLiteral(":"), true), none, UDFCellBorderStyle::none, 0, {}),
                        cell(content(UDFAlignment::left, value, false), none, UDFCellBorderStyle::none, 0, {})}));
  }
  // The widths add up to 467 (130 + 18 + 319), the same total as in fileInfoTable() (160 + 307),
  // so both tables come out equally wide. Keep the sum when changing a column.
  return UDFBlock::table(UDFTable::make(QStringLiteral("Taraflar"), 3, {130, 18, 319}, none, std::move(rows)));
}

UDFBlock fileInfoTable(const std::vector<std::pair<QString, QString>> &rows) {
  const QString border = QStringLiteral("borderCell");
  const UDFARGBColor labelShade{238, 242, 248, 255};
  std::vector<UDFTableRow> tableRows;
  for (const auto &[label, value] : rows) {
    auto content = [](const QString &text, bool bold) {
      return paragraph(UDFAlignment::left, text, {12.0, bold, false, false}, 0, 0, 2);
    };
    // The vector is still empty for the first pair, so that pair becomes the header row and later
    // ones are data rows.
    const QString rowType = tableRows.empty() ? QStringLiteral("headerRow") : QStringLiteral("dataRow");
    // The shade goes to the label cell alone; the value cell passes nullopt and has no fill.
    tableRows.push_back(row(rowType, {cell(content(label, true), border, UDFCellBorderStyle::solid, 15, labelShade),
                                      cell(content(value, false), border, UDFCellBorderStyle::solid, 15, std::nullopt)}));
  }
  return UDFBlock::table(UDFTable::make(QStringLiteral("DosyaBilgileri"), 2, {160, 307}, border, std::move(tableRows)));
}

// The page values are fixed here, so documents built through this function share one layout.
UDFDocument assemble(std::vector<UDFBlock> blocks) {
  UDFPageFormat pageFormat;
  pageFormat.mediaSizeName = QStringLiteral("1");
  pageFormat.leftMargin = 70.87;
  pageFormat.rightMargin = 56.69;
  pageFormat.topMargin = 56.69;
  pageFormat.bottomMargin = 56.69;
  pageFormat.paperOrientation = UDFPaperOrientation::portrait;
  pageFormat.headerFOffset = 20.0;
  pageFormat.footerFOffset = 20.0;
  UDFDocument document = UDFDocument::make(QStringLiteral("1.8"), pageFormat, std::nullopt, UDFStyleDefinition::defaultStyles(),
                                           QStringLiteral("hvl-default"), std::nullopt, std::move(blocks), std::nullopt);
  // Has to follow make(), because the blocks must already be in the document when its raw content
  // is refreshed. Blocks changed after this call need another refresh.
  UDFContentRefresh::refreshRawContent(document, UDFContentRefresh::UDFStoredBytes::keep);
  return document;
}

}
