// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFModelJson.h"

#include "core/format/UDFDocumentService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>

namespace UDFJson {
namespace {

// ---------------------------------------------------------------------------------------
// The fields of each record, in field order, described once for both directions: the
// visitor is called with each member's key and the field.

template <typename R, typename T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// ObjectWriter passes a const record and ObjectReader a mutable one, and RecordOf admits both, so
// a key listed here is written and read under the same name. The field's type picks the visitor's
// overload, and with it whether reading accepts a missing member: a plain field must be there, an
// optional one need not. A new plain field therefore makes JSON written without it unreadable,
// which defaulted and whenAny avoid. The order decides which of several faults is reported, since
// reading stops at the first.
template <typename V, RecordOf<UDFDocument> R> void fields(V &v, R &r) {
  v("formatID", r.formatID);
  v("pageFormat", r.pageFormat);
  v("backgroundImage", r.backgroundImage);
  v("styles", r.styles);
  v("elementsResolver", r.elementsResolver);
  v("header", r.header);
  v("blocks", r.blocks);
  v("footer", r.footer);
  v("preservedElements", r.preservedElements);
  v("rawContentXML", r.rawContentXML);
  v("rawContentXMLData", r.rawContentXMLData);
  v("wasRawXMLFallback", r.wasRawXMLFallback);
  v.whenAny("carriedEntries", r.carriedEntries);
  v.whenAny("uncoveredText", r.uncoveredText);
  // After the carried entries, which they are read from.
  v.containerFacts(r);
}

template <typename V, RecordOf<UDFPageFormat> R> void fields(V &v, R &r) {
  v("mediaSizeName", r.mediaSizeName);
  v("leftMargin", r.leftMargin);
  v("rightMargin", r.rightMargin);
  v("topMargin", r.topMargin);
  v("bottomMargin", r.bottomMargin);
  v("paperOrientation", r.paperOrientation);
  v("headerFOffset", r.headerFOffset);
  v("footerFOffset", r.footerFOffset);
  v("preservedAttributes", r.preservedAttributes);
}

template <typename V, RecordOf<UDFBackgroundImage> R> void fields(V &v, R &r) {
  v("source", r.source);
  v("base64Data", r.base64Data);
  v("topMargin", r.topMargin);
  v("bottomMargin", r.bottomMargin);
  v("leftMargin", r.leftMargin);
  v("rightMargin", r.rightMargin);
  v("preservedAttributes", r.preservedAttributes);
}

template <typename V, RecordOf<UDFStyleDefinition> R> void fields(V &v, R &r) {
  v("name", r.name);
  v("description", r.description);
  v("family", r.family);
  v("size", r.size);
  v("bold", r.bold);
  v("italic", r.italic);
  v("underline", r.underline);
  v("foreground", r.foreground);
  v("background", r.background);
  v("fontAttributeKey", r.fontAttributeKey);
  v("preservedAttributes", r.preservedAttributes);
}

// One attribute as an object of its own. A list of these, unlike a JSON object keyed by name,
// keeps the attributes' order and any repeated name.
template <typename V, RecordOf<UDFPreservedAttributes::Entry> R> void fields(V &v, R &r) {
  v("name", r.name);
  v("value", r.value);
}

template <typename V, RecordOf<UDFPreservedElement> R> void fields(V &v, R &r) {
  v("xml", r.xml);
  v("position", r.position);
}

// Visited on writing only for a value that is not empty, and on reading only when the member is
// present and not null.
template <typename V, RecordOf<UDFDocumentPreservedElements> R> void fields(V &v, R &r) {
  v("inTemplate", r.inTemplate);
  v("inProperties", r.inProperties);
  v("inElements", r.inElements);
  v("inStyles", r.inStyles);
}

template <typename V, RecordOf<UDFARGBColor> R> void fields(V &v, R &r) {
  v("red", r.red);
  v("green", r.green);
  v("blue", r.blue);
  v("alpha", r.alpha);
}

template <typename V, RecordOf<UDFTabStop> R> void fields(V &v, R &r) {
  v("position", r.position);
  v("alignment", r.alignment);
  v("leader", r.leader);
}

template <typename V, RecordOf<UDFHeader> R> void fields(V &v, R &r) {
  v("blocks", r.blocks);
  v("startPage", r.startPage);
  v("preservedAttributes", r.preservedAttributes);
  v("preservedElements", r.preservedElements);
}

template <typename V, RecordOf<UDFFooter> R> void fields(V &v, R &r) {
  v("blocks", r.blocks);
  v("pageNumberSpec", r.pageNumberSpec);
  v("pageNumberFontFace", r.pageNumberFontFace);
  v("pageNumberFontSize", r.pageNumberFontSize);
  v("pageNumberFontBold", r.pageNumberFontBold);
  v("pageNumberFontItalic", r.pageNumberFontItalic);
  v("pageNumberColor", r.pageNumberColor);
  v("pageNumberSeparator", r.pageNumberSeparator);
  v("pageNumberForeStr", r.pageNumberForeStr);
  v("preservedAttributes", r.preservedAttributes);
  v("preservedElements", r.preservedElements);
}

// JSON that lacks "hanging" or "lineFeed" still reads, because both go through defaulted. A field
// added later needs the same if JSON written before it is to stay readable.
template <typename V, RecordOf<UDFParagraph> R> void fields(V &v, R &r) {
  v("alignment", r.alignment);
  v("leftIndent", r.leftIndent);
  v("rightIndent", r.rightIndent);
  v("firstLineIndent", r.firstLineIndent);
  // Written by later versions: a form without it reads as no hanging indent.
  v.defaulted("hanging", r.hanging);
  v("lineSpacing", r.lineSpacing);
  v("spaceAbove", r.spaceAbove);
  v("spaceBelow", r.spaceBelow);
  v("tabSet", r.tabSet);
  v("numbered", r.numbered);
  v("numberType", r.numberType);
  v("bulleted", r.bulleted);
  v("bulletType", r.bulletType);
  v("listId", r.listId);
  v("listLevel", r.listLevel);
  v("resolver", r.resolver);
  v("family", r.family);
  v("size", r.size);
  v("inlines", r.inlines);
  v("preservedAttributes", r.preservedAttributes);
  v("preservedElements", r.preservedElements);
  // Written by later versions: a form without it reads as a line feed where the writer puts it.
  v.defaulted("lineFeed", r.lineFeed);
}

template <typename V, RecordOf<UDFTextRun> R> void fields(V &v, R &r) {
  v("text", r.text);
  v("family", r.family);
  v("size", r.size);
  v("bold", r.bold);
  v("italic", r.italic);
  v("underline", r.underline);
  v("strikethrough", r.strikethrough);
  v("isSubscript", r.isSubscript);
  v("isSuperscript", r.isSuperscript);
  v("foreground", r.foreground);
  v("background", r.background);
  v("resolver", r.resolver);
  v("preservedAttributes", r.preservedAttributes);
}

template <typename V, RecordOf<UDFInlineImage> R> void fields(V &v, R &r) {
  v("base64Data", r.base64Data);
  v("mimeType", r.mimeType);
  v("width", r.width);
  v("height", r.height);
  v("altText", r.altText);
  v("preservedAttributes", r.preservedAttributes);
}

template <typename V, RecordOf<UDFField> R> void fields(V &v, R &r) {
  v("name", r.name);
  v("type", r.type);
  v("value", r.value);
  v("family", r.family);
  v("size", r.size);
  v("bold", r.bold);
  v("italic", r.italic);
  v("underline", r.underline);
  v("foreground", r.foreground);
  v("preservedAttributes", r.preservedAttributes);
}

template <typename V, RecordOf<UDFTable> R> void fields(V &v, R &r) {
  v("tableName", r.tableName);
  v("columnCount", r.columnCount);
  v("columnSpans", r.columnSpans);
  v("border", r.border);
  v("rows", r.rows);
  v("preservedAttributes", r.preservedAttributes);
  v("preservedElements", r.preservedElements);
}

template <typename V, RecordOf<UDFTableRow> R> void fields(V &v, R &r) {
  v("rowName", r.rowName);
  v("rowType", r.rowType);
  v("height", r.height);
  v("border", r.border);
  v("cells", r.cells);
  v("preservedAttributes", r.preservedAttributes);
  v("preservedElements", r.preservedElements);
}

template <typename V, RecordOf<UDFTableCell> R> void fields(V &v, R &r) {
  v("colSpan", r.colSpan);
  v("rowSpan", r.rowSpan);
  v("verticalAlign", r.verticalAlign);
  v("fillColor", r.fillColor);
  v("border", r.border);
  v("borderStyle", r.borderStyle);
  v("borderWidth", r.borderWidth);
  v("borderColor", r.borderColor);
  v("borderSpec", r.borderSpec);
  v("blocks", r.blocks);
  v("preservedAttributes", r.preservedAttributes);
  v("preservedElements", r.preservedElements);
}

// No member of the document's form: the counts are written and read as a value of their own.
template <typename V, RecordOf<UDFDocumentStats> R> void fields(V &v, R &r) {
  v("wordCount", r.wordCount);
  v("characterCount", r.characterCount);
  v("characterCountNoSpaces", r.characterCountNoSpaces);
  v("paragraphCount", r.paragraphCount);
  v("tableCount", r.tableCount);
  v("imageCount", r.imageCount);
  v("estimatedPageCount", r.estimatedPageCount);
}

// The entry's stored size and checksum are not written here. They stand in the document's
// "archiveEntries" listing, from which takeListing puts them back.
template <typename V, RecordOf<UDFCarriedEntry> R> void fields(V &v, R &r) {
  v("name", r.name);
  v("data", r.data);
  v.defaulted("beforeContent", r.beforeContent);
}

// The checksum travels as hexadecimal text, which takeListing parses back into a number for the
// carried entries.
template <typename V, RecordOf<UDFArchiveEntrySummary> R> void fields(V &v, R &r) {
  v("name", r.name);
  v("compressedSize", r.compressedSize);
  v("uncompressedSize", r.uncompressedSize);
  v("crc32Hex", r.crc32Hex);
}

// Enumerated types whose raw value is a string. They are classes with rawValue and fromRawValue,
// so a new one has to be listed here; otherwise it is taken for a record and fails to compile for
// want of a fields overload.
template <typename T>
concept TextEnum = std::same_as<T, UDFPaperSize> || std::same_as<T, UDFNumberType> || std::same_as<T, UDFBulletType> ||
    std::same_as<T, UDFCellBorderStyle> || std::same_as<T, UDFCellVerticalAlign> || std::same_as<T, UDFLineFeedPlacement>;

// The same for enumerated types whose raw value is a whole number.
template <typename T>
concept WholeEnum = std::same_as<T, UDFAlignment> || std::same_as<T, UDFPaperOrientation>;

// Types that hold one of several cases. They are written as an object with a single member named
// after the case, by overloads of their own instead of through fields.
template <typename T>
concept Variant = std::same_as<T, UDFBlock> || std::same_as<T, UDFInlineNode>;

// ---------------------------------------------------------------------------------------
// Writing.

QJsonValue toJson(const QString &value) { return value; }
QJsonValue toJson(bool value) { return value; }
QJsonValue toJson(qint64 value) { return value; }
// Widened so that it is written as a plain number; reading it back checks the range 0 to 255
// again.
QJsonValue toJson(quint8 value) { return qint64(value); }
// No part of the system writes a real that is not finite; should one appear, it is written
// as 0 so that the text stays valid JSON that reads back.
QJsonValue toJson(double value) { return std::isfinite(value) ? value : 0.0; }
// JSON has no byte type, so bytes travel as Base64 text: the two bytes "PK" become "UEs=". Base64
// is plain ASCII, so the Latin-1 conversion loses nothing.
QJsonValue toJson(const QByteArray &value) { return QString::fromLatin1(value.toBase64()); }

// The raw value is written, not the case's name, so renaming a case in the code leaves stored JSON
// readable while changing its raw value does not.
template <WholeEnum T> QJsonValue toJson(T value) { return value.rawValue(); }

template <TextEnum T> QJsonValue toJson(T value) { return value.rawValue(); }

// Each pair becomes a member of one object, with the map's key as the member's name. An empty map
// gives an empty object, not a missing member.
QJsonValue toJson(const QMap<QString, QString> &map) {
  QJsonObject object;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    object.insert(it.key(), it.value());
  }
  return object;
}

// Declared ahead of ObjectWriter because its templates call toJson for model types from outside
// this namespace: argument-dependent lookup would not find these overloads here, so they must be
// visible before the templates are defined.
template <typename T> QJsonValue toJson(const std::vector<T> &list);
QJsonValue toJson(const UDFBlock &block);
QJsonValue toJson(const UDFInlineNode &node);

// Takes whatever class has no overload of its own. The constraint keeps the enumerated types out,
// as a by-value and a by-reference template would otherwise match them equally well and the call
// would be ambiguous. Strings, byte arrays, maps and lists are classes too, but their more
// specific overloads win.
template <typename T>
requires(!Variant<T> && !TextEnum<T> && !WholeEnum<T> && std::is_class_v<T>) QJsonValue toJson(const T &record);

// The visitor for writing: fields calls it once per member, and it gathers the members in one
// object. Which overload takes a member decides whether an empty value is written or left out.
struct ObjectWriter {
  QJsonObject object;

