// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLSerializer.h"

#include "base/UDFNumberFormat.h"
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFXMLText.h"
#include "core/model/UDFModelLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString writtenDefaultFamily = QStringLiteral("Times New Roman");
constexpr double writtenDefaultSize = 12.0;
constexpr double threshold = 0.001;
constexpr double defaultTableWidth = 460.0;

// One attribute: a blank, the name, and the escaped value in double quotes.
void attr(UDFTextWriter &out, QStringView name, QStringView value) {
  out.append(u' ');
  out.append(name);
  out.append(u"=\"");
  UDFXMLText::appendEscapedAttribute(out, value);
  out.append(u'"');
}

// Numbers hold only digits, signs and points: written straight in, nothing to escape.
void numberAttrStart(UDFTextWriter &out, QStringView name) {
  out.append(u' ');
  out.append(name);
  out.append(u"=\"");
}

void intAttr(UDFTextWriter &out, QStringView name, qint64 value) {
  numberAttrStart(out, name);
  UDFNumberFormat::appendInteger(out, value);
  out.append(u'"');
}

void fixed2Attr(UDFTextWriter &out, QStringView name, double value) {
  numberAttrStart(out, name);
  UDFNumberFormat::appendFixed(out, value, 2);
  out.append(u'"');
}

void numberAttr(UDFTextWriter &out, QStringView name, double value) {
  numberAttrStart(out, name);
  UDFNumberFormat::appendIntegralOrOneDecimal(out, value);
  out.append(u'"');
}

void trueAttr(UDFTextWriter &out, QStringView name, bool value) {
  if (value) {
    attr(out, name, u"true");
  }
}

void writeColorAttr(UDFTextWriter &out, QStringView name, const std::optional<UDFARGBColor> &color) {
  if (color) {
    attr(out, name, color->uyapSignedIntString());
  }
}

void nonEmptyAttr(UDFTextWriter &out, QStringView name, const std::optional<QString> &value) {
  if (value && !value->isEmpty()) {
    attr(out, name, *value);
  }
}

// The run into which the file folded the paragraph's mark, when one element can still cover both:
// the paragraph ends in a run with text and its closing run, which has that run's face and the
// attributes of its element. Null otherwise, as for a paragraph built here or one whose last run
// an edit gave another face: its mark gets an element of its own.
const UDFTextRun *foldedMark(const UDFParagraph &paragraph) {
  const UDFTextRun *closing = paragraph.closingRun();
  if (paragraph.lineFeed != UDFLineFeedPlacement::inLastRun || closing == nullptr || paragraph.inlines.size() < 2) {
    return nullptr;
  }
  const UDFTextRun *run = paragraph.inlines[paragraph.inlines.size() - 2].asText();
  return run != nullptr && !run->text.isEmpty() && run->face() == closing->face() &&
                 run->preservedAttributes == closing->preservedAttributes
             ? run
             : nullptr;
}

// An empty run stands on no piece of the pool: it forms no element.
bool formsElement(const UDFInlineNode &node) {
  const UDFTextRun *run = node.asText();
  return run == nullptr || !run->text.isEmpty();
}

// The ways a paragraph's end is written into the pool and the elements.
enum class ParagraphEnd {
  // The file folded the mark into the last run: one element covers the run's text and the line feed.
  foldedMark,
  // The run that closed the paragraph in the file covers its line feed alone, as the court's
  // editor writes it: that editor sizes the line by it, an empty line above all.
  closingRun,
  // A field whose value ends in the paragraph's line feed already ends it in the pool: another
  // line feed after it would add a line to the text and move every later offset.
  fieldOverLineFeed,
  // A zero-width space for the paragraph to stand on, then the line feed: for a paragraph that
  // forms no element, or whose last run ends in a line feed, which readers would otherwise take
  // for the paragraph's own.
  placeholderThenLineFeed,
  // The line feed after the paragraph's last element.
  lineFeed,
  // No line feed: the file gave the paragraph none and it still ends its zone.
  noLineFeed,
};

