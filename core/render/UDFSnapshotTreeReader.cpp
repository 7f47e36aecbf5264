// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFSnapshotTreeReader.h"

#include "core/model/UDFDocument.h"
#include "core/model/UDFModelLimits.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/render/UDFSnapshotFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <variant>

namespace {

// Thrown inside the reader only; read() turns it into an error value.
struct DecodeFailure {
  // Complete message, path included; read() passes it on unchanged.
  QString description;
  // Set only when a reference to loaded blocks can't be resolved, so the caller can tell that case
  // from a malformed snapshot.
  bool needsFullSnapshot = false;
};

// The blocks of one zone of the loaded page, which the zone's top-level references may name.
// Without blocks (no loaded page, another page's stamp, a zone the page did not have, or a
// table cell) every reference fails.
struct SnapshotLoadedZone {
  // Shared owner of the blocks below. appendLoadedBlocks hands a share of it to each block it
  // makes.
  std::shared_ptr<const UDFDocument> document;
  // Points into `document`, so it's valid only while that is held. Null means no reference can
  // resolve, which differs from a zone that exists but is empty only in how it came about: both
  // refuse any index.
  const std::vector<UDFBlock> *blocks = nullptr;
};

// Where a value sits in the snapshot ("bodyBlocks[3].paragraph.inlines[0]"). A long snapshot
// holds hundreds of thousands of values, so the text is built only for an error message; each
// step lives on the stack of the reader that reads it.
struct SnapshotValuePath {
  // Not owned: the parent step must outlive this one. That holds because a reader passes its steps
  // down only to the calls it makes. Null at the root.
  const SnapshotValuePath *parent = nullptr;
  // A view, so the string given to member() or element() must live as long as the step. Empty only
  // at the root.
  QStringView key;
  // Position in the array under `key`, or -1 when the step is no array element; 0 is a real
  // position.
  qsizetype index = -1;

  // Recurses to the root first, then appends its own step on the way back. The steps {bodyBlocks,
  // 3}, {paragraph, -1}, {inlines, 0} give "bodyBlocks[3]", then ".paragraph", then ".inlines[0]".
  // The dot is skipped while the text is empty, so a key directly under the root gets none in
  // front.
  QString text() const {
    QString out = parent ? parent->text() : QString();
    if (!key.isEmpty()) {
      if (!out.isEmpty()) {
        out += QLatin1Char('.');
      }
      out += key;
    }
    if (index >= 0) {
      out += QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    }
    return out;
  }
};

// Reads one JSON object's members with exact key matching and strict JSON types.
class ObjectReader {
public:
  // Keeps a reference to `path`, which must outlive the reader. A temporary step passed as an
  // argument is enough when the reader is a local of the called function, as in the read functions
  // below.
  ObjectReader(const QJsonValue &value, const SnapshotValuePath &path) : m_path(path) {
    if (!value.isObject()) {
      fail(QStringLiteral("Expected an object"));
    }
    m_object = value.toObject();
  }

  // Without a key the message names the object itself, with a key that member of it. The root's
  // path has no text, hence "<root>". Failures raised here never ask for a full snapshot.
  [[noreturn]] void fail(const QString &what, const QString &key = {}) const {
    const QString where = key.isEmpty() ? m_path.text() : member(key).text();
    throw DecodeFailure{what + QLatin1String(" at ") + (where.isEmpty() ? QStringLiteral("<root>") : where), false};
  }

  // The step points at this reader's path and views `key`, so it must outlive neither.
  SnapshotValuePath member(const QString &key) const { return SnapshotValuePath{&m_path, key, -1}; }
  SnapshotValuePath element(const QString &key, qsizetype index) const { return SnapshotValuePath{&m_path, key, index}; }

  // The member, or nothing when it is absent or null.
  std::optional<QJsonValue> optional(const QString &key) const {
    const auto it = m_object.constFind(key);
    // A null member counts as absent, so a writer may send null for an optional key instead of
    // leaving it out.
    if (it == m_object.constEnd() || it->isNull()) {
      return std::nullopt;
    }
    return *it;
  }