  template <typename T> void operator()(const char *key, const T &value) { object.insert(QLatin1String(key), toJson(value)); }

  template <typename T> void operator()(const char *key, const std::optional<T> &value) {
    // An empty optional leaves no member at all, not a null. The reader takes a missing member as
    // an empty optional, so the value survives the round trip.
    if (value) {
      object.insert(QLatin1String(key), toJson(*value));
    }
  }

  // Written only when there are any: only real files' elements carry them.
  void operator()(const char *key, const UDFPreservedAttributes &value) {
    if (value.empty()) {
      return;
    }
    // Written as a list of name and value objects, in the order in which the entries are held.
    object.insert(QLatin1String(key), toJson(value.entries));
  }
  // Chosen over the general template for this exact list type. Other lists are written even when
  // empty, as [], because their reader insists on the member.
  void operator()(const char *key, const std::vector<UDFPreservedElement> &value) {
    if (!value.empty()) {
      object.insert(QLatin1String(key), toJson(value));
    }
  }
  // Left out as a whole when empty, which the reader's matching overload gives back as a default
  // value.
  void operator()(const char *key, const UDFDocumentPreservedElements &value) {
    if (!value.empty()) {
      object.insert(QLatin1String(key), toJson(value));
    }
  }

  // Leniency matters only on reading, so the member is written like any other, and an empty
  // optional is still left out.
  template <typename T> void defaulted(const char *key, const T &value) { (*this)(key, value); }
  // What the carried entries tell of the container, for a reader of the JSON.
  void containerFacts(const UDFDocument &document) {
    (*this)("documentProperties", UDFDocumentService::documentProperties(document));
    (*this)("signatureData", document.signatureData());
    (*this)("archiveEntries", document.archiveEntries());
  }
  // Written only when not empty: only documents read from a file hold such a value.
  template <typename T> void whenAny(const char *key, const T &value) {
    // Compares with a freshly built value, so T needs a default constructor and equality. What is
    // left out here is read back as the field's default by the reader's whenAny.
    if (!(value == T{})) {
      (*this)(key, value);
    }
  }
};

template <typename T>
requires(!Variant<T> && !TextEnum<T> && !WholeEnum<T> && std::is_class_v<T>) QJsonValue toJson(const T &record) {
  ObjectWriter writer;
  // The record is const here, which makes fields a list of reads from it; the same list fills the
  // record when ObjectReader is passed.
  fields(writer, record);
  return writer.object;
}

template <typename T> QJsonValue toJson(const std::vector<T> &list) {
  QJsonArray array;
  for (const T &item : list) {
    // The item's type picks the overload, so lists of records, variants and plain values share
    // this one function. Order is kept, and an empty list gives an empty array.
    array.append(toJson(item));
  }
  return array;
}

// Builds the outer shell of a variant: an object whose only member is named after the case.
QJsonObject single(const char *key, const QJsonObject &payload) {
  QJsonObject object;
  object.insert(QLatin1String(key), payload);
  return object;
}

// Puts the case's value under "_0" inside that shell, so a paragraph becomes {"paragraph": {"_0":
// {...}}}. readPayload looks for the same "_0", so the two must change together.
template <typename T> QJsonObject wrapped(const char *key, const T &payload) {
  QJsonObject inner;
  inner.insert(QStringLiteral("_0"), toJson(payload));
  return single(key, inner);
}

// The kind is tested before the matching accessor is dereferenced. A page break has nothing to
// tell and becomes {"pageBreak": {}}, an empty object instead of null, because the reader wants an
// object as the payload of every case.
QJsonValue toJson(const UDFBlock &block) {
  switch (block.kind()) {
  case UDFBlock::Kind::paragraph:
    return wrapped("paragraph", *block.asParagraph());
  case UDFBlock::Kind::table:
    return wrapped("table", *block.asTable());
  case UDFBlock::Kind::pageBreak:
    break;
  }
  return single("pageBreak", QJsonObject());
}

QJsonValue toJson(const UDFInlineNode &node) {
  switch (node.kind()) {
  case UDFInlineNode::Kind::text:
    return wrapped("text", *node.asText());
  case UDFInlineNode::Kind::image:
    return wrapped("image", *node.asImage());
  // A tab's members stand directly in the payload, without "_0", giving {"tab": {"family": ...}}.
  // The reader treats tab and space apart from the other cases for the same reason.
  case UDFInlineNode::Kind::tab: {
    ObjectWriter writer;
    writer("family", node.asTab()->family);
    writer("size", node.asTab()->size);
    writer("preservedAttributes", node.asTab()->preservedAttributes);
    return single("tab", writer.object);
  }
  case UDFInlineNode::Kind::space: {
    ObjectWriter writer;
    writer("text", node.asSpace()->text);
    writer("family", node.asSpace()->family);
    writer("size", node.asSpace()->size);
    writer("preservedAttributes", node.asSpace()->preservedAttributes);
    return single("space", writer.object);
  }
  // Leaves the switch so that the function ends in a return whatever the kind; the value is then
  // read as a field.
  case UDFInlineNode::Kind::field:
    break;
  }
  return wrapped("field", *node.asField());
}

// ---------------------------------------------------------------------------------------
// Reading.

QString kindName(const QJsonValue &value) {
  // Words the kind for the mismatch message, as in "Expected a string but found a number instead."
  switch (value.type()) {
  case QJsonValue::Null:
    return QStringLiteral("null");
  case QJsonValue::Bool:
    return QStringLiteral("a boolean");
  case QJsonValue::Double:
    return QStringLiteral("a number");
  case QJsonValue::String:
    return QStringLiteral("a string");
  case QJsonValue::Array:
    return QStringLiteral("an array");
  case QJsonValue::Object:
    return QStringLiteral("an object");
  // What QJsonValue gives for a member that does not exist, hence "nothing".
  case QJsonValue::Undefined:
    break;
  }
  return QStringLiteral("nothing");
}

// State shared by one run of reading: where in the JSON it stands, and the first failure. The
// readValue functions push a segment before going deeper and pop it after, and report through
// fail, which notes the place at that moment.
class Reader {
public:
  bool failed() const { return m_error.has_value(); }
  // To be called only after failed() has returned true, as there is no error to refer to before.
  const UDFJsonError &error() const { return *m_error; }

