// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFDocument.h"

#include "core/model/UDFListNumbering.h"
#include "core/model/UDFUnicodeText.h"

#include <QStringList>

namespace {

// Assembles documents, picks their default style, compares them and turns them into plain text.
// Both plain text forms share `documentText`, which puts header, body and footer together and is
// handed the function that renders a block list: `joinedLines` for the bare text, `labelledLines`
// for text with list labels. The labelled form walks into tables itself, because labels depend on
// the position of a paragraph among its neighbours.
QString joinedLines(const std::vector<UDFBlock> &blocks) {
  QStringList lines;
  lines.reserve(qsizetype(blocks.size()));
  for (const UDFBlock &block : blocks) {
    lines.append(block.plainText());
  }
  return lines.join(QLatin1Char('\n'));
}

// Declared ahead because it and `labelledTable` call each other: a block list may hold tables,
// whose cells hold block lists.
QString labelledLines(const std::vector<UDFBlock> &blocks);

// A table as UDFTable::plainText gives it, each cell's list items labelled.
QString labelledTable(const UDFTable &table) {
  QStringList rows;
  for (const UDFTableRow &row : table.rows) {
    QStringList cells;
    for (const UDFTableCell &cell : row.cells) {
      // A line feed separates rows and a tab separates cells, so line feeds inside a cell must go.
      // A cell with the lines "a" and "b" becomes "a b", and a table nested in a cell ends up on
      // one line.
      cells.append(labelledLines(cell.blocks).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    rows.append(cells.join(QLatin1Char('\t')));
  }
  return rows.join(QLatin1Char('\n'));
}

// Each block list numbers its own items, as the page shows them.
QString labelledLines(const std::vector<UDFBlock> &blocks) {
  // A new object for each call, so the list in a table cell neither continues nor disturbs the
  // numbering around the table.
  UDFListNumbering numbering;
  QStringList lines;
  lines.reserve(qsizetype(blocks.size()));
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      // Every paragraph of this list is passed in document order, list item or not, to the one
      // numbering object; an empty label means the text gets no prefix.
      const QString label = numbering.nextLabel(*paragraph);
      lines.append(label.isEmpty() ? paragraph->plainText() : label + QLatin1Char(' ') + paragraph->plainText());
    } else if (const UDFTable *table = block.asTable()) {
      lines.append(labelledTable(*table));
    } else {
      lines.append(block.plainText());
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// Header, body and footer text by `lines`, with the blank tests of plain text.
template <typename Lines> QString documentText(const UDFDocument &document, Lines lines) {
  QStringList parts;
  if (document.header && !document.header->isEmpty()) {
    parts.append(lines(document.header->blocks));
  }
  // The body is added even when it is empty. With header "A", no blocks and footer "B" the result
  // is "A", an empty line and "B".
  parts.append(lines(document.blocks));
  if (document.footer && !document.footer->isEmpty()) {
    const QString text = lines(document.footer->blocks);
    // A footer may hold blocks and still give blank text; it is then left out, so no trailing
    // blank line appears.
    if (!UDFUnicodeText::isBlank(text)) {
      parts.append(text);
    }
  }
  return parts.join(QLatin1Char('\n'));
}

}

UDFDocument UDFDocument::make(QString formatID, UDFPageFormat pageFormat, std::optional<UDFBackgroundImage> backgroundImage,
                              std::vector<UDFStyleDefinition> styles, QString elementsResolver, std::optional<UDFHeader> header,
                              std::vector<UDFBlock> blocks, std::optional<UDFFooter> footer,
                              QMap<QString, QString> documentProperties, std::optional<QString> rawContentXML,
                              std::optional<QByteArray> rawContentXMLData, std::optional<QByteArray> signatureData,
                              std::vector<UDFArchiveEntrySummary> archiveEntries, bool wasRawXMLFallback) {
  // Documents made here start with the default styles when given none. One built directly as an
  // aggregate can still have an empty list, which `defaultStyle` handles.
  if (styles.empty()) {
    styles = UDFStyleDefinition::defaultStyles();
  }
  // The values are positional and must follow the order in which the members are declared. The
  // preserved elements and the last two members start empty; they are no parameters, so a caller
  // that has them sets them afterwards.
  return UDFDocument{std::move(formatID),
                     std::move(pageFormat),
                     std::move(backgroundImage),
                     std::move(styles),
                     std::move(elementsResolver),
                     std::move(header),
                     std::move(blocks),
                     std::move(footer),
                     UDFDocumentPreservedElements{},
                     std::move(documentProperties),
                     std::move(rawContentXML),
                     std::move(rawContentXMLData),
                     std::move(signatureData),
                     std::move(archiveEntries),
                     wasRawXMLFallback,
                     {},
                     QString()};
}

UDFStyleDefinition UDFDocument::defaultStyle() const {
  // This return also keeps `front()` at the end from being called on an empty list.
  if (styles.empty()) {
    // Unlike the built-in "hvl-default", this stand-in carries no foreground colour.
    return UDFStyleDefinition{QStringLiteral("hvl-default"),
                              QStringLiteral("G\u00F6vde"),
                              QStringLiteral("Times New Roman"),
                              12.0,
                              false,
                              false,
                              false,
                              std::nullopt,
                              std::nullopt,
                              std::nullopt};
  }
  // Names compare as whole texts, exactly (no case folding, no trimming).
  for (const UDFStyleDefinition &style : styles) {
    // The style named by `elementsResolver` comes first; if several share that name, the earliest
    // is taken.
    if (style.name == elementsResolver) {
      return style;
    }
  }
  // A second pass, not a second test in the loop above: there, a "hvl-default" standing earlier in
  // the list would win over the style that `elementsResolver` names.
  for (const UDFStyleDefinition &style : styles) {
    if (style.name == QLatin1String("hvl-default")) {
      return style;
    }
  }
  // Neither name was found, so the first style stands in and the caller still gets a usable one.
  return styles.front();
}

QString UDFDocument::plainText() const { return documentText(*this, joinedLines); }

QString UDFDocument::plainTextWithListLabels() const { return documentText(*this, labelledLines); }

// Presence alone decides: an empty byte array that is set still counts.
bool UDFDocument::isSigned() const { return signatureData.has_value(); }

UDFDocumentStats UDFDocument::stats() const { return UDFDocumentStats::of(*this); }

// Texts compare through UDFUnicodeText, while the raw XML bytes and the signature compare byte for
// byte. The list is kept by hand: a new member left out here would go unnoticed, and documents
// differing just in it would count as equal.
bool UDFDocument::operator==(const UDFDocument &other) const {
  return UDFUnicodeText::equal(formatID, other.formatID) && pageFormat == other.pageFormat &&
         backgroundImage == other.backgroundImage && styles == other.styles &&
         UDFUnicodeText::equal(elementsResolver, other.elementsResolver) && header == other.header && blocks == other.blocks &&
         footer == other.footer && preservedElements == other.preservedElements &&
         UDFUnicodeText::equal(documentProperties, other.documentProperties) &&
         UDFUnicodeText::equal(rawContentXML, other.rawContentXML) && rawContentXMLData == other.rawContentXMLData &&
         signatureData == other.signatureData && archiveEntries == other.archiveEntries &&
         wasRawXMLFallback == other.wasRawXMLFallback && carriedEntries == other.carriedEntries &&
         UDFUnicodeText::equal(uncoveredText, other.uncoveredText);
}
