// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFEditorSnapshotPayload.h"

#include "core/render/UDFSnapshotStreamReader.h"
#include "core/render/UDFSnapshotTreeReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <type_traits>

bool UDFBridgeTableCell::operator==(const UDFBridgeTableCell &) const = default;
bool UDFBridgeTableRow::operator==(const UDFBridgeTableRow &) const = default;
bool UDFBridgeTable::operator==(const UDFBridgeTable &) const = default;
bool UDFBridgeBlock::operator==(const UDFBridgeBlock &) const = default;

namespace {

// Writers: values not given are left out.
template <typename T> void put(QJsonObject &o, const char *key, const std::optional<T> &value) {
  if (value) {
    if constexpr (std::is_same_v<T, qint64>) {
      o.insert(QLatin1String(key), QJsonValue(*value));
    } else {
      o.insert(QLatin1String(key), *value);
    }
  }
}

QJsonArray blocksToJson(const std::vector<UDFBridgeBlock> &blocks);

void putPreserved(QJsonObject &o, const std::optional<UDFPreservedAttributes> &attributes) {
  if (attributes) {
    QJsonArray pairs;
    for (const UDFPreservedAttributes::Entry &entry : attributes->entries) {
      pairs.append(QJsonArray{entry.name, entry.value});
    }
    o.insert(QLatin1String("preservedAttributes"), pairs);
  }
}

QJsonObject inlineToJson(const UDFBridgeInline &n) {
  QJsonObject o;
  o.insert(QLatin1String("kind"), n.kind);
  put(o, "text", n.text);
  put(o, "family", n.family);
  put(o, "size", n.size);
  put(o, "bold", n.bold);
  put(o, "italic", n.italic);
  put(o, "underline", n.underline);
  put(o, "strikethrough", n.strikethrough);
  put(o, "isSubscript", n.isSubscript);
  put(o, "isSuperscript", n.isSuperscript);
  put(o, "foreground", n.foreground);
  put(o, "background", n.background);
  put(o, "imageData", n.imageData);
  put(o, "mimeType", n.mimeType);
  put(o, "width", n.width);
  put(o, "height", n.height);
  put(o, "fieldName", n.fieldName);
  put(o, "fieldType", n.fieldType);
  putPreserved(o, n.preservedAttributes);
  put(o, "resolver", n.resolver);
  return o;
}

QJsonObject paragraphToJson(const UDFBridgeParagraph &p) {
  QJsonObject o;
  put(o, "alignment", p.alignment);
  put(o, "leftIndent", p.leftIndent);
  put(o, "rightIndent", p.rightIndent);
  put(o, "firstLineIndent", p.firstLineIndent);
  put(o, "hanging", p.hanging);
  put(o, "lineSpacing", p.lineSpacing);
  put(o, "spaceAbove", p.spaceAbove);
  put(o, "spaceBelow", p.spaceBelow);
  put(o, "numbered", p.numbered);
  put(o, "numberType", p.numberType);
  put(o, "bulleted", p.bulleted);
  put(o, "bulletType", p.bulletType);
  put(o, "listId", p.listId);
  put(o, "listLevel", p.listLevel);
  put(o, "family", p.family);
  put(o, "size", p.size);
  put(o, "tabSet", p.tabSet);
  QJsonArray inlines;
  for (const UDFBridgeInline &n : p.inlines) {
    inlines.append(inlineToJson(n));
  }
  o.insert(QLatin1String("inlines"), inlines);
  put(o, "resolver", p.resolver);
  putPreserved(o, p.preservedAttributes);
  put(o, "lineFeed", p.lineFeed);
  put(o, "lineFeedDigest", p.lineFeedDigest);
  return o;
}

QJsonObject tableToJson(const UDFBridgeTable &t) {
  QJsonObject o;
  put(o, "tableName", t.tableName);
  put(o, "columnCount", t.columnCount);
  if (t.columnSpans) {
    QJsonArray spans;
    for (double w : *t.columnSpans) {
      spans.append(w);
    }
    o.insert(QLatin1String("columnSpans"), spans);
  }
  put(o, "border", t.border);
  QJsonArray rows;
  for (const UDFBridgeTableRow &row : t.rows) {
    QJsonObject r;
    put(r, "rowName", row.rowName);
    put(r, "rowType", row.rowType);
    put(r, "height", row.height);
    put(r, "border", row.border);
    QJsonArray cells;
    for (const UDFBridgeTableCell &cell : row.cells) {
      QJsonObject c;
      put(c, "colSpan", cell.colSpan);
      put(c, "rowSpan", cell.rowSpan);
      put(c, "verticalAlign", cell.verticalAlign);
      put(c, "fillColor", cell.fillColor);
      put(c, "border", cell.border);
      put(c, "borderStyle", cell.borderStyle);
      put(c, "borderWidth", cell.borderWidth);
      put(c, "borderColor", cell.borderColor);
      put(c, "borderSpec", cell.borderSpec);
      c.insert(QLatin1String("blocks"), blocksToJson(cell.blocks));
      putPreserved(c, cell.preservedAttributes);
      cells.append(c);
    }
    r.insert(QLatin1String("cells"), cells);
    putPreserved(r, row.preservedAttributes);
    rows.append(r);
  }
  o.insert(QLatin1String("rows"), rows);
  putPreserved(o, t.preservedAttributes);
  return o;
}

QJsonArray blocksToJson(const std::vector<UDFBridgeBlock> &blocks) {
  QJsonArray out;
  for (const UDFBridgeBlock &block : blocks) {
    QJsonObject o;
    o.insert(QLatin1String("kind"), block.kind);
    if (block.paragraph) {
      o.insert(QLatin1String("paragraph"), paragraphToJson(*block.paragraph));
    }
    if (block.table) {
      o.insert(QLatin1String("table"), tableToJson(*block.table));
    }
    if (block.loadedIndex) {
      o.insert(QLatin1String("index"), QJsonValue(*block.loadedIndex));
    }
    out.append(o);
  }
  return out;
}

} // namespace

// The stream reader reads a well-formed snapshot without a JSON tree; what it is not sure of,
// the tree reader reads again, so that results and error texts stay those of the tree reader.
UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> UDFEditorSnapshotPayload::decode(const QByteArray &json,
                                                                                             const UDFEditorLoadedPage *loaded) {
  if (std::optional<UDFEditorSnapshotPayload> payload = UDFSnapshotStreamReader::read(json, loaded)) {
    return std::move(*payload);
  }
  return UDFSnapshotTreeReader::read(json, loaded);
}

UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> UDFEditorSnapshotPayload::decode(QStringView json,
                                                                                             const UDFEditorLoadedPage *loaded) {
  if (std::optional<UDFEditorSnapshotPayload> payload = UDFSnapshotStreamReader::read(json, loaded)) {
    return std::move(*payload);
  }
  return UDFSnapshotTreeReader::read(json.toUtf8(), loaded);
}

QJsonObject UDFEditorSnapshotPayload::toJson() const {
  QJsonObject o;
  if (headerBlocks) {
    o.insert(QLatin1String("headerBlocks"), blocksToJson(*headerBlocks));
  }
  o.insert(QLatin1String("bodyBlocks"), blocksToJson(bodyBlocks));
  if (footerBlocks) {
    o.insert(QLatin1String("footerBlocks"), blocksToJson(*footerBlocks));
  }
  return o;
}

QByteArray UDFEditorSnapshotPayload::encode() const { return QJsonDocument(toJson()).toJson(QJsonDocument::Compact); }
