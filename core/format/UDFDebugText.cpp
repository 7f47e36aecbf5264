// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDebugText.h"

#include "base/UDFNumberFormat.h"
#include "core/format/UDFDocumentService.h"

#include <QMap>
#include <QStringList>

namespace {

QString number(double value) {
  QString text = UDFNumberFormat::fixed3(value);
  while (text.endsWith(QLatin1Char('0'))) {
    text.chop(1);
  }
  if (text.endsWith(QLatin1Char('.'))) {
    text.chop(1);
  }
  return text;
}

// Keeps a value on one line, which the line-by-line comparison of dumps relies on. Backslashes are
// doubled first; done later, that step would also double the ones the other replacements put in,
// and a quote would come out as two backslashes and a quote.
QString escapedInQuotes(const QString &text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('"'), QLatin1String("\\\""))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"))
      .replace(QLatin1Char('\r'), QLatin1String("\\r"))
      .replace(QLatin1Char('\t'), QLatin1String("\\t"));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// `Line` picks one of these overloads by the value's type. A plain int would fit double, qint64
// and bool equally well and fail to compile, which is why sizes and positions are cast to qint64
// where they are passed in. A type that is new to the dump needs its own overload here.
QString show(const QString &v) { return escapedInQuotes(v); }
QString show(double v) { return number(v); }
QString show(qint64 v) { return QString::number(v); }
QString show(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString show(const UDFARGBColor &v) { return v.uyapSignedIntString(); }
QString show(UDFAlignment v) { return v.cssTextAlign(); }
QString show(UDFNumberType v) { return v.rawValue(); }
QString show(UDFBulletType v) { return v.rawValue(); }
QString show(UDFCellBorderStyle v) { return v.rawValue(); }
QString show(UDFCellVerticalAlign v) { return v.rawValue(); }
QString show(UDFLineFeedPlacement v) { return v.rawValue(); }
QString show(UDFPaperOrientation v) { return QString::number(v.rawValue()); }

// Elements are separated by commas without spaces, so 36 and 72.5 give [36,72.5] and an empty list
// gives [].
QString show(const std::vector<double> &v) {
  QStringList parts;
  for (double d : v) {
    parts.append(number(d));
  }
  return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString show(const std::vector<UDFTabStop> &v) {
  QStringList parts;
  for (const UDFTabStop &stop : v) {
    parts.append(stop.uyapEncoded());
  }
  return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Lets a large value be dumped by its length alone. A value that is present but empty gives 0 and
// is listed, while an absent one stays absent and leaves no field in the line.
template <typename T> std::optional<qint64> sizeOf(const std::optional<T> &value) {
  return value ? std::optional<qint64>(value->size()) : std::nullopt;
}

// Collects "key=value" for the fields that differ from a default-built value.
class Line {
public:
  // Two spaces for each level: a node at depth 3 starts after six spaces.
  Line(int depth, const char *name) : m_text(QString(depth * 2, QLatin1Char(' ')) + QLatin1String(name)) {}

  // Both arguments must have the same type, as `T` is deduced from each, so callers write 0.0 or
  // QString() for a default. A field that equals its default leaves no trace in the line. A NaN
  // equals nothing, itself included, and is therefore listed.
  template <typename T> Line &field(const char *key, const T &value, const T &defaultValue) {
    if (!(value == defaultValue)) {
      m_text += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') + show(value);
    }
    return *this;
  }

  // Chosen over the overload above whenever the value is an optional, being the more specialised
  // of the two. The default is accepted but ignored: presence alone decides, so an optional
  // holding false or 0 is still listed. Calls with two arguments can only reach this one, so they
  // work for optional fields alone.
  template <typename T> Line &field(const char *key, const std::optional<T> &value, const std::optional<T> & = std::nullopt) {
    if (value) {
      m_text += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') + show(*value);
    }
    return *this;
  }

  // A field that is always listed.
  template <typename T> Line &always(const char *key, const T &value) {
    m_text += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') + show(value);
    return *this;
  }

  // The attributes kept unread, in file order, when there are any.
  Line &preserved(const UDFPreservedAttributes &attributes) {
    // The braces set these attributes apart from the model's own fields, so a kept attribute
    // called "size" cannot be mistaken for the field of that name.
    if (!attributes.empty()) {
      QStringList pairs;
      for (const UDFPreservedAttributes::Entry &entry : attributes.entries) {
        pairs.append(entry.name + QLatin1Char('=') + escapedInQuotes(entry.value));
      }
      m_text += QLatin1String(" kept{") + pairs.join(QLatin1Char(' ')) + QLatin1Char('}');
    }
    return *this;
  }

  // Returns a copy, because the callers chain on a temporary `Line` that is gone at the end of the
  // statement.
  QString text() const { return m_text; }

private:
  QString m_text;
};

// Declared ahead because the calls form a circle: blocks lead to tables, tables to cells, and
// cells back to blocks.
void dumpBlocks(const std::vector<UDFBlock> &blocks, int depth, QStringList &out);

// Elements kept unread, one line each, after the children they follow.
void dumpKeptElements(const std::vector<UDFPreservedElement> &elements, const char *where, int depth, QStringList &out) {
  for (const UDFPreservedElement &element : elements) {
    // `where` is made a QString first. As a plain character pointer it would convert to bool
    // sooner than to QString, and the line would read in=true.
    out.append(Line(depth, "keptElement")
                   .always("in", QString::fromLatin1(where))
                   .always("at", qint64(element.position))
                   .always("xml", element.xml)
                   .text());
  }
}

// The `as` calls are tried in turn, and the first that gives a non-null pointer decides the line.
// A kind of inline that none of them recognises adds no line, so a new kind needs a branch here to
// show up in dumps.
void dumpInline(const UDFInlineNode &node, int depth, QStringList &out) {
  if (const UDFTextRun *r = node.asText()) {
    // A default-built run supplies the values to compare with, so a default changed in the type is
    // followed here without an edit.
    const UDFTextRun d;
    out.append(Line(depth, "text")
                   .always("text", r->text)
                   .field("family", r->family)
                   .field("size", r->size)
                   .field("bold", r->bold, d.bold)
                   .field("italic", r->italic, d.italic)
                   .field("underline", r->underline, d.underline)
                   .field("strikethrough", r->strikethrough, d.strikethrough)
                   .field("subscript", r->isSubscript, d.isSubscript)
                   .field("superscript", r->isSuperscript, d.isSuperscript)
                   .field("foreground", r->foreground)
                   .field("background", r->background)
                   .field("resolver", r->resolver)
                   .preserved(r->preservedAttributes)
                   .text());
  } else if (const UDFInlineImage *i = node.asImage()) {
    // The data is shown by its size alone: two images of equal length and equal attributes give
    // the same line even if their contents differ.
    out.append(Line(depth, "image")
                   .field("mimeType", i->mimeType, QString())
                   .always("bytes", qint64(i->base64Data.size()))
                   .field("width", i->width)
                   .field("height", i->height)
                   .field("altText", i->altText)
                   .preserved(i->preservedAttributes)
                   .text());
  } else if (const UDFInlineTab *t = node.asTab()) {
    out.append(Line(depth, "tab").field("family", t->family).field("size", t->size).preserved(t->preservedAttributes).text());
  } else if (const UDFInlineSpace *s = node.asSpace()) {
    // The text is listed even when empty, so the characters that make up the space can be
    // compared.
    out.append(Line(depth, "space")
                   .always("text", s->text)
                   .field("family", s->family)
                   .field("size", s->size)
                   .preserved(s->preservedAttributes)
                   .text());
  } else if (const UDFField *f = node.asField()) {
    const UDFField d;
    out.append(Line(depth, "field")
                   .always("name", f->name)
                   .field("type", f->type, d.type)
                   .field("value", f->value, d.value)
                   .field("family", f->family)
                   .field("size", f->size)
                   .field("bold", f->bold, d.bold)
                   .field("italic", f->italic, d.italic)
                   .field("underline", f->underline, d.underline)
                   .field("foreground", f->foreground)
                   .preserved(f->preservedAttributes)
                   .text());
  }
}

// Writes the paragraph's own line, then its inlines and kept elements one level deeper. A
// paragraph at depth 2 thus has its text runs at depth 3, after six spaces.
void dumpParagraph(const UDFParagraph &p, int depth, QStringList &out) {
  const UDFParagraph d;
  out.append(Line(depth, "paragraph")
                 .field("alignment", p.alignment, d.alignment)
                 .field("leftIndent", p.leftIndent, d.leftIndent)
                 .field("rightIndent", p.rightIndent, d.rightIndent)
                 .field("firstLineIndent", p.firstLineIndent, d.firstLineIndent)
                 .field("hanging", p.hanging, d.hanging)
                 .field("lineSpacing", p.lineSpacing, d.lineSpacing)
                 .field("spaceAbove", p.spaceAbove, d.spaceAbove)
                 .field("spaceBelow", p.spaceBelow, d.spaceBelow)
                 .field("tabSet", p.tabSet, d.tabSet)
                 .field("numbered", p.numbered, d.numbered)
                 .field("numberType", p.numberType)
                 .field("bulleted", p.bulleted, d.bulleted)
                 .field("bulletType", p.bulletType)
                 .field("listId", p.listId)
                 .field("listLevel", p.listLevel, d.listLevel)
                 .field("resolver", p.resolver)
                 .field("family", p.family)
                 .field("size", p.size)
                 .field("lineFeed", p.lineFeed, d.lineFeed)
                 .preserved(p.preservedAttributes)
                 .text());
  for (const UDFInlineNode &node : p.inlines) {
    dumpInline(node, depth + 1, out);
  }
  dumpKeptElements(p.preservedElements, "paragraph", depth + 1, out);
}

// Rows stand one level below the table, cells two and the cells' blocks three. In a table at depth
// 2 the cells are at depth 4, and a table nested in one of them starts at depth 5.
void dumpTable(const UDFTable &t, int depth, QStringList &out) {
  const UDFTable d;
  out.append(Line(depth, "table")
                 .field("name", t.tableName, d.tableName)
                 .field("columns", t.columnCount, d.columnCount)
                 .field("spans", t.columnSpans, d.columnSpans)
                 .field("border", t.border, d.border)
                 .preserved(t.preservedAttributes)
                 .text());
  // The defaults for rows and cells are built once, outside the loops, as they are only compared
  // with.
  const UDFTableRow dr;
  const UDFTableCell dc;
  for (const UDFTableRow &row : t.rows) {
    out.append(Line(depth + 1, "row")
                   .field("name", row.rowName)
                   .field("type", row.rowType, dr.rowType)
                   .field("height", row.height)
                   .field("border", row.border)
                   .preserved(row.preservedAttributes)
                   .text());
    for (const UDFTableCell &cell : row.cells) {
      out.append(Line(depth + 2, "cell")
                     .field("colSpan", cell.colSpan, dc.colSpan)
                     .field("rowSpan", cell.rowSpan, dc.rowSpan)
                     .field("verticalAlign", cell.verticalAlign, dc.verticalAlign)
                     .field("fill", cell.fillColor)
                     .field("border", cell.border, dc.border)
                     .field("borderStyle", cell.borderStyle, dc.borderStyle)
                     .field("borderWidth", cell.borderWidth, dc.borderWidth)
                     .field("borderColor", cell.borderColor)
                     .field("borderSpec", cell.borderSpec, dc.borderSpec)
                     .preserved(cell.preservedAttributes)
                     .text());
      dumpBlocks(cell.blocks, depth + 3, out);
      // Kept elements take the depth of their owner's children: here that of the cell's blocks,
      // below that of the row's cells, and last that of the table's rows. The "in" value names the
      // owner.
      dumpKeptElements(cell.preservedElements, "cell", depth + 3, out);
    }
    dumpKeptElements(row.preservedElements, "row", depth + 2, out);
  }
  dumpKeptElements(t.preservedElements, "table", depth + 1, out);
}

void dumpBlocks(const std::vector<UDFBlock> &blocks, int depth, QStringList &out) {
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      dumpParagraph(*p, depth, out);
    } else if (const UDFTable *t = block.asTable()) {
      dumpTable(*t, depth, out);
    } else {
      // Whatever is neither a paragraph nor a table is listed as a page break, so a further kind
      // of block would appear under that name until it gets its own branch.
      out.append(Line(depth, "pageBreak").text());
    }
  }
}

// The order of the sections is fixed, as the comparison of two dumps depends on it. The document
// line is at depth 0, its parts are at depth 1, and the blocks of header, body and footer are at
// depth 2.
void dumpDocument(const UDFDocument &doc, QStringList &out) {
  const UDFDocument d;
  // Chars counts UTF-16 units and Bytes the stored bytes, so the two differ for Turkish text: one
  // ş adds 1 to the first and, in UTF-8, 2 to the second.
  out.append(Line(0, "document")
                 .field("formatID", doc.formatID, d.formatID)
                 .field("resolver", doc.elementsResolver, d.elementsResolver)
                 .field("rawXMLFallback", doc.wasRawXMLFallback, d.wasRawXMLFallback)
                 .field("rawContentXMLChars", sizeOf(doc.rawContentXML))
                 .field("rawContentXMLBytes", sizeOf(doc.rawContentXMLData))
                 .field("signatureBytes", sizeOf(doc.signatureData()))
                 .text());
  const UDFPageFormat &f = doc.pageFormat;
  const UDFPageFormat df;
  out.append(Line(1, "pageFormat")
                 .field("media", f.mediaSizeName, df.mediaSizeName)
                 .field("left", f.leftMargin, df.leftMargin)
                 .field("right", f.rightMargin, df.rightMargin)
                 .field("top", f.topMargin, df.topMargin)
                 .field("bottom", f.bottomMargin, df.bottomMargin)
                 .field("orientation", f.paperOrientation, df.paperOrientation)
                 .field("headerOffset", f.headerFOffset, df.headerFOffset)
                 .field("footerOffset", f.footerFOffset, df.footerFOffset)
                 .preserved(f.preservedAttributes)
                 .text());
  if (const auto &b = doc.backgroundImage) {
    // The margins are compared with a literal zero, not with those of a default-built background.
    out.append(Line(1, "background")
                   .always("source", b->source)
                   .always("bytes", qint64(b->base64Data.size()))
                   .field("top", b->topMargin, 0.0)
                   .field("bottom", b->bottomMargin, 0.0)
                   .field("left", b->leftMargin, 0.0)
                   .field("right", b->rightMargin, 0.0)
                   .preserved(b->preservedAttributes)
                   .text());
  }
  // The styles are compared as a whole list. One changed style brings a line for each style in the
  // document, including those that are unchanged, so the dump shows the full set in its order.
  if (!(doc.styles == d.styles)) {
    for (const UDFStyleDefinition &s : doc.styles) {
      out.append(Line(1, "style")
                     .always("name", s.name)
                     .field("description", s.description, QString())
                     .field("family", s.family, QString())
                     .always("size", s.size)
                     .field("bold", s.bold, false)
                     .field("italic", s.italic, false)
                     .field("underline", s.underline, false)
                     .field("foreground", s.foreground)
                     .field("background", s.background)
                     .field("fontAttributeKey", s.fontAttributeKey)
                     .preserved(s.preservedAttributes)
                     .text());
    }
  }
  // The properties are parsed anew from the carried entry that holds them. QMap iterates in
  // ascending key order, so their order in the file does not affect the dump.
  const QMap<QString, QString> properties = UDFDocumentService::documentProperties(doc);
  for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
    out.append(Line(1, "property").always("key", it.key()).always("value", it.value()).text());
  }
  for (const UDFArchiveEntrySummary &e : doc.archiveEntries()) {
    out.append(Line(1, "entry")
                   .always("name", e.name)
                   .always("compressed", e.compressedSize)
                   .always("uncompressed", e.uncompressedSize)
                   .field("crc32", e.crc32Hex, QString())
                   .text());
  }
  // These are the entries a save gives back. Their position relative to content.xml is listed too,
  // because `UDFContainerLayout::write` places the content by it.
  for (const UDFCarriedEntry &e : doc.carriedEntries) {
    out.append(Line(1, "carried")
                   .always("name", e.name)
                   .always("bytes", qint64(e.data.size()))
                   .field("beforeContent", e.beforeContent, false)
                   .text());
  }
  if (!doc.uncoveredText.isEmpty()) {
    out.append(Line(1, "uncovered").always("text", doc.uncoveredText).text());
  }
  if (doc.header) {
    out.append(Line(1, "header").field("startPage", doc.header->startPage).preserved(doc.header->preservedAttributes).text());
    dumpBlocks(doc.header->blocks, 2, out);
    dumpKeptElements(doc.header->preservedElements, "header", 2, out);
  }
  // Printed even when there are no blocks. Header and body blocks share depth 2, so without this
  // line the body's first block would read as part of the header.
  out.append(Line(1, "body").text());
  dumpBlocks(doc.blocks, 2, out);
  dumpKeptElements(doc.preservedElements.inElements, "elements", 2, out);
  if (const auto &footer = doc.footer) {
    // Needed only for the two fields that are not optional; the others are listed by presence.
    const UDFFooter dfo;
    out.append(Line(1, "footer")
                   .field("pageNumberSpec", footer->pageNumberSpec)
                   .field("fontFace", footer->pageNumberFontFace)
                   .field("fontSize", footer->pageNumberFontSize)
                   .field("bold", footer->pageNumberFontBold, dfo.pageNumberFontBold)
                   .field("italic", footer->pageNumberFontItalic, dfo.pageNumberFontItalic)
                   .field("color", footer->pageNumberColor)
                   .field("separator", footer->pageNumberSeparator)
                   .field("foreStr", footer->pageNumberForeStr)
                   .preserved(footer->preservedAttributes)
                   .text());
    dumpBlocks(footer->blocks, 2, out);
    dumpKeptElements(footer->preservedElements, "footer", 2, out);
  }
  // These belong to the document's parts outside the body, hence depth 1, and they come after the
  // footer.
  dumpKeptElements(doc.preservedElements.inTemplate, "template", 1, out);
  dumpKeptElements(doc.preservedElements.inProperties, "properties", 1, out);
  dumpKeptElements(doc.preservedElements.inStyles, "styles", 1, out);
}

}

// The document line is there in any case, so the closing line break can be added without a check.
QString toDebugText(const UDFDocument &document) {
  QStringList lines;
  dumpDocument(document, lines);
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString toDebugText(const std::vector<UDFBlock> &blocks) {
  QStringList lines;
  dumpBlocks(blocks, 0, lines);
  // An empty list gives an empty string, not a lone line break.
  return lines.join(QLatin1Char('\n')) + (lines.isEmpty() ? QString() : QStringLiteral("\n"));
}