  // Null fails here too, with the same message as a missing key. An empty string or array passes.
  QJsonValue required(const QString &key) const {
    auto value = optional(key);
    if (!value) {
      fail(QStringLiteral("Missing required key"), key);
    }
    return *value;
  }

  // The typed getters take a value already fetched and use `key` only for the message. The type
  // test must come first: Qt's toString() and its siblings return a default on another type, which
  // would turn bad input into an empty or zero value.
  QString text(const QString &key, const QJsonValue &value) const {
    if (!value.isString()) {
      fail(QStringLiteral("Expected a string"), key);
    }
    return value.toString();
  }
  double number(const QString &key, const QJsonValue &value) const {
    if (!value.isDouble()) {
      fail(QStringLiteral("Expected a number"), key);
    }
    return value.toDouble();
  }
  // 2.5 gives 0 and 1 from the two probes and is refused; 7 gives 7 twice and passes. A single
  // probe with fallback 0 couldn't tell a true 0 from a failed conversion.
  qint64 integer(const QString &key, const QJsonValue &value) const {
    // Two probes with different fallbacks tell a whole 64-bit value from anything else.
    if (!value.isDouble() || value.toInteger(0) != value.toInteger(1)) {
      fail(QStringLiteral("Expected an integer"), key);
    }
    return value.toInteger();
  }
  bool flag(const QString &key, const QJsonValue &value) const {
    if (!value.isBool()) {
      fail(QStringLiteral("Expected a boolean"), key);
    }
    return value.toBool();
  }
  QJsonArray array(const QString &key, const QJsonValue &value) const {
    if (!value.isArray()) {
      fail(QStringLiteral("Expected an array"), key);
    }
    return value.toArray();
  }

  // The opt getters give nothing only for an absent or null member. A member of the wrong type
  // still throws, so bad data isn't mistaken for a missing setting.
  std::optional<QString> optText(const QString &key) const {
    auto v = optional(key);
    return v ? std::optional(text(key, *v)) : std::nullopt;
  }
  std::optional<double> optNumber(const QString &key) const {
    auto v = optional(key);
    return v ? std::optional(number(key, *v)) : std::nullopt;
  }
  std::optional<qint64> optInteger(const QString &key) const {
    auto v = optional(key);
    return v ? std::optional(integer(key, *v)) : std::nullopt;
  }
  std::optional<bool> optFlag(const QString &key) const {
    auto v = optional(key);
    return v ? std::optional(flag(key, *v)) : std::nullopt;
  }

private:
  QJsonObject m_object;
  const SnapshotValuePath &m_path;
};

// Declared ahead because the readers are mutually recursive: a block may hold a table, whose rows
// hold cells, whose cells hold blocks again through readBlocks.
void readBlockInto(const QJsonValue &value, const SnapshotValuePath &path, int tableDepth, const SnapshotLoadedZone &zone,
                   std::vector<UDFBridgeBlock> &blocks);

// The default zone has no blocks, which is how table cells, whose reader passes none, come to
// refuse references.
std::vector<UDFBridgeBlock> readBlocks(const ObjectReader &owner, const QString &key, const QJsonValue &value, int tableDepth,
                                       const SnapshotLoadedZone &zone = {}) {
  const QJsonArray items = owner.array(key, value);
  std::vector<UDFBridgeBlock> blocks;
  // Only a lower bound: one reference item can add many blocks.
  blocks.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    // The item appends to the list itself, as it may yield several blocks. The path carries the
    // item's position in the JSON, not in the result: after a first item that names 5 loaded
    // blocks, the second is still [1] in messages though its block lands at 5.
    readBlockInto(items.at(i), owner.element(key, i), tableDepth, zone, blocks);
  }
  return blocks;
}