// How `paragraph` ends; `endsZone`: no block follows it in its zone.
ParagraphEnd paragraphEnd(const UDFParagraph &paragraph, bool endsZone) {
  if (paragraph.closingRun() != nullptr) {
    return foldedMark(paragraph) != nullptr ? ParagraphEnd::foldedMark : ParagraphEnd::closingRun;
  }
  if (paragraph.fieldOverLineFeed() != nullptr) {
    return ParagraphEnd::fieldOverLineFeed;
  }
  const auto last = std::find_if(paragraph.inlines.rbegin(), paragraph.inlines.rend(), formsElement);
  const UDFTextRun *lastRun = last == paragraph.inlines.rend() ? nullptr : last->asText();
  if (last == paragraph.inlines.rend() || (lastRun != nullptr && lastRun->text.endsWith(u'\n'))) {
    return ParagraphEnd::placeholderThenLineFeed;
  }
  // A paragraph the file gave no line feed keeps none while it ends its zone and its last element
  // is one that cannot be taken for a line's end, so that no offset moves. Once a block follows it
  // (a line added after the last one of a form), it takes the line feed every paragraph has: the
  // court's editor makes its lines from the line feeds of the pool, and would join the two.
  return endsZone && paragraph.lineFeed == UDFLineFeedPlacement::none ? ParagraphEnd::noLineFeed : ParagraphEnd::lineFeed;
}

// A name that XML takes for an attribute. Preserved names read from a file always are; a
// value built otherwise (from JSON, say) might not be, and is then left out.
bool isAttributeName(QStringView name) {
  if (name.isEmpty()) {
    return false;
  }
  const auto isStart = [](QChar c) { return c.isLetter() || c == u'_' || c == u':'; };
  const auto isInside = [&](QChar c) { return isStart(c) || c.isDigit() || c.isMark() || c == u'-' || c == u'.'; };
  return isStart(name.front()) && std::all_of(name.begin() + 1, name.end(), isInside);
}

// The names of the attributes in `startTag`, the text of an element's start tag as written so
// far. Values are escaped, so each attribute ends at the first double quote after its own.
std::vector<QStringView> attributeNames(QStringView startTag) {
  std::vector<QStringView> names;
  qsizetype at = startTag.indexOf(u' ');
  while (at >= 0 && at < startTag.size()) {
    const qsizetype nameStart = at + 1;
    const qsizetype equals = startTag.indexOf(u"=\"", nameStart);
    if (equals < 0) {
      break;
    }
    names.push_back(startTag.sliced(nameStart, equals - nameStart));
    const qsizetype valueEnd = startTag.indexOf(u'"', equals + 2);
    if (valueEnd < 0) {
      break;
    }
    at = valueEnd + 1;
  }
  return names;
}

// The attributes that the element carried and the model does not interpret, after those
// written from the model. One that the writer has written already (because the model has
// come to interpret it) is left out: an element never carries an attribute twice.
void preservedAttrs(UDFTextWriter &out, qsizetype elementStart, const UDFPreservedAttributes &preserved) {
  if (preserved.empty()) {
    return;
  }
  const QString startTag = out.textFrom(elementStart);
  std::vector<QStringView> written = attributeNames(startTag);
  for (const UDFPreservedAttributes::Entry &entry : preserved.entries) {
    const bool already = std::any_of(written.begin(), written.end(),
                                     [&](QStringView name) { return name.compare(entry.name, Qt::CaseInsensitive) == 0; });
    if (!already && isAttributeName(entry.name)) {
      attr(out, entry.name, entry.value);
      written.push_back(entry.name);
    }
  }
}

// The kept elements that stood before the child at `position` of their parent, each as the
// file wrote it and followed by `separator` (the writer's own line layout between children).
void keptElementsAt(UDFTextWriter &out, const std::vector<UDFPreservedElement> &kept, qsizetype position, QStringView separator) {
  for (const UDFPreservedElement &element : kept) {
    if (element.position == position) {
      out.append(element.xml);
      out.append(separator);
    }
  }
}

// Those that stood after the last of `count` children (or further than the parent now has).
void keptElementsAfter(UDFTextWriter &out, const std::vector<UDFPreservedElement> &kept, qsizetype count, QStringView separator) {
  for (const UDFPreservedElement &element : kept) {
    if (element.position >= count) {
      out.append(element.xml);
      out.append(separator);
    }
  }
}

