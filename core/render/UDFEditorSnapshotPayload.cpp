// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFEditorSnapshotPayload.h"

#include "core/render/UDFSnapshotFields.h"
#include "core/render/UDFSnapshotStreamReader.h"
#include "core/render/UDFSnapshotTreeReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <type_traits>
#include <variant>

// Turns an editor snapshot's JSON text into payload structs and back, and defines their
// comparisons. Writing starts in toJson and descends through blocksToJson, which calls
// paragraphToJson or tableToJson; a table's cells call blocksToJson again, so nesting is followed
// by recursion. Reading is handed to two readers in turn, the tree reader running only when the
// stream reader returns nothing. The functions share no state. The comparisons are defaulted here
// because cells hold blocks and blocks hold tables, so the types are complete only after the
// header's last one.
bool UDFBridgeTableCell::operator==(const UDFBridgeTableCell &) const = default;
bool UDFBridgeTableRow::operator==(const UDFBridgeTableRow &) const = default;
bool UDFBridgeTable::operator==(const UDFBridgeTable &) const = default;
// loadedBlock is compared as a pointer: two blocks with the same index are unequal if they point
// to separate copies of the same content.
bool UDFBridgeBlock::operator==(const UDFBridgeBlock &) const = default;

namespace {

// Writers: values not given are left out.
template <typename T> void put(QJsonObject &o, QLatin1StringView key, const std::optional<T> &value) {
  if (value) {
    // QJsonValue stores a qint64 as an integer, so a list id above 2^53 is not rounded as a double
    // would be.
    if constexpr (std::is_same_v<T, qint64>) {
      o.insert(key, QJsonValue(*value));
    } else {
      o.insert(key, *value);
    }
  }
}

void put(QJsonObject &o, QLatin1StringView key, const std::optional<UDFPreservedAttributes> &attributes) {
  if (attributes) {
    // Pairs in an array keep the order of the entries and any repeated name, which a JSON object
    // would lose. Given but empty attributes become [], while attributes not given leave the key
    // out.
    QJsonArray pairs;
    for (const UDFPreservedAttributes::Entry &entry : attributes->entries) {
      pairs.append(QJsonArray{entry.name, entry.value});
    }
    o.insert(key, pairs);
  }
}

// The record's members that UDFSnapshotFields lists.
template <typename Record, std::size_t N>
void putFields(QJsonObject &o, const std::array<UDFSnapshotField<Record>, N> &fields, const Record &record) {
  for (const UDFSnapshotField<Record> &field : fields) {
    const QLatin1StringView key(field.key.data(), qsizetype(field.key.size()));
    // The member pointer's type picks the writer: the plain overload wins over the template for
    // preserved attributes, and the template takes the other optional types.
    std::visit([&](auto member) { put(o, key, record.*member); }, field.member);
  }
}

QJsonArray blocksToJson(const std::vector<UDFBridgeBlock> &blocks);

QJsonObject inlineToJson(const UDFBridgeInline &n) {
  QJsonObject o;
  o.insert(QLatin1String("kind"), n.kind);
  putFields(o, UDFSnapshotFields::inlineNode, n);
  return o;
}

QJsonObject paragraphToJson(const UDFBridgeParagraph &p) {
  QJsonObject o;
  putFields(o, UDFSnapshotFields::paragraph, p);
  QJsonArray inlines;
  for (const UDFBridgeInline &n : p.inlines) {
    inlines.append(inlineToJson(n));
  }
  // Written even when empty, unlike the optional fields.
  o.insert(QLatin1String("inlines"), inlines);
  return o;
}

QJsonObject tableToJson(const UDFBridgeTable &t) {
  QJsonObject o;
  putFields(o, UDFSnapshotFields::table, t);
  // An empty list is still written as [], so it stays distinct from spans not given.
  if (t.columnSpans) {
    QJsonArray spans;
    for (double w : *t.columnSpans) {
      spans.append(w);
    }
    o.insert(QLatin1String("columnSpans"), spans);
  }
  QJsonArray rows;
  for (const UDFBridgeTableRow &row : t.rows) {
    QJsonObject r;
    putFields(r, UDFSnapshotFields::row, row);
    QJsonArray cells;
    for (const UDFBridgeTableCell &cell : row.cells) {
      QJsonObject c;
      putFields(c, UDFSnapshotFields::cell, cell);
      c.insert(QLatin1String("blocks"), blocksToJson(cell.blocks));
      cells.append(c);
    }
    r.insert(QLatin1String("cells"), cells);
    rows.append(r);
  }
  o.insert(QLatin1String("rows"), rows);
  return o;
}

QJsonArray blocksToJson(const std::vector<UDFBridgeBlock> &blocks) {
  QJsonArray out;
  for (const UDFBridgeBlock &block : blocks) {
    QJsonObject o;
    o.insert(QLatin1String("kind"), block.kind);
    // These three tests look at what is set, not at kind, so keeping the two in agreement is up to
    // whoever fills the block.
    if (block.paragraph) {
      o.insert(QLatin1String("paragraph"), paragraphToJson(*block.paragraph));
    }
    if (block.table) {
      o.insert(QLatin1String("table"), tableToJson(*block.table));
    }
    if (block.loadedIndex) {
      // Only the index goes out; neither loadedBlock nor a page stamp is written.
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
    // The move spares a deep copy of all blocks, since the dereferenced optional would otherwise
    // be copied.
    return std::move(*payload);
  }
  return UDFSnapshotTreeReader::read(json, loaded);
}

UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> UDFEditorSnapshotPayload::decode(QStringView json,
                                                                                             const UDFEditorLoadedPage *loaded) {
  if (std::optional<UDFEditorSnapshotPayload> payload = UDFSnapshotStreamReader::read(json, loaded)) {
    return std::move(*payload);
  }
  // The UTF-8 copy is paid for only on this fallback path.
  return UDFSnapshotTreeReader::read(json.toUtf8(), loaded);
}

QJsonObject UDFEditorSnapshotPayload::toJson() const {
  QJsonObject o;
  // A zone not given has no key, while a given zone without blocks becomes [].
  if (headerBlocks) {
    o.insert(QLatin1String("headerBlocks"), blocksToJson(*headerBlocks));
  }
  o.insert(QLatin1String("bodyBlocks"), blocksToJson(bodyBlocks));
  if (footerBlocks) {
    o.insert(QLatin1String("footerBlocks"), blocksToJson(*footerBlocks));
  }
  return o;
}

// QJsonObject keeps its keys sorted, so the order of the inserts above does not affect the text.
QByteArray UDFEditorSnapshotPayload::encode() const { return QJsonDocument(toJson()).toJson(QJsonDocument::Compact); }