  // Must be called while the segments of the faulty place are still pushed, because the path is
  // turned into text here and not when the error is asked for.
  void fail(UDFJsonError::Code code, const QString &detail, const QString &key = QString()) {
    // The first failure stays. Later ones could be mere consequences of it, and would point away
    // from the cause.
    if (!m_error) {
      m_error = UDFJsonError{code, path(), key, detail};
    }
  }

  // Always returns false, so that a caller can report and leave in one statement.
  bool mismatch(const char *expected, const QJsonValue &found) {
    fail(UDFJsonError::Code::typeMismatch,
         QStringLiteral("Expected %1 but found %2 instead.").arg(QLatin1String(expected), kindName(found)));
    return false;
  }

  // Each push needs its pop on every way out, failures included, or the paths of whatever is read
  // next would be wrong.
  void push(const QString &segment) { m_path.append(segment); }
  void pop() { m_path.removeLast(); }

private:
  QString path() const {
    QString text;
    for (const QString &segment : m_path) {
      // An index attaches to the name before it without a dot. The segments blocks, [2],
      // paragraph, _0, family give "blocks[2].paragraph._0.family".
      if (!segment.startsWith(QLatin1Char('[')) && !text.isEmpty()) {
        text += QLatin1Char('.');
      }
      text += segment;
    }
    return text;
  }