// A paragraph with no content of its own: what a body without blocks and a cell without
// blocks are written as.
UDFParagraph defaultParagraph() {
  UDFParagraph paragraph;
  paragraph.lineSpacing = 1.15;
  paragraph.spaceBelow = 4.0;
  return paragraph;
}

// One walk over the content tree: it fills the text pool and forms the elements that refer
// to it. Offsets come from the running total of UTF-16 units, never from recounting.
class ElementWriter {
public:
  ElementWriter(UDFTextWriter &pool, UDFTextWriter &out) : pool(pool), out(out) {}

  UDFTextWriter &pool;
  UDFTextWriter &out;

  // The blocks of one zone (the body, the header, the footer, a cell) with the elements kept
  // among them.
  void blocks(const std::vector<UDFBlock> &blocks, const std::vector<UDFPreservedElement> &kept) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      keptElementsAt(out, kept, qsizetype(i), u"\n");
      block(blocks[i], i + 1 == blocks.size());
    }
    keptElementsAfter(out, kept, qsizetype(blocks.size()), u"\n");
  }

  // `endsZone`: no block follows the paragraph in its zone.
  void paragraph(const UDFParagraph &paragraph, bool endsZone);
  void footer(const UDFFooter &footer);

private:
  qsizetype m_total = 0;

  struct Piece {
    qsizetype offset;
    qsizetype length;
  };

  Piece appendToPool(QStringView text) {
    const Piece piece{m_total, UDFXMLText::appendPoolPiece(pool, text)};
    m_total += piece.length;
    return piece;
  }

  void block(const UDFBlock &block, bool endsZone) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      this->paragraph(*paragraph, endsZone);
    } else if (const UDFTable *table = block.asTable()) {
      this->table(*table);
    } else {
      pageBreak();
    }
  }

  void pageBreak() {
    const Piece piece = appendToPool(u"\n");
    out.append(u"<page-break><paragraph Alignment=\"0\" LeftIndent=\"0.0\" RightIndent=\"0.0\">"
               u"<content startOffset=\"");
    UDFNumberFormat::appendInteger(out, piece.offset);
    out.append(u"\" length=\"");
    UDFNumberFormat::appendInteger(out, piece.length);
    out.append(u"\" /></paragraph></page-break>\n");
  }

  void pieceAttrs(const Piece &piece) {
    intAttr(out, u"startOffset", piece.offset);
    intAttr(out, u"length", piece.length);
  }

  void fontAttrs(const std::optional<QString> &family, const std::optional<double> &size, const QString &paragraphFamily,
                 double paragraphSize) {
    attr(out, u"family", family ? *family : paragraphFamily);
    numberAttr(out, u"size", size.value_or(paragraphSize));
  }

  void paragraphAttrs(const UDFParagraph &paragraph);
  void textRun(const UDFTextRun &run, const Piece &piece, const QString &family, double size);
  void inlineNode(const UDFInlineNode &node, const QString &family, double size);
  void table(const UDFTable &table);
  void row(const UDFTableRow &row, qsizetype position);
  void cell(const UDFTableCell &cell);
};

// A run's element over the piece of the pool it stands on.
void ElementWriter::textRun(const UDFTextRun &run, const Piece &piece, const QString &family, double size) {
  const qsizetype start = out.size();
  out.append(u"<content");
  pieceAttrs(piece);
  fontAttrs(run.family, run.size, family, size);
  trueAttr(out, u"bold", run.bold);
  trueAttr(out, u"italic", run.italic);
  trueAttr(out, u"underline", run.underline);
  trueAttr(out, u"strikethrough", run.strikethrough);
  trueAttr(out, u"subscript", run.isSubscript);
  trueAttr(out, u"superscript", run.isSuperscript);
  writeColorAttr(out, u"foreground", run.foreground);
  writeColorAttr(out, u"background", run.background);
  nonEmptyAttr(out, u"resolver", run.resolver);
  preservedAttrs(out, start, run.preservedAttributes);
  out.append(u" />");
}