// Each attribute is a pair of strings: [name, value].
std::optional<UDFPreservedAttributes> readPreservedAttributes(const ObjectReader &owner, const QString &key) {
  // An absent list gives nothing, while [] gives a present list with no entries. Order and
  // repeated names are kept as they come.
  const std::optional<QJsonValue> value = owner.optional(key);
  if (!value) {
    return std::nullopt;
  }
  const QJsonArray pairs = owner.array(key, *value);
  UDFPreservedAttributes attributes;
  for (qsizetype i = 0; i < pairs.size(); ++i) {
    const QJsonValue item = pairs.at(i);
    const QJsonArray pair = item.toArray();
    // The size test must precede the at() calls, which need both positions to exist.
    if (!item.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
      const SnapshotValuePath where = owner.element(key, i);
      // Thrown directly because fail() can name a member but not an element of it.
      throw DecodeFailure{QStringLiteral("Expected a pair of strings at ") + where.text(), false};
    }
    attributes.entries.push_back({pair.at(0).toString(), pair.at(1).toString()});
  }
  return attributes;
}

// One overload for each member type a field table can hold. readFields picks among them by the
// type of the record's member, so a new member type needs a new overload here.
void readField(const ObjectReader &r, const QString &key, std::optional<QString> &out) { out = r.optText(key); }
void readField(const ObjectReader &r, const QString &key, std::optional<double> &out) { out = r.optNumber(key); }
void readField(const ObjectReader &r, const QString &key, std::optional<qint64> &out) { out = r.optInteger(key); }
void readField(const ObjectReader &r, const QString &key, std::optional<bool> &out) { out = r.optFlag(key); }
void readField(const ObjectReader &r, const QString &key, std::optional<UDFPreservedAttributes> &out) {
  out = readPreservedAttributes(r, key);
}

// The keys of a table as the JSON tree looks them up, made once.
template <typename Record, std::size_t N>
const std::array<QString, N> &keysOf(const std::array<UDFSnapshotField<Record>, N> &fields) {
  // The static belongs to the pair of Record and N, and is filled from the table of the first
  // call. Two different tables with the same record type and length would share the first one's
  // keys, so keep one table per record.
  static const std::array<QString, N> keys = [&fields] {
    std::array<QString, N> texts;
    for (std::size_t i = 0; i < N; ++i) {
      texts[i] = QString::fromLatin1(fields[i].key.data(), qsizetype(fields[i].key.size()));
    }
    return texts;
  }();
  return keys;
}

// The record's members that UDFSnapshotFields lists.
template <typename Record, std::size_t N>
void readFields(const ObjectReader &r, const std::array<UDFSnapshotField<Record>, N> &fields, Record &record) {
  const std::array<QString, N> &keys = keysOf(fields);
  for (std::size_t i = 0; i < N; ++i) {
    // The variant holds a pointer to member; visiting it makes `record.*member` an optional of the
    // exact type, and that chooses the readField overload and with it the JSON type demanded. Keys
    // that no table or reader asks for are ignored.
    std::visit([&](auto member) { readField(r, keys[i], record.*member); }, fields[i].member);
  }
}

UDFBridgeInline readInline(const QJsonValue &value, const SnapshotValuePath &path) {
  const ObjectReader r(value, path);
  UDFBridgeInline node;
  // Required, but any string is accepted here.
  node.kind = r.text(QStringLiteral("kind"), r.required(QStringLiteral("kind")));
  readFields(r, UDFSnapshotFields::inlineNode, node);
  return node;
}

UDFBridgeParagraph readParagraph(const QJsonValue &value, const SnapshotValuePath &path) {
  const ObjectReader r(value, path);
  UDFBridgeParagraph p;
  readFields(r, UDFSnapshotFields::paragraph, p);
  const QString key = QStringLiteral("inlines");
  // The key must be there, though the array may be empty.
  const QJsonArray items = r.array(key, r.required(key));
  p.inlines.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    p.inlines.push_back(readInline(items.at(i), r.element(key, i)));
  }
  return p;
}

UDFBridgeTableCell readCell(const QJsonValue &value, const SnapshotValuePath &path, int tableDepth) {
  const ObjectReader r(value, path);
  UDFBridgeTableCell cell;
  readFields(r, UDFSnapshotFields::cell, cell);
  const QString key = QStringLiteral("blocks");
  // No zone is passed, so a "loaded" block inside a cell fails. The depth goes through unchanged,
  // since only entering a table raises it.
  cell.blocks = readBlocks(r, key, r.required(key), tableDepth);
  return cell;
}