  QStringList m_path;
  std::optional<UDFJsonError> m_error;
};

// The rule for all the readValue overloads: on success the value is stored in out and true
// returned; on failure the reader holds the error and out is left as it was. Nothing is converted,
// so the number 5 is no string.
bool readValue(Reader &reader, const QJsonValue &json, QString &out) {
  if (!json.isString()) {
    return reader.mismatch("a string", json);
  }
  out = json.toString();
  return true;
}

bool readValue(Reader &reader, const QJsonValue &json, bool &out) {
  // Only true and false pass; 0 and 1 are numbers and are refused.
  if (!json.isBool()) {
    return reader.mismatch("a boolean", json);
  }
  out = json.toBool();
  return true;
}

bool readValue(Reader &reader, const QJsonValue &json, double &out) {
  // JSON knows one kind of number, so a whole number such as 12 passes here and reads as 12.0.
  if (!json.isDouble()) {
    return reader.mismatch("a number", json);
  }
  out = json.toDouble();
  return true;
}

bool readValue(Reader &reader, const QJsonValue &json, qint64 &out) {
  if (!json.isDouble()) {
    return reader.mismatch("a whole number", json);
  }
  // toInteger gives its fallback for a value that is not a whole number in range; two
  // different fallbacks tell that apart from a stored value equal to one of them.
  const qint64 first = json.toInteger(0);
  const qint64 second = json.toInteger(1);
  // For 2.5 the two calls give 0 and 1, which differ, so it is refused. A stored 0 gives 0 twice
  // and a stored 1 gives 1 twice, so both are accepted.
  if (first != second) {
    reader.fail(UDFJsonError::Code::dataCorrupted,
                QStringLiteral("The number %1 is not a whole number in the 64-bit range.").arg(json.toDouble()));
    return false;
  }
  out = first;
  return true;
}

bool readValue(Reader &reader, const QJsonValue &json, quint8 &out) {
  // Read at full width first, so that the range is tested before narrowing: 256 cast straight to a
  // byte would become 0.
  qint64 whole = 0;
  if (!readValue(reader, json, whole)) {
    return false;
  }
  if (whole < 0 || whole > 255) {
    reader.fail(UDFJsonError::Code::dataCorrupted, QStringLiteral("The number %1 does not fit in a byte (0 to 255).").arg(whole));
    return false;
  }
  out = quint8(whole);
  return true;
}

bool readValue(Reader &reader, const QJsonValue &json, QByteArray &out) {
  if (!json.isString()) {
    return reader.mismatch("a Base64 string", json);
  }
  // Without the abort option the decoder skips characters that are not Base64 and returns what
  // remains, so damaged text would pass as shorter or different bytes. An empty string decodes to
  // no bytes and is valid.
  auto decoded = QByteArray::fromBase64Encoding(json.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    reader.fail(UDFJsonError::Code::dataCorrupted, QStringLiteral("The string is not valid Base64."));
    return false;
  }
  out = *decoded;
  return true;
}

bool readValue(Reader &reader, const QJsonValue &json, QMap<QString, QString> &out) {
  if (!json.isObject()) {
    return reader.mismatch("an object", json);
  }
  const QJsonObject object = json.toObject();
  // Filled aside and moved to out at the end, so a bad value halfway leaves the caller's map
  // whole.
  QMap<QString, QString> map;
  for (auto it = object.begin(); it != object.end(); ++it) {
    reader.push(it.key());
    QString value;
    const bool ok = readValue(reader, it.value(), value);
    // Popped before the result is looked at, so that the failing way out is balanced too; the
    // error already holds its path.
    reader.pop();
    if (!ok) {
      return false;
    }
    map.insert(it.key(), value);
  }
  out = std::move(map);
  return true;
}

// Reads the raw number first, which reports a wrong type or a fraction by itself. A number that no
// case has is corrupted data, not a type mismatch.
template <WholeEnum T> bool readValue(Reader &reader, const QJsonValue &json, T &out) {
  qint64 raw = 0;
  if (!readValue(reader, json, raw)) {
    return false;
  }
  const auto value = T::fromRawValue(raw);
  if (!value) {
    reader.fail(UDFJsonError::Code::dataCorrupted, QStringLiteral("No case has the raw value %1.").arg(raw));
    return false;
  }
  out = *value;
  return true;
}

// The same for raw strings, compared as fromRawValue does; an unknown text is refused instead of
// being replaced by a default case.
template <TextEnum T> bool readValue(Reader &reader, const QJsonValue &json, T &out) {
  QString raw;
  if (!readValue(reader, json, raw)) {
    return false;
  }
  const auto value = T::fromRawValue(raw);
  if (!value) {
    reader.fail(UDFJsonError::Code::dataCorrupted, QStringLiteral("No case has the raw value \"%1\".").arg(raw));
    return false;
  }
  out = *value;
  return true;
}

template <typename T> bool readValue(Reader &reader, const QJsonValue &json, std::vector<T> &out);
bool readValue(Reader &reader, const QJsonValue &json, UDFBlock &out);
bool readValue(Reader &reader, const QJsonValue &json, UDFInlineNode &out);
template <typename T>
requires(!Variant<T> && !TextEnum<T> && !WholeEnum<T> && std::is_class_v<T>) bool readValue(Reader &reader,
                                                                                            const QJsonValue &json, T &out);

// Reads the members of one object into fields, stopping at the first failure.
struct ObjectReader {
  // Both members are references, so the reader and the JSON object must outlive this visitor. Its
  // callers keep them as locals or parameters around it.
  Reader &reader;
  const QJsonObject &object;