void ElementWriter::paragraphAttrs(const UDFParagraph &paragraph) {
  intAttr(out, u"Alignment", paragraph.alignment.rawValue());
  fixed2Attr(out, u"LeftIndent", paragraph.leftIndent);
  fixed2Attr(out, u"RightIndent", paragraph.rightIndent);
  if (std::fabs(paragraph.firstLineIndent) > threshold) {
    fixed2Attr(out, u"FirstLineIndent", paragraph.firstLineIndent);
  }
  if (std::fabs(paragraph.hanging) > threshold) {
    fixed2Attr(out, u"Hanging", paragraph.hanging);
  }
  // The file holds the spacing added to single spacing, as the official editor writes it.
  const double addedSpacing = std::max(paragraph.lineSpacing - 1.0, 0.0);
  if (addedSpacing > threshold) {
    fixed2Attr(out, u"LineSpacing", addedSpacing);
  }
  if (paragraph.spaceAbove > threshold) {
    fixed2Attr(out, u"SpaceAbove", paragraph.spaceAbove);
  }
  if (paragraph.spaceBelow > threshold) {
    fixed2Attr(out, u"SpaceBelow", paragraph.spaceBelow);
  }
  if (!paragraph.tabSet.empty()) {
    // Stop texts hold only digits, points, signs and colons: nothing to escape.
    out.append(u" TabSet=\"");
    bool first = true;
    for (const UDFTabStop &stop : paragraph.tabSet) {
      if (!first) {
        out.append(u',');
      }
      first = false;
      stop.appendUyapEncoded(out);
    }
    out.append(u'"');
  }
  if (paragraph.numbered) {
    attr(out, u"Numbered", u"true");
    attr(out, u"NumberType", paragraph.numberType.value_or(UDFNumberType::numberDot).rawValue());
    intAttr(out, u"ListId", paragraph.listId.value_or(1));
    intAttr(out, u"ListLevel", paragraph.listLevel);
  } else if (paragraph.bulleted) {
    attr(out, u"Bulleted", u"true");
    attr(out, u"BulletType", paragraph.bulletType.value_or(UDFBulletType::ellipse).rawValue());
    intAttr(out, u"ListId", paragraph.listId.value_or(2));
    intAttr(out, u"ListLevel", paragraph.listLevel);
  }
  nonEmptyAttr(out, u"resolver", paragraph.resolver);
}

// Writes one inline node's element, if it forms one.
void ElementWriter::inlineNode(const UDFInlineNode &node, const QString &family, double size) {
  if (!formsElement(node)) {
    return;
  }
  const qsizetype start = out.size();
  const UDFPreservedAttributes *preserved = nullptr;
  switch (node.kind()) {
  case UDFInlineNode::Kind::text: {
    const UDFTextRun &run = *node.asText();
    textRun(run, appendToPool(run.text), family, size);
    return;
  }
  case UDFInlineNode::Kind::image: {
    const UDFInlineImage &image = *node.asImage();
    const Piece piece = appendToPool(u"\uFFFC");
    out.append(u"<image");
    attr(out, u"imageData", image.base64Data);
    pieceAttrs(piece);
    if (image.width) {
      fixed2Attr(out, u"width", *image.width);
    }
    if (image.height) {
      fixed2Attr(out, u"height", *image.height);
    }
    preserved = &image.preservedAttributes;
    break;
  }
  case UDFInlineNode::Kind::tab: {
    const UDFInlineTab &tab = *node.asTab();
    const Piece piece = appendToPool(u"\t");
    out.append(u"<tab");
    pieceAttrs(piece);
    fontAttrs(tab.family, tab.size, family, size);
    preserved = &tab.preservedAttributes;
    break;
  }
  case UDFInlineNode::Kind::space: {
    const UDFInlineSpace &space = *node.asSpace();
    const Piece piece = appendToPool(space.text.isEmpty() ? QStringView(u" ") : QStringView(space.text));
    out.append(u"<space");
    pieceAttrs(piece);
    fontAttrs(space.family, space.size, family, size);
    preserved = &space.preservedAttributes;
    break;
  }
  case UDFInlineNode::Kind::field: {
    const UDFField &field = *node.asField();
    const Piece piece = appendToPool(field.value.isEmpty() ? QStringView(u" ") : QStringView(field.value));
    out.append(u"<field");
    attr(out, u"fieldName", field.name);
    attr(out, u"fieldType", field.type);
    pieceAttrs(piece);
    fontAttrs(field.family, field.size, family, size);
    trueAttr(out, u"bold", field.bold);
    trueAttr(out, u"italic", field.italic);
    trueAttr(out, u"underline", field.underline);
    writeColorAttr(out, u"foreground", field.foreground);
    preserved = &field.preservedAttributes;
    break;
  }
  }
  if (preserved) {
    preservedAttrs(out, start, *preserved);
  }
  out.append(u" />");
}