UDFBridgeTableRow readRow(const QJsonValue &value, const SnapshotValuePath &path, int tableDepth) {
  const ObjectReader r(value, path);
  UDFBridgeTableRow row;
  readFields(r, UDFSnapshotFields::row, row);
  const QString key = QStringLiteral("cells");
  const QJsonArray items = r.array(key, r.required(key));
  row.cells.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    row.cells.push_back(readCell(items.at(i), r.element(key, i), tableDepth));
  }
  return row;
}

UDFBridgeTable readTable(const QJsonValue &value, const SnapshotValuePath &path, int tableDepth) {
  const ObjectReader r(value, path);
  // A table directly in a zone has depth 1, one in its cell 2, and so on; a depth equal to the
  // limit is still accepted. Testing before the rows are read also bounds the recursion through
  // readRow, readCell and readBlocks.
  if (tableDepth > UDFModelLimits::maxTableNestingDepth) {
    r.fail(QStringLiteral("Tables nested too deeply"));
  }
  UDFBridgeTable table;
  readFields(r, UDFSnapshotFields::table, table);
  // Read apart from the field table because no readField overload takes a list of numbers. A wrong
  // entry is reported under the key without its position.
  if (auto spans = r.optional(QStringLiteral("columnSpans"))) {
    const QString key = QStringLiteral("columnSpans");
    std::vector<double> widths;
    for (const QJsonValue &width : r.array(key, *spans)) {
      widths.push_back(r.number(key, width));
    }
    table.columnSpans = std::move(widths);
  }
  const QString key = QStringLiteral("rows");
  const QJsonArray items = r.array(key, r.required(key));
  table.rows.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    table.rows.push_back(readRow(items.at(i), r.element(key, i), tableDepth));
  }
  return table;
}

// Blocks the page names instead of stating them, `count` in a row from `index` (one when no
// count is given): found in the loaded page's zone or failing, never read as other blocks.
void appendLoadedBlocks(const ObjectReader &r, const SnapshotLoadedZone &zone, std::vector<UDFBridgeBlock> &blocks) {
  const QString indexKey = QStringLiteral("index");
  const QString countKey = QStringLiteral("count");
  const qint64 index = r.integer(indexKey, r.required(indexKey));
  // An absent or null count means one block. A count of 0 or less is malformed input and fails
  // without asking for a full snapshot.
  const qint64 count = r.optInteger(countKey).value_or(1);
  if (count < 1) {
    r.fail(QStringLiteral("Expected a count of at least 1"), countKey);
  }
  // The order matters: the null test guards size(), and the index tests keep the subtraction from
  // going negative. With 10 blocks and index 8, a count of 2 fits and 3 fails. Comparing with the
  // remainder avoids index + count, which could overflow for a huge count.
  if (zone.blocks == nullptr || index < 0 || index >= qint64(zone.blocks->size()) ||
      count > qint64(zone.blocks->size()) - index) {
    throw DecodeFailure{QStringLiteral("No %1 loaded blocks from %2 at ").arg(count).arg(index) + r.member(indexKey).text(),
                        true};
  }
  // The check above bounds index + count by the number of blocks, so the sum can't overflow here.
  for (qint64 i = index; i < index + count; ++i) {
    UDFBridgeBlock block;
    block.kind = QStringLiteral("loaded");
    block.loadedIndex = i;
    // Shares the loaded document, so the block stays valid as long as the payload.
    block.loadedBlock = std::shared_ptr<const UDFBlock>(zone.document, &(*zone.blocks)[size_t(i)]);
    blocks.push_back(std::move(block));
  }
}