  // A plain field: its member must exist and must not be null. The early return lets fields call
  // on for every member without checking, as nothing is read after the first failure.
  template <typename T> void operator()(const char *key, T &out) {
    if (reader.failed()) {
      return;
    }
    const QString name = QLatin1String(key);
    const auto it = object.constFind(name);
    if (it == object.constEnd()) {
      // Reported before the name is pushed, so the path names the enclosing object and the missing
      // key is given apart from it.
      reader.fail(UDFJsonError::Code::keyNotFound, QStringLiteral("No value associated with key \"%1\".").arg(name), name);
      return;
    }
    reader.push(name);
    if (it->isNull()) {
      // The name is pushed by now, so the path leads to the null itself.
      reader.fail(UDFJsonError::Code::valueNotFound, QStringLiteral("Expected a value but found null instead."));
    } else {
      // The result needs no check: a failure stays in the reader, and the next call returns at
      // once.
      readValue(reader, *it, out);
    }
    reader.pop();
  }

  // A member that may be missing or null: the field keeps its default then.
  template <typename T> void defaulted(const char *key, T &out) {
    // Reads through the overload for optionals, which accepts a missing or null member. A member
    // that is there but of the wrong type still fails.
    std::optional<T> value;
    (*this)(key, value);
    if (value) {
      out = std::move(*value);
    }
  }

