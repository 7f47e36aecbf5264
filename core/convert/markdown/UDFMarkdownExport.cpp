// SPDX-License-Identifier: LicenseRef-Proprietary
// Markdown export of the body: paragraphs with list prefixes and emphasis, pipe tables,
// thematic breaks for page breaks.
#include "core/convert/UDFDocumentConverter.h"

#include "core/model/UDFModelLimits.h"

#include <QHash>

namespace UDFDocumentConverter {
namespace {

// Turns the document's blocks into Markdown pieces and joins them with blank lines. exportMarkdown
// walks the top-level blocks: a paragraph is its list prefix followed by its inline nodes, and a
// table goes through tableMarkdown. One set of list counters is passed along the whole walk, so
// the blocks must be visited in document order. Cells are reduced to plain text on a single line,
// so lists and emphasis inside a table are not written and do not move the counters.
constexpr int imageDataMarkerLength = 32;

// Counts of numbered paragraphs per "list id/level", running through the whole body.
using ListCounters = QHash<QString, qint64>;

QString indentFor(qint64 listLevel) {
  // Levels come from files; the bound keeps a hostile level from producing gigabytes.
  return QString(2 * UDFModelLimits::clampedListLevel(listLevel), QLatin1Char(' '));
}

// Numbered wins when a paragraph is marked as both. Paragraphs without a list id share list 1. Two
// paragraphs at level 0, one at level 1 and another at level 0 of the same list are written as 1,
// 2, an indented 1, and then 3. Each call advances the count, so it must be made once for each
// paragraph.
QString listPrefix(const UDFParagraph &p, ListCounters &counters) {
  if (p.numbered) {
    const QString key = QStringLiteral("%1/%2").arg(p.listId.value_or(1)).arg(p.listLevel);
    const qint64 count = counters.value(key, 0) + 1;
    counters.insert(key, count);
    return indentFor(p.listLevel) + QString::number(count) + QLatin1String(". ");
  }
  if (p.bulleted) {
    return indentFor(p.listLevel) + QLatin1String("- ");
  }
  return {};
}

QString runMarkdown(const UDFTextRun &run) {
  // Delimiters stand tight to the text: "**KONU : **" is no emphasis in CommonMark, so
  // blanks at either end stay outside. Text of blanks only is written without them.
  qsizetype first = 0;
  qsizetype last = run.text.size();
  while (first < last && run.text.at(first).isSpace()) {
    ++first;
  }
  while (last > first && run.text.at(last - 1).isSpace()) {
    --last;
  }
  // Without this early return a bold run of blanks would come out as bare asterisks.
  if (first == last && !run.text.isEmpty()) {
    return run.text;
  }
  const QString leading = run.text.left(first);
  const QString trailing = run.text.mid(last);
  QString text = run.text.mid(first, last - first);
  // For the bold text "KONU : " the last blank is cut off, the delimiters enclose "KONU :", and
  // the blank is put back after them.
  if (run.bold && run.italic) {
    text = QLatin1String("***") + text + QLatin1String("***");
  } else if (run.bold) {
    text = QLatin1String("**") + text + QLatin1String("**");
  } else if (run.italic) {
    text = QLatin1Char('*') + text + QLatin1Char('*');
  }
  // Strikethrough goes outside the emphasis: bold and struck text reads "~~**x**~~".
  if (run.strikethrough) {
    text = QLatin1String("~~") + text + QLatin1String("~~");
  }
  return leading + text + trailing;
}

QString inlineMarkdown(const UDFInlineNode &node) {
  switch (node.kind()) {
  case UDFInlineNode::Kind::text:
    return runMarkdown(*node.asText());
  case UDFInlineNode::Kind::image: {
    const UDFInlineImage &image = *node.asImage();
    // Only the first 32 characters of the image data are written, followed by dots. The link marks
    // where a picture stood and cannot be decoded back into it.
    return QLatin1String("![") + image.altText.value_or(QStringLiteral("Görsel")) + QLatin1String("](data:") + image.mimeType +
           QLatin1String(";base64,") + image.base64Data.left(imageDataMarkerLength) + QLatin1String("...)");
  }
  case UDFInlineNode::Kind::tab:
    return QStringLiteral("\t");
  case UDFInlineNode::Kind::space:
    return node.asSpace()->text;
  case UDFInlineNode::Kind::field: {
    const UDFField &field = *node.asField();
    // A field without a value shows its name in braces as code, so the place to be filled stays
    // visible.
    return field.value.isEmpty() ? QLatin1String("`{") + field.name + QLatin1String("}`") : field.value;
  }
  }
  return {};
}

// Line breaks within a cell become blanks first, so that here a line break separates rows and a
// tab separates cells. cellText, the caller, then flattens the rows as well.
QString nestedTablePiece(const UDFTable &table) {
  QStringList rows;
  for (const UDFTableRow &row : table.rows) {
    QStringList cells;
    for (const UDFTableCell &cell : row.cells) {
      cells << cell.plainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    rows << cells.join(QLatin1Char('\t'));
  }
  return rows.join(QLatin1Char('\n'));
}

QString cellText(const UDFTableCell &cell) {
  QStringList pieces;
  for (const UDFBlock &block : cell.blocks) {
    switch (block.kind()) {
    case UDFBlock::Kind::paragraph:
      pieces << block.asParagraph()->plainText();
      break;
    case UDFBlock::Kind::table:
      pieces << nestedTablePiece(*block.asTable());
      break;
    case UDFBlock::Kind::pageBreak:
      pieces << QStringLiteral("\n--- SAYFA SONU ---\n");
      break;
    }
  }
  // A pipe table needs each row on one line, so every break goes, including those around the
  // page-break words. Pipes are escaped after joining, which covers nested tables too; a bare one
  // would start a new cell.
  return pieces.join(QLatin1Char('\n'))
      .replace(QLatin1Char('\n'), QLatin1Char(' '))
      .replace(QLatin1String("|"), QLatin1String("\\|"));
}

QString rowLine(const QStringList &cells) { return QLatin1String("| ") + cells.join(QLatin1String(" | ")) + QLatin1String(" |"); }

QString tableMarkdown(const UDFTable &table) {
  QStringList lines;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    QStringList cells;
    for (const UDFTableCell &cell : table.rows[r].cells) {
      cells << cellText(cell);
    }
    lines << rowLine(cells);
    // The first row serves as the header whatever its row type, because a pipe table needs a
    // delimiter line below its header with the same number of cells. Two cells give "| --- | ---
    // |".
    if (r == 0) {
      lines << rowLine(QStringList(cells.size(), QStringLiteral("---")));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

} // namespace

QString exportMarkdown(const UDFDocument &document) {
  ListCounters counters;
  QStringList blocks;
  for (const UDFBlock &block : document.blocks) {
    switch (block.kind()) {
    case UDFBlock::Kind::paragraph: {
      const UDFParagraph &p = *block.asParagraph();
      QString text = listPrefix(p, counters);
      for (const UDFInlineNode &node : p.inlines) {
        text += inlineMarkdown(node);
      }
      // An empty paragraph is added as well and shows as extra blank lines.
      blocks << text;
      break;
    }
    case UDFBlock::Kind::table:
      // A table without rows would give an empty piece, so it is left out. The empty string after
      // a table widens the gap to the next block.
      if (!block.asTable()->rows.empty()) {
        blocks << tableMarkdown(*block.asTable()) << QString();
      }
      break;
    case UDFBlock::Kind::pageBreak:
      // The line breaks around the dashes keep them apart from the text before; directly below a
      // line of text, "---" would turn it into a heading.
      blocks << QStringLiteral("\n---\n");
      break;
    }
  }
  // The blank line between pieces matters: with a single line break, neighbouring paragraphs would
  // run together when rendered.
  return blocks.join(QLatin1String("\n\n"));
}

}