void readBlockInto(const QJsonValue &value, const SnapshotValuePath &path, int tableDepth, const SnapshotLoadedZone &zone,
                   std::vector<UDFBridgeBlock> &blocks) {
  const ObjectReader r(value, path);
  UDFBridgeBlock block;
  block.kind = r.text(QStringLiteral("kind"), r.required(QStringLiteral("kind")));
  // A reference adds its own blocks and returns at once; `block` is dropped and any other members
  // of the item are ignored.
  if (block.kind == QLatin1String("loaded")) {
    appendLoadedBlocks(r, zone, blocks);
    return;
  }
  // The paragraph and the table are read independently of `kind`, and neither is required.
  if (auto p = r.optional(QStringLiteral("paragraph"))) {
    const QString key = QStringLiteral("paragraph");
    block.paragraph = readParagraph(*p, r.member(key));
  }
  if (auto t = r.optional(QStringLiteral("table"))) {
    const QString key = QStringLiteral("table");
    // The one place where the depth grows.
    block.table = readTable(*t, r.member(key), tableDepth + 1);
  }
  blocks.push_back(std::move(block));
}

// The zones of the loaded page that references may name: none unless the snapshot carries
// the very stamp of that page.
struct SnapshotLoadedZones {
  SnapshotLoadedZone header;
  SnapshotLoadedZone body;
  SnapshotLoadedZone footer;
};

SnapshotLoadedZones snapshotLoadedZones(const ObjectReader &root, const UDFEditorLoadedPage *loaded) {
  // Read before the page is looked at, so a stamp that isn't a string fails even when no page is
  // loaded.
  const std::optional<QString> stamp = root.optText(QStringLiteral("loadStamp"));
  // The empty test keeps a page without a stamp from matching a snapshot whose stamp is "". A
  // mismatch is no error in itself: a snapshot that states all its blocks still decodes.
  if (loaded == nullptr || !loaded->document || loaded->stamp.isEmpty() || stamp != loaded->stamp) {
    return {};
  }
  const UDFDocument &document = *loaded->document;
  SnapshotLoadedZones zones;
  // A page without a header or footer leaves that zone null, so references into it fail while the
  // other zones still resolve.
  zones.header = {loaded->document, document.header ? &document.header->blocks : nullptr};
  zones.body = {loaded->document, &document.blocks};
  zones.footer = {loaded->document, document.footer ? &document.footer->blocks : nullptr};
  return zones;
}

} // namespace

UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> UDFSnapshotTreeReader::read(const QByteArray &json,
                                                                                        const UDFEditorLoadedPage *loaded) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    return UDFSnapshotDecodeError{QStringLiteral("The given data was not valid JSON: %1 at offset %2")
                                      .arg(parseError.errorString())
                                      .arg(parseError.offset)};
  }
  // Valid JSON may also have an array at the top, which is refused here.
  if (!document.isObject()) {
    return UDFSnapshotDecodeError{QStringLiteral("Expected an object at <root>")};
  }
  try {
    // Must be declared before `root`, which keeps a reference to it.
    const SnapshotValuePath rootPath;
    const ObjectReader root(document.object(), rootPath);
    const SnapshotLoadedZones zones = snapshotLoadedZones(root, loaded);
    UDFEditorSnapshotPayload payload;
    // An absent or null header or footer leaves the payload's member as it was constructed, while
    // [] assigns an empty list. The body is required, though it may be empty.
    if (auto header = root.optional(QStringLiteral("headerBlocks"))) {
      payload.headerBlocks = readBlocks(root, QStringLiteral("headerBlocks"), *header, 0, zones.header);
    }
    payload.bodyBlocks = readBlocks(root, QStringLiteral("bodyBlocks"), root.required(QStringLiteral("bodyBlocks")), 0,
                                    zones.body);
    if (auto footer = root.optional(QStringLiteral("footerBlocks"))) {
      payload.footerBlocks = readBlocks(root, QStringLiteral("footerBlocks"), *footer, 0, zones.footer);
    }
    return payload;
  } catch (const DecodeFailure &failure) {
    // Only DecodeFailure becomes an error value; other exceptions, such as a failed allocation,
    // pass through to the caller.
    return UDFSnapshotDecodeError{failure.description, failure.needsFullSnapshot};
  }
}