  // Missing and null mean the same here. The value is reset, not left alone, so the outcome
  // depends on the JSON only and not on what the field held before.
  template <typename T> void operator()(const char *key, std::optional<T> &out) {
    if (reader.failed()) {
      return;
    }
    const QString name = QLatin1String(key);
    const auto it = object.constFind(name);
    if (it == object.constEnd() || it->isNull()) {
      out.reset();
      return;
    }
    reader.push(name);
    T value{};
    if (readValue(reader, *it, value)) {
      out = std::move(value);
    }
    reader.pop();
  }

  // Missing or null: none, as in every value that the system builds itself.
  void operator()(const char *key, UDFPreservedAttributes &out) {
    // The list is read inside an optional, so the call goes to the overload for optionals and a
    // missing member is no failure.
    std::optional<std::vector<UDFPreservedAttributes::Entry>> entries;
    (*this)(key, entries);
    out.entries = entries ? std::move(*entries) : std::vector<UDFPreservedAttributes::Entry>{};
  }
  // This does not call itself without end: defaulted asks for an optional of the list, which is a
  // different overload.
  void operator()(const char *key, std::vector<UDFPreservedElement> &out) { defaulted(key, out); }
  void operator()(const char *key, UDFDocumentPreservedElements &out) { defaulted(key, out); }
  // The counterpart of the writer's whenAny: a member left out there for being the default is
  // given back as the default.
  template <typename T> void whenAny(const char *key, T &out) { defaulted(key, out); }

  // The properties and the signature are checked and left: the carried entries hold them. The
  // listing gives back what they do not hold, the content.xml entry and how the container stored
  // each carried entry, and so must list the carried entries as they stand.
  void containerFacts(UDFDocument &document) {
    // Read into a local just to check its form. The member must be present, though it may be an
    // empty object.
    QMap<QString, QString> properties;
    (*this)("documentProperties", properties);
    // Optional, as a document without a signature has no such member; if present it must be valid
    // Base64.
    std::optional<QByteArray> signature;
    (*this)("signatureData", signature);
    std::vector<UDFArchiveEntrySummary> listing;
    (*this)("archiveEntries", listing);
    // An empty listing has nothing to give back, and after a failure the listing cannot be relied
    // on, so the document is left as read so far.
    if (reader.failed() || listing.empty()) {
      return;
    }
    // The listing's own segment was popped once it had been read, so it is pushed again for the
    // error to name the place.
    reader.push(QStringLiteral("archiveEntries"));
    if (!takeListing(listing, document)) {
      reader.fail(UDFJsonError::Code::dataCorrupted,
                  QStringLiteral("The entries do not list the carried entries and one content.xml among them."));
    }
    reader.pop();
  }