void ElementWriter::paragraph(const UDFParagraph &paragraph, bool endsZone) {
  const qsizetype start = out.size();
  out.append(u"<paragraph");
  paragraphAttrs(paragraph);
  preservedAttrs(out, start, paragraph.preservedAttributes);
  out.append(u'>');
  const QString family = paragraph.family.value_or(writtenDefaultFamily);
  const double size = paragraph.size.value_or(writtenDefaultSize);
  const std::vector<UDFPreservedElement> &kept = paragraph.preservedElements;
  const ParagraphEnd end = paragraphEnd(paragraph, endsZone);
  const bool closed = end == ParagraphEnd::foldedMark || end == ParagraphEnd::closingRun;
  const std::size_t content = paragraph.inlines.size() - (closed ? 1 : 0);
  for (std::size_t i = 0; i < content; ++i) {
    if (!kept.empty()) {
      keptElementsAt(out, kept, qsizetype(i), {});
    }
    const UDFInlineNode &node = paragraph.inlines[i];
    if (end == ParagraphEnd::foldedMark && i + 1 == content) {
      // The mark in the face of the run before it, written as the file had it.
      const UDFTextRun &folded = *node.asText();
      Piece piece = appendToPool(folded.text);
      piece.length += appendToPool(u"\n").length;
      textRun(folded, piece, family, size);
    } else {
      inlineNode(node, family, size);
    }
  }
  if (closed) {
    keptElementsAt(out, kept, qsizetype(content), {});
  }
  switch (end) {
  case ParagraphEnd::closingRun:
    textRun(*paragraph.closingRun(), appendToPool(u"\n"), family, size);
    break;
  case ParagraphEnd::placeholderThenLineFeed: {
    const Piece piece = appendToPool(u"\u200B");
    out.append(u"<content");
    pieceAttrs(piece);
    fontAttrs(std::nullopt, std::nullopt, family, size);
    out.append(u" />");
    break;
  }
  case ParagraphEnd::foldedMark:
  case ParagraphEnd::fieldOverLineFeed:
  case ParagraphEnd::lineFeed:
  case ParagraphEnd::noLineFeed:
    break;
  }
  keptElementsAfter(out, kept, qsizetype(paragraph.inlines.size()), {});
  if (end == ParagraphEnd::placeholderThenLineFeed || end == ParagraphEnd::lineFeed) {
    appendToPool(u"\n");
  }
  out.append(u"</paragraph>\n");
}

void ElementWriter::table(const UDFTable &table) {
  // At most maxColumns generated widths, whatever count the model holds.
  const qint64 columnCount = std::min(table.columnCount, UDFModelLimits::maxColumns);
  const qsizetype start = out.size();
  out.append(u"<table");
  attr(out, u"tableName", table.tableName);
  intAttr(out, u"columnCount", columnCount);
  QString widths;
  const auto appendWidth = [&widths](double width) {
    if (!widths.isEmpty()) {
      widths.append(u',');
    }
    widths.append(UDFNumberFormat::fixed2(width));
  };
  if (columnCount < 1) {
    // Also with no widths at all: a table always states at least one width.
    appendWidth(defaultTableWidth);
  } else if (qint64(table.columnSpans.size()) == columnCount) {
    std::for_each(table.columnSpans.begin(), table.columnSpans.end(), appendWidth);
  } else {
    for (qint64 i = 0; i < columnCount; ++i) {
      appendWidth(defaultTableWidth / double(columnCount));
    }
  }
  attr(out, u"columnSpans", widths);
  attr(out, u"border", table.border);
  preservedAttrs(out, start, table.preservedAttributes);
  out.append(u">\n");
  qsizetype position = 0;
  for (const UDFTableRow &row : table.rows) {
    keptElementsAt(out, table.preservedElements, position, u"\n");
    this->row(row, ++position);
  }
  keptElementsAfter(out, table.preservedElements, position, u"\n");
  out.append(u"</table>\n");
}