  // Pairs the listing with the carried entries by position. On a mismatch some entries may already
  // have been filled, which does no harm because the caller then fails and the whole document is
  // discarded.
  static bool takeListing(const std::vector<UDFArchiveEntrySummary> &listing, UDFDocument &document) {
    std::vector<UDFCarriedEntry> &carried = document.carriedEntries;
    // The listing holds one entry more than the carried ones, the content entry, which is not
    // carried.
    if (listing.size() != carried.size() + 1) {
      return false;
    }
    // The content entry stands before the first carried entry that is not marked beforeContent.
    // When all are marked, or there are none, its place is the end.
    const auto firstAfter = std::find_if(carried.begin(), carried.end(),
                                         [](const UDFCarriedEntry &entry) { return !entry.beforeContent; });
    const std::size_t contentIndex = std::size_t(firstAfter - carried.begin());
    for (std::size_t i = 0; i < carried.size(); ++i) {
      // Skips the content entry's place. With A and B before the content and C after it,
      // contentIndex is 2 and the listing has four entries: A and B match listing 0 and 1, and C
      // matches listing 3.
      const UDFArchiveEntrySummary &summary = listing[i < contentIndex ? i : i + 1];
      bool isHex = false;
      const quint32 crc = summary.crc32Hex.toUInt(&isHex, 16);
      // Name and unpacked size must agree with the entry at the same position, so a listing in
      // another order or with other lengths is refused. Text that is empty or not hexadecimal
      // clears isHex.
      if (!isHex || summary.name != carried[i].name || summary.uncompressedSize != carried[i].data.size()) {
        return false;
      }
      carried[i].storedSize = summary.compressedSize;
      carried[i].crc32 = crc;
    }
    // The place the loop skipped, kept whole as the summary of the content entry.
    document.contentEntry = listing[contentIndex];
    return true;
  }
};

template <typename T>
requires(!Variant<T> && !TextEnum<T> && !WholeEnum<T> && std::is_class_v<T>) bool readValue(Reader &reader,
                                                                                            const QJsonValue &json, T &out) {
  if (!json.isObject()) {
    return reader.mismatch("an object", json);
  }
  const QJsonObject object = json.toObject();
  // Starts from the type's defaults, which are what defaulted and whenAny leave in place for
  // missing members.
  T value{};
  ObjectReader fieldReader{reader, object};
  // The record is mutable here, so the same field list that writes it now fills it. Members of the
  // JSON that the list does not name are ignored.
  fields(fieldReader, value);
  // The visitor's calls return nothing, so this is where a failure in any field comes to light;
  // the half-filled record is dropped.
  if (reader.failed()) {
    return false;
  }
  out = std::move(value);
  return true;
}

template <typename T> bool readValue(Reader &reader, const QJsonValue &json, std::vector<T> &out) {
  if (!json.isArray()) {
    return reader.mismatch("an array", json);
  }
  const QJsonArray array = json.toArray();
  // Built aside, so out is replaced as a whole on success, never appended to and never left half
  // filled.
  std::vector<T> list;
  list.reserve(std::size_t(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    // Puts the item's position in the path, counted from 0: the third block is "blocks[2]".
    reader.push(QStringLiteral("[%1]").arg(i));
    T item{};
    const bool ok = readValue(reader, array.at(i), item);
    reader.pop();
    if (!ok) {
      return false;
    }
    list.push_back(std::move(item));
  }
  out = std::move(list);
  return true;
}

// Finds the one member of a variant object named after a case and returns its index in
// `cases`, its payload object in `payload`; -1 after a failure.
template <std::size_t N>
int variantCase(Reader &reader, const QJsonValue &json, const std::array<const char *, N> &cases, QJsonObject &payload) {
  if (!json.isObject()) {
    reader.mismatch("an object", json);
    return -1;
  }
  const QJsonObject object = json.toObject();
  int found = -1;
  int count = 0;
  // Goes on after a match in order to count. An object with both "paragraph" and "table" gives 2
  // and one with neither gives 0; both are refused, while members that are no case at all are not
  // counted.
  for (std::size_t i = 0; i < N; ++i) {
    if (object.contains(QLatin1String(cases[i]))) {
      found = int(i);
      ++count;
    }
  }
  if (count != 1) {
    reader.fail(UDFJsonError::Code::typeMismatch, UDFJsonError::invalidVariantKeys());
    return -1;
  }
  // The case's path segment stays pushed for the payload; the caller pops it.
  const QJsonValue member = object.value(QLatin1String(cases[std::size_t(found)]));
  reader.push(QLatin1String(cases[std::size_t(found)]));
  if (!member.isObject()) {
    reader.mismatch("an object", member);
    // A caller that gets -1 pops nothing, so the segment has to go here.
    reader.pop();
    return -1;
  }
  payload = member.toObject();
  return found;
}

// Reads the `_0` member of a payload; leaves the case's path segment.
template <typename T> bool readPayload(Reader &reader, const QJsonObject &payload, T &out) {
  ObjectReader fieldReader{reader, payload};
  fieldReader("_0", out);
  // Popped whether or not the value was read, which balances the push in variantCase.
  reader.pop();
  return !reader.failed();
}

bool readValue(Reader &reader, const QJsonValue &json, UDFBlock &out) {
  static constexpr std::array<const char *, 3> cases{"paragraph", "table", "pageBreak"};
  QJsonObject payload;
  // The index follows the order of the names in cases, so a name added or moved there needs its
  // case label changed as well.
  switch (variantCase(reader, json, cases, payload)) {
  case 0: {
    UDFParagraph paragraph;
    if (!readPayload(reader, payload, paragraph)) {
      return false;
    }
    out = UDFBlock::paragraph(std::move(paragraph));
    return true;
  }
  case 1: {
    UDFTable table;
    if (!readPayload(reader, payload, table)) {
      return false;
    }
    out = UDFBlock::table(std::move(table));
    return true;
  }
  case 2:
    // No payload to read, so readPayload is not called and the segment is popped here. Members
    // inside the page break's object are ignored.
    reader.pop();
    out = UDFBlock::pageBreak();
    return true;
  // Only -1 comes here: the error is recorded and no segment is left pushed.
  default:
    return false;
  }
}

bool readValue(Reader &reader, const QJsonValue &json, UDFInlineNode &out) {
  static constexpr std::array<const char *, 5> cases{"text", "image", "tab", "space", "field"};
  QJsonObject payload;
  const int index = variantCase(reader, json, cases, payload);
  if (index < 0) {
    return false;
  }
  // Used by tab and space, whose members stand directly in the payload; the other cases read "_0"
  // through readPayload.
  ObjectReader fieldReader{reader, payload};
  switch (index) {
  case 0: {
    UDFTextRun run;
    if (readPayload(reader, payload, run)) {
      out = UDFInlineNode::text(std::move(run));
    }
    break;
  }
  case 1: {
    UDFInlineImage image;
    if (readPayload(reader, payload, image)) {
      out = UDFInlineNode::image(std::move(image));
    }
    break;
  }
  case 2: {
    UDFInlineTab tab;
    fieldReader("family", tab.family);
    fieldReader("size", tab.size);
    fieldReader("preservedAttributes", tab.preservedAttributes);
    // Stands in for the pop in readPayload, and comes before the check so that a failure is
    // balanced too.
    reader.pop();
    if (!reader.failed()) {
      out = UDFInlineNode::tab(std::move(tab));
    }
    break;
  }
  case 3: {
    UDFInlineSpace space;
    fieldReader("text", space.text);
    fieldReader("family", space.family);
    fieldReader("size", space.size);
    fieldReader("preservedAttributes", space.preservedAttributes);
    reader.pop();
    if (!reader.failed()) {
      out = UDFInlineNode::space(std::move(space));
    }
    break;
  }
  // Index 4, the field; a failed search has already returned above.
  default: {
    UDFField field;
    if (readPayload(reader, payload, field)) {
      out = UDFInlineNode::field(std::move(field));
    }
    break;
  }
  }
  // The cases above store out only after a good read, so one check of the reader serves them all.
  return !reader.failed();
}

}

// ---------------------------------------------------------------------------------------

#define UDF_JSON_WRITE(Type)                                                                                                     \
  QJsonValue write(const Type &value) { return toJson(value); }
// The same for the enumerated types, which are passed by value.
#define UDF_JSON_WRITE_ENUM(Type)                                                                                                \
  QJsonValue write(Type value) { return toJson(value); }

// Each line defines one public write overload that hands over to the toJson functions, which are
// local to this file. A type that should also be read needs its own instantiation of read below.
UDF_JSON_WRITE(UDFDocument)
UDF_JSON_WRITE(UDFPageFormat)
UDF_JSON_WRITE(UDFBackgroundImage)
UDF_JSON_WRITE(UDFStyleDefinition)
UDF_JSON_WRITE(UDFARGBColor)
UDF_JSON_WRITE(UDFTabStop)
UDF_JSON_WRITE(UDFHeader)
UDF_JSON_WRITE(UDFFooter)
UDF_JSON_WRITE(UDFBlock)
UDF_JSON_WRITE(UDFParagraph)
UDF_JSON_WRITE(UDFInlineNode)
UDF_JSON_WRITE(UDFTextRun)
UDF_JSON_WRITE(UDFInlineImage)
UDF_JSON_WRITE(UDFField)
UDF_JSON_WRITE(UDFTable)
UDF_JSON_WRITE(UDFTableRow)
UDF_JSON_WRITE(UDFTableCell)
UDF_JSON_WRITE(UDFDocumentStats)
UDF_JSON_WRITE(UDFArchiveEntrySummary)
UDF_JSON_WRITE_ENUM(UDFAlignment)
UDF_JSON_WRITE_ENUM(UDFPaperOrientation)
UDF_JSON_WRITE_ENUM(UDFPaperSize)
UDF_JSON_WRITE_ENUM(UDFNumberType)
UDF_JSON_WRITE_ENUM(UDFBulletType)
UDF_JSON_WRITE_ENUM(UDFCellBorderStyle)
UDF_JSON_WRITE_ENUM(UDFCellVerticalAlign)
UDF_JSON_WRITE_ENUM(UDFLineFeedPlacement)

template <typename T> UDFResult<T, UDFJsonError> read(const QJsonValue &json) {
  // A new reader for each call, so paths start at the value passed in and a failure at its top
  // level has an empty path.
  Reader reader;
  T value{};
  if (!readValue(reader, json, value)) {
    return reader.error();
  }
  return value;
}

// The template's body is in this file, so other files can link only to the types instantiated
// here; a type left out compiles there but fails to link.
template UDFResult<UDFDocument, UDFJsonError> read<UDFDocument>(const QJsonValue &);
template UDFResult<UDFPageFormat, UDFJsonError> read<UDFPageFormat>(const QJsonValue &);
template UDFResult<UDFBackgroundImage, UDFJsonError> read<UDFBackgroundImage>(const QJsonValue &);
template UDFResult<UDFStyleDefinition, UDFJsonError> read<UDFStyleDefinition>(const QJsonValue &);
template UDFResult<UDFARGBColor, UDFJsonError> read<UDFARGBColor>(const QJsonValue &);
template UDFResult<UDFTabStop, UDFJsonError> read<UDFTabStop>(const QJsonValue &);
template UDFResult<UDFHeader, UDFJsonError> read<UDFHeader>(const QJsonValue &);
template UDFResult<UDFFooter, UDFJsonError> read<UDFFooter>(const QJsonValue &);
template UDFResult<UDFBlock, UDFJsonError> read<UDFBlock>(const QJsonValue &);
template UDFResult<UDFParagraph, UDFJsonError> read<UDFParagraph>(const QJsonValue &);
template UDFResult<UDFInlineNode, UDFJsonError> read<UDFInlineNode>(const QJsonValue &);
template UDFResult<UDFTextRun, UDFJsonError> read<UDFTextRun>(const QJsonValue &);
template UDFResult<UDFInlineImage, UDFJsonError> read<UDFInlineImage>(const QJsonValue &);
template UDFResult<UDFField, UDFJsonError> read<UDFField>(const QJsonValue &);
template UDFResult<UDFTable, UDFJsonError> read<UDFTable>(const QJsonValue &);
template UDFResult<UDFTableRow, UDFJsonError> read<UDFTableRow>(const QJsonValue &);
template UDFResult<UDFTableCell, UDFJsonError> read<UDFTableCell>(const QJsonValue &);
template UDFResult<UDFDocumentStats, UDFJsonError> read<UDFDocumentStats>(const QJsonValue &);
template UDFResult<UDFArchiveEntrySummary, UDFJsonError> read<UDFArchiveEntrySummary>(const QJsonValue &);
template UDFResult<UDFAlignment, UDFJsonError> read<UDFAlignment>(const QJsonValue &);
template UDFResult<UDFPaperOrientation, UDFJsonError> read<UDFPaperOrientation>(const QJsonValue &);
template UDFResult<UDFPaperSize, UDFJsonError> read<UDFPaperSize>(const QJsonValue &);
template UDFResult<UDFNumberType, UDFJsonError> read<UDFNumberType>(const QJsonValue &);
template UDFResult<UDFBulletType, UDFJsonError> read<UDFBulletType>(const QJsonValue &);
template UDFResult<UDFCellBorderStyle, UDFJsonError> read<UDFCellBorderStyle>(const QJsonValue &);
template UDFResult<UDFCellVerticalAlign, UDFJsonError> read<UDFCellVerticalAlign>(const QJsonValue &);
template UDFResult<UDFLineFeedPlacement, UDFJsonError> read<UDFLineFeedPlacement>(const QJsonValue &);

// Turns text into a JSON value that read can take. Broken syntax is reported as invalidJson with
// the parser's message and no path or key, since no model field has been reached yet.
UDFResult<QJsonValue, UDFJsonError> parseText(const QByteArray &text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError) {
    return UDFJsonError{UDFJsonError::Code::invalidJson, QString(), QString(), error.errorString()};
  }
  // A JSON document holds either an array or an object at its top, so what is not an array is
  // passed on as an object.
  if (document.isArray()) {
    return QJsonValue(document.array());
  }
  return QJsonValue(document.object());
}

}