void ElementWriter::row(const UDFTableRow &row, qsizetype position) {
  const qsizetype start = out.size();
  out.append(u"<row");
  attr(out, u"rowName", row.rowName ? *row.rowName : QStringLiteral("row") + QString::number(position));
  attr(out, u"rowType", row.rowType);
  if (row.border) {
    attr(out, u"border", *row.border);
  }
  if (row.height) {
    fixed2Attr(out, u"height", *row.height);
  }
  preservedAttrs(out, start, row.preservedAttributes);
  out.append(u">\n");
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    keptElementsAt(out, row.preservedElements, qsizetype(i), u"\n");
    cell(row.cells[i]);
  }
  keptElementsAfter(out, row.preservedElements, qsizetype(row.cells.size()), u"\n");
  out.append(u"</row>\n");
}

void ElementWriter::cell(const UDFTableCell &cell) {
  const qsizetype start = out.size();
  out.append(u"<cell");
  intAttr(out, u"colspan", cell.colSpan);
  attr(out, u"align", cell.verticalAlign.rawValue());
  attr(out, u"border", cell.border);
  attr(out, u"borderStyle", cell.borderStyle.rawValue());
  fixed2Attr(out, u"borderWidth", cell.borderWidth);
  intAttr(out, u"borderSpec", cell.borderSpec);
  if (cell.rowSpan >= 2) {
    intAttr(out, u"rowspan", cell.rowSpan);
  }
  writeColorAttr(out, u"fillColor", cell.fillColor);
  writeColorAttr(out, u"borderColor", cell.borderColor);
  preservedAttrs(out, start, cell.preservedAttributes);
  out.append(u">\n");
  if (cell.blocks.empty()) {
    paragraph(defaultParagraph(), true);
    keptElementsAfter(out, cell.preservedElements, 0, u"\n");
  } else {
    blocks(cell.blocks, cell.preservedElements);
  }
  out.append(u"</cell>\n");
}

void ElementWriter::footer(const UDFFooter &footer) {
  const qsizetype start = out.size();
  out.append(u"<footer");
  nonEmptyAttr(out, u"pageNumber-spec", footer.pageNumberSpec);
  nonEmptyAttr(out, u"pageNumber-fontFace", footer.pageNumberFontFace);
  if (footer.pageNumberFontSize) {
    numberAttr(out, u"pageNumber-fontSize", *footer.pageNumberFontSize);
  }
  if (footer.pageNumberSpec) {
    attr(out, u"pageNumber-fontBold", footer.pageNumberFontBold ? u"true" : u"false");
    attr(out, u"pageNumber-fontItalic", footer.pageNumberFontItalic ? u"true" : u"false");
    writeColorAttr(out, u"pageNumber-color", footer.pageNumberColor);
  }
  if (footer.pageNumberSeparator) {
    attr(out, u"pageNumber-seperator", *footer.pageNumberSeparator);
  }
  if (footer.pageNumberForeStr) {
    attr(out, u"pageNumber-foreStr", *footer.pageNumberForeStr);
  }
  preservedAttrs(out, start, footer.preservedAttributes);
  out.append(u">\n");
  blocks(footer.blocks, footer.preservedElements);
  out.append(u"</footer>\n");
}

void appendPageFormat(UDFTextWriter &out, const UDFPageFormat &format) {
  const qsizetype start = out.size();
  out.append(u"<pageFormat");
  attr(out, u"mediaSizeName", format.mediaSizeName);
  fixed2Attr(out, u"leftMargin", format.leftMargin);
  fixed2Attr(out, u"rightMargin", format.rightMargin);
  fixed2Attr(out, u"topMargin", format.topMargin);
  fixed2Attr(out, u"bottomMargin", format.bottomMargin);
  intAttr(out, u"paperOrientation", format.paperOrientation.rawValue());
  fixed2Attr(out, u"headerFOffset", format.headerFOffset);
  fixed2Attr(out, u"footerFOffset", format.footerFOffset);
  preservedAttrs(out, start, format.preservedAttributes);
  out.append(u" />\n");
}

void appendBackgroundImage(UDFTextWriter &out, const UDFBackgroundImage &image) {
  const qsizetype start = out.size();
  out.append(u"<bgImage");
  attr(out, u"bgImageSource", image.source);
  attr(out, u"bgImageData", image.base64Data);
  fixed2Attr(out, u"bgImageBottomMargin", image.bottomMargin);
  fixed2Attr(out, u"bgImageUpMargin", image.topMargin);
  // The attribute's name is misspelt in every UYAP file; readers look for this spelling.
  fixed2Attr(out, u"bgImageRigtMargin", image.rightMargin);
  fixed2Attr(out, u"bgImageLeftMargin", image.leftMargin);
  preservedAttrs(out, start, image.preservedAttributes);
  out.append(u" />\n");
}

// The elements kept at one place of the template, each on a line of its own.
void appendTemplateElements(UDFTextWriter &out, const UDFDocument &document, UDFDocumentPreservedElements::TemplatePart part) {
  keptElementsAt(out, document.preservedElements.inTemplate, part, u"\n");
}

void appendStyle(UDFTextWriter &out, const UDFStyleDefinition &style) {
  const qsizetype start = out.size();
  out.append(u"<style");
  attr(out, u"name", style.name);
  attr(out, u"description", style.description);
  attr(out, u"family", style.family);
  numberAttr(out, u"size", style.size);
  if (style.name == u"default") {
    // The editor's own base style always states both flags.
    attr(out, u"bold", style.bold ? u"true" : u"false");
    attr(out, u"italic", style.italic ? u"true" : u"false");
  } else {
    trueAttr(out, u"bold", style.bold);
    trueAttr(out, u"italic", style.italic);
  }
  trueAttr(out, u"underline", style.underline);
  writeColorAttr(out, u"foreground", style.foreground);
  writeColorAttr(out, u"background", style.background);
  nonEmptyAttr(out, u"FONT_ATTRIBUTE_KEY", style.fontAttributeKey);
  preservedAttrs(out, start, style.preservedAttributes);
  out.append(u" />\n");
}

}

namespace UDFXMLSerializer {

namespace {

// The file's text in the order written, in pieces whose joins all fall on ASCII markup, so
// that its UTF-8 form can be made piece by piece without first joining a copy of the whole.
struct Pieces {
  UDFTextWriter opening;
  UDFTextWriter cdata;
  UDFTextWriter properties;
  UDFTextWriter elements;
  UDFTextWriter closing;

  qsizetype size() const { return opening.size() + cdata.size() + properties.size() + elements.size() + closing.size(); }
  template <typename Take> void takeEach(Take &&take) {
    for (UDFTextWriter *piece : {&opening, &cdata, &properties, &elements, &closing}) {
      take(*piece);
    }
  }
};

void writePieces(const UDFDocument &document, Pieces &pieces) {
  // The elements first: walking them fills the pool, which the file carries before them.
  ElementWriter elements(pieces.cdata, pieces.elements);
  elements.out.append(u"<elements");
  attr(elements.out, u"resolver", document.elementsResolver);
  elements.out.append(u">\n");
  const UDFDocumentPreservedElements &kept = document.preservedElements;
  if (document.header && (!document.header->blocks.empty() || !document.header->preservedElements.empty())) {
    const qsizetype start = elements.out.size();
    elements.out.append(u"<header");
    if (document.header->startPage) {
      attr(elements.out, u"startPage", *document.header->startPage);
    }
    preservedAttrs(elements.out, start, document.header->preservedAttributes);
    elements.out.append(u">\n");
    elements.blocks(document.header->blocks, document.header->preservedElements);
    elements.out.append(u"</header>\n");
  }
  if (document.blocks.empty()) {
    elements.paragraph(defaultParagraph(), true);
    keptElementsAfter(elements.out, kept.inElements, 0, u"\n");
  } else {
    elements.blocks(document.blocks, kept.inElements);
  }
  if (document.footer && (!document.footer->isEmpty() || !document.footer->preservedElements.empty())) {
    elements.footer(*document.footer);
  }
  elements.out.append(u"</elements>\n");

  if (pieces.cdata.contains(u"]]>")) {
    const QString pool = pieces.cdata.take();
    UDFXMLText::appendCDATABody(pieces.cdata, pool);
  }

  using Part = UDFDocumentPreservedElements::TemplatePart;
  pieces.opening.append(u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template");
  attr(pieces.opening, u"format_id", document.formatID.isEmpty() ? QStringLiteral("1.8") : document.formatID);
  pieces.opening.append(u">\n");
  appendTemplateElements(pieces.opening, document, Part::start);
  pieces.opening.append(u"<content><![CDATA[");

  pieces.properties.append(u"]]></content>\n");
  appendTemplateElements(pieces.properties, document, Part::content);
  pieces.properties.append(u"<properties>\n");
  keptElementsAt(pieces.properties, kept.inProperties, 0, u"\n");
  appendPageFormat(pieces.properties, document.pageFormat);
  keptElementsAt(pieces.properties, kept.inProperties, 1, u"\n");
  if (document.backgroundImage && !document.backgroundImage->base64Data.isEmpty()) {
    appendBackgroundImage(pieces.properties, *document.backgroundImage);
  }
  keptElementsAfter(pieces.properties, kept.inProperties, 2, u"\n");
  pieces.properties.append(u"</properties>\n");
  appendTemplateElements(pieces.properties, document, Part::properties);

  appendTemplateElements(pieces.closing, document, Part::elements);
  pieces.closing.append(u"<styles>\n");
  const std::vector<UDFStyleDefinition> styles = document.styles.empty() ? UDFStyleDefinition::defaultStyles() : document.styles;
  for (std::size_t i = 0; i < styles.size(); ++i) {
    keptElementsAt(pieces.closing, kept.inStyles, qsizetype(i), u"\n");
    appendStyle(pieces.closing, styles[i]);
  }
  keptElementsAfter(pieces.closing, kept.inStyles, qsizetype(styles.size()), u"\n");
  pieces.closing.append(u"</styles>\n");
  keptElementsAfter(pieces.closing, kept.inTemplate, Part::styles, u"\n");
  pieces.closing.append(u"</template>\n");
}

} // namespace

QString serialize(const UDFDocument &document) {
  Pieces pieces;
  writePieces(document, pieces);
  QString out;
  out.reserve(pieces.size());
  pieces.takeEach([&out](UDFTextWriter &piece) { piece.takeInto(out); });
  return out;
}

QByteArray serializeToData(const UDFDocument &document) {
  Pieces pieces;
  writePieces(document, pieces);
  // Mostly ASCII: room for the text plus a quarter, and for one more block at three bytes a
  // unit, so that encoding seldom has to move what it wrote.
  const qsizetype size = pieces.size();
  QByteArray out;
  out.reserve(size + size / 4 + 3 * (qsizetype(1) << 20));
  pieces.takeEach([&out](UDFTextWriter &piece) { piece.takeUtf8(out); });
  out.squeeze();
  return out;
}

QString serializeParagraph(const UDFParagraph &paragraph) {
  UDFTextWriter pool;
  UDFTextWriter element;
  ElementWriter(pool, element).paragraph(paragraph, true);
  QString text = pool.take();
  element.takeInto(text);
  return text;
}

UDFResult<QByteArray, UDFZipError> serializeToUDFArchive(const UDFDocument &document) {
  return UDFZipArchive::createArchive({{QStringLiteral("content.xml"), serializeToData(document)}});
}

}
