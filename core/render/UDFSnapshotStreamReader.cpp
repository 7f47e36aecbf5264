// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFSnapshotStreamReader.h"

#include "core/model/UDFDocument.h"
#include "core/model/UDFModelLimits.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/render/UDFSnapshotFields.h"

#include <QChar>
#include <QString>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

// Thrown when the text holds anything the stream reader is not sure to read as the tree
// reader would; read() turns it into "no result".
struct StreamReaderGivesUp {};

[[noreturn]] void giveUp() { throw StreamReaderGivesUp{}; }

// Values under keys no record knows are skipped; deeper than this they are left to the tree
// reader, so that hostile nesting never deepens this reader's stack.
constexpr int kMaxSkippedDepth = 32;
// Longer number texts (thousands of digits) are left to the tree reader as well.
constexpr std::ptrdiff_t kMaxNumberLength = 64;

template <typename Unit> std::uint32_t codeOf(Unit unit) { return static_cast<std::make_unsigned_t<Unit>>(unit); }

// A number as it stands in the text.
template <typename Unit> struct StreamNumberText {
  const Unit *begin = nullptr;
  const Unit *end = nullptr;
  // No fraction and no exponent.
  bool integral = true;
};

// The JSON grammar over UTF-8 (char) or UTF-16 (char16_t) text.
template <typename Unit> class StreamJsonText {
public:
  StreamJsonText(const Unit *begin, const Unit *end) : m_at(begin), m_end(end) {}

  std::uint32_t peek() {
    while (m_at < m_end && isSpace(codeOf(*m_at))) {
      ++m_at;
    }
    return m_at < m_end ? codeOf(*m_at) : 0;
  }
  bool take(char c) {
    if (peek() != std::uint32_t(c)) {
      return false;
    }
    ++m_at;
    return true;
  }
  void expect(char c) {
    if (!take(c)) {
      giveUp();
    }
  }
  bool atEnd() { return peek() == 0 && m_at == m_end; }

  bool takeNull() {
    if (peek() != 'n') {
      return false;
    }
    literal("null");
    return true;
  }
  bool boolean() {
    const std::uint32_t c = peek();
    if (c == 't') {
      literal("true");
      return true;
    }
    if (c == 'f') {
      literal("false");
      return false;
    }
    giveUp();
  }

  // A member's key as its raw text, and the colon after it. Known keys are plain ASCII; a
  // key with an escape or any other character is left to the tree reader.
  std::basic_string_view<Unit> key() {
    expect('"');
    const Unit *start = m_at;
    while (m_at < m_end && *m_at != Unit('"')) {
      const std::uint32_t c = codeOf(*m_at);
      if (c == '\\' || c < 0x20 || c >= 0x80) {
        giveUp();
      }
      ++m_at;
    }
    if (m_at == m_end) {
      giveUp();
    }
    const std::basic_string_view<Unit> name(start, size_t(m_at - start));
    ++m_at;
    expect(':');
    return name;
  }

  QString string() {
    expect('"');
    const Unit *start = m_at;
    bool ascii = true;
    while (m_at < m_end) {
      const std::uint32_t c = codeOf(*m_at);
      if (c == '"') {
        QString text = piece(start, m_at, ascii);
        ++m_at;
        return text;
      }
      if (c == '\\') {
        return escapedString(piece(start, m_at, ascii));
      }
      if (c < 0x20) {
        giveUp();
      }
      ascii = ascii && c < 0x80;
      ++m_at;
    }
    giveUp();
  }

  StreamNumberText<Unit> numberText() {
    peek();
    StreamNumberText<Unit> number{m_at, m_at, true};
    take('-');
    if (m_at < m_end && *m_at == Unit('0')) {
      ++m_at;
    } else if (!skipDigits()) {
      giveUp();
    }
    if (m_at < m_end && *m_at == Unit('.')) {
      ++m_at;
      number.integral = false;
      if (!skipDigits()) {
        giveUp();
      }
    }
    if (m_at < m_end && (*m_at == Unit('e') || *m_at == Unit('E'))) {
      ++m_at;
      number.integral = false;
      if (m_at < m_end && (*m_at == Unit('+') || *m_at == Unit('-'))) {
        ++m_at;
      }
      if (!skipDigits()) {
        giveUp();
      }
    }
    number.end = m_at;
    if (number.end - number.begin > kMaxNumberLength) {
      giveUp();
    }
    return number;
  }

  // Any JSON number, as Qt's parser stores it: a whole number that fits 64 bits is kept as
  // that integer (so "-0" reads as 0), anything else as the nearest double.
  double number() {
    const StreamNumberText<Unit> text = numberText();
    std::array<char, kMaxNumberLength> ascii{};
    const auto [first, last] = asciiOf(text, ascii);
    if (text.integral) {
      qint64 whole = 0;
      const auto [end, error] = std::from_chars(first, last, whole);
      if (error == std::errc() && end == last) {
        return double(whole);
      }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) {
      giveUp();
    }
    return value;
  }

  // Only a plain whole number within 64 bits; "2.0" and "2e0", which the tree reader also
  // takes, are left to it.
  qint64 integer() {
    const StreamNumberText<Unit> text = numberText();
    if (!text.integral) {
      giveUp();
    }
    std::array<char, kMaxNumberLength> ascii{};
    const auto [first, last] = asciiOf(text, ascii);
    qint64 whole = 0;
    const auto [end, error] = std::from_chars(first, last, whole);
    if (error != std::errc() || end != last) {
      giveUp();
    }
    return whole;
  }

  // A value under a key no record knows, read for its well-formedness only.
  void skipValue(int depth = 0) {
    if (depth > kMaxSkippedDepth) {
      giveUp();
    }
    switch (peek()) {
    case '{':
      ++m_at;
      if (take('}')) {
        return;
      }
      do {
        key();
        skipValue(depth + 1);
      } while (take(','));
      expect('}');
      return;
    case '[':
      ++m_at;
      if (take(']')) {
        return;
      }
      do {
        skipValue(depth + 1);
      } while (take(','));
      expect(']');
      return;
    case '"':
      string();
      return;
    case 't':
    case 'f':
      boolean();
      return;
    case 'n':
      literal("null");
      return;
    default:
      number();
      return;
    }
  }

private:
  static bool isSpace(std::uint32_t c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  void literal(std::string_view word) {
    for (const char c : word) {
      if (m_at == m_end || *m_at != Unit(c)) {
        giveUp();
      }
      ++m_at;
    }
  }

  bool skipDigits() {
    const Unit *start = m_at;
    while (m_at < m_end && *m_at >= Unit('0') && *m_at <= Unit('9')) {
      ++m_at;
    }
    return m_at != start;
  }

  static std::pair<const char *, const char *> asciiOf(const StreamNumberText<Unit> &text,
                                                       std::array<char, kMaxNumberLength> &buffer) {
    if constexpr (std::is_same_v<Unit, char>) {
      return {text.begin, text.end};
    } else {
      char *out = buffer.data();
      for (const Unit *at = text.begin; at < text.end; ++at) {
        *out++ = char(*at);
      }
      return {buffer.data(), out};
    }
  }

  // Unescaped text between quotes or escapes. UTF-8 must be valid, and UTF-16 must pair its
  // surrogates: the tree reader refuses the first and gets the second through a lossy
  // conversion to UTF-8, so neither is read here.
  static QString piece(const Unit *begin, const Unit *end, bool ascii) {
    const qsizetype length = end - begin;
    if constexpr (std::is_same_v<Unit, char>) {
      if (ascii) {
        return QString::fromLatin1(begin, length);
      }
      const QByteArrayView bytes(begin, length);
      if (!bytes.isValidUtf8()) {
        giveUp();
      }
      return QString::fromUtf8(bytes);
    } else {
      if (!ascii) {
        requirePairedSurrogates(begin, end);
      }
      return QString(reinterpret_cast<const QChar *>(begin), length);
    }
  }

  static void requirePairedSurrogates(const char16_t *begin, const char16_t *end) {
    for (const char16_t *at = begin; at < end; ++at) {
      if (QChar::isHighSurrogate(*at)) {
        if (at + 1 == end || !QChar::isLowSurrogate(at[1])) {
          giveUp();
        }
        ++at;
      } else if (QChar::isLowSurrogate(*at)) {
        giveUp();
      }
    }
  }

  QString escapedString(QString text) {
    while (m_at < m_end) {
      const std::uint32_t c = codeOf(*m_at);
      if (c == '"') {
        ++m_at;
        return text;
      }
      if (c == '\\') {
        appendEscape(text);
        continue;
      }
      const Unit *start = m_at;
      bool ascii = true;
      while (m_at < m_end) {
        const std::uint32_t d = codeOf(*m_at);
        if (d == '"' || d == '\\') {
          break;
        }
        if (d < 0x20) {
          giveUp();
        }
        ascii = ascii && d < 0x80;
        ++m_at;
      }
      text += piece(start, m_at, ascii);
    }
    giveUp();
  }

  // One escape after its backslash. Escapes JSON does not define, and \u escapes of a lone
  // surrogate, are left to the tree reader.
  void appendEscape(QString &text) {
    ++m_at;
    if (m_at == m_end) {
      giveUp();
    }
    const std::uint32_t c = codeOf(*m_at++);
    switch (c) {
    case '"':
    case '\\':
    case '/':
      text += QChar(char16_t(c));
      return;
    case 'b':
      text += QChar(u'\b');
      return;
    case 'f':
      text += QChar(u'\f');
      return;
    case 'n':
      text += QChar(u'\n');
      return;
    case 'r':
      text += QChar(u'\r');
      return;
    case 't':
      text += QChar(u'\t');
      return;
    case 'u':
      break;
    default:
      giveUp();
    }
    const char16_t unit = hexUnit();
    if (QChar::isLowSurrogate(unit)) {
      giveUp();
    }
    text += QChar(unit);
    if (QChar::isHighSurrogate(unit)) {
      if (m_end - m_at < 2 || m_at[0] != Unit('\\') || m_at[1] != Unit('u')) {
        giveUp();
      }
      m_at += 2;
      const char16_t low = hexUnit();
      if (!QChar::isLowSurrogate(low)) {
        giveUp();
      }
      text += QChar(low);
    }
  }

  char16_t hexUnit() {
    if (m_end - m_at < 4) {
      giveUp();
    }
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t c = codeOf(*m_at++);
      std::uint32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        giveUp();
      }
      value = value * 16 + digit;
    }
    return char16_t(value);
  }

  const Unit *m_at;
  const Unit *m_end;
};

template <typename Unit> bool sameKey(std::basic_string_view<Unit> key, std::string_view name) {
  if (name.size() != key.size()) {
    return false;
  }
  for (size_t c = 0; c < name.size(); ++c) {
    if (key[c] != Unit(name[c])) {
      return false;
    }
  }
  return true;
}

template <typename Unit, size_t N> int keyIndex(std::basic_string_view<Unit> key, const std::array<std::string_view, N> &names) {
  for (size_t i = 0; i < N; ++i) {
    if (sameKey(key, names[i])) {
      return int(i);
    }
  }
  return -1;
}

template <typename Unit, typename Record, size_t N>
int fieldIndex(std::basic_string_view<Unit> key, const std::array<UDFSnapshotField<Record>, N> &fields) {
  for (size_t i = 0; i < N; ++i) {
    if (sameKey(key, fields[i].key)) {
      return int(i);
    }
  }
  return -1;
}

// The known keys of one object seen so far: a key twice is left to the tree reader, which
// keeps one of them by its own rule.
class StreamSeenKeys {
public:
  void note(int index) {
    const std::uint32_t bit = std::uint32_t(1) << index;
    if (m_seen & bit) {
      giveUp();
    }
    m_seen |= bit;
  }
  bool has(int index) const { return (m_seen & (std::uint32_t(1) << index)) != 0; }

private:
  std::uint32_t m_seen = 0;
};

// Which zone a list of blocks belongs to, for the blocks it may name from the loaded page.
enum class StreamZone { header, body, footer, cell };

// The members that give the tree its shape; the others are in UDFSnapshotFields.
constexpr std::array<std::string_view, 1> kInlineShapeKeys = {"kind"};
constexpr std::array<std::string_view, 1> kParagraphShapeKeys = {"inlines"};
constexpr std::array<std::string_view, 1> kCellShapeKeys = {"blocks"};
constexpr std::array<std::string_view, 1> kRowShapeKeys = {"cells"};
constexpr std::array<std::string_view, 2> kTableShapeKeys = {"columnSpans", "rows"};
constexpr std::array<std::string_view, 5> kBlockKeys = {"kind", "paragraph", "table", "index", "count"};
constexpr std::array<std::string_view, 4> kRootKeys = {"loadStamp", "headerBlocks", "bodyBlocks", "footerBlocks"};

template <typename Unit> class StreamSnapshotReader {
public:
  StreamSnapshotReader(const Unit *begin, const Unit *end, const UDFEditorLoadedPage *loaded)
      : m_text(begin, end), m_loaded(loaded) {}

  UDFEditorSnapshotPayload payload() {
    UDFEditorSnapshotPayload payload;
    const StreamSeenKeys seen = knownMembers(kRootKeys, [&](int k) {
      switch (k) {
      case 0:
        readStamp();
        break;
      case 1:
        if (!m_text.takeNull()) {
          payload.headerBlocks = blocks(StreamZone::header, 0);
        }
        break;
      case 2:
        payload.bodyBlocks = blocks(StreamZone::body, 0);
        break;
      case 3:
        if (!m_text.takeNull()) {
          payload.footerBlocks = blocks(StreamZone::footer, 0);
        }
        break;
      default:
        m_text.skipValue();
      }
    });
    if (!seen.has(2) || !m_text.atEnd()) {
      giveUp();
    }
    return payload;
  }

private:
  template <typename OnMember> void members(OnMember &&onMember) {
    m_text.expect('{');
    if (m_text.take('}')) {
      return;
    }
    do {
      onMember(m_text.key());
    } while (m_text.take(','));
    m_text.expect('}');
  }

  // Reads an object's members, handing `onKey` the index of each in `names` (-1 for a key not
  // in them); the known keys seen, each at most once.
  template <std::size_t N, typename OnKey>
  StreamSeenKeys knownMembers(const std::array<std::string_view, N> &names, OnKey &&onKey) {
    StreamSeenKeys seen;
    members([&](std::basic_string_view<Unit> key) {
      const int k = keyIndex(key, names);
      if (k >= 0) {
        seen.note(k);
      }
      onKey(k);
    });
    return seen;
  }

  // Reads an object's members: those of `fields` into `record`, the others of `shapeKeys` through
  // `onShape` with their index there, each at most once; the shape keys seen.
  template <typename Record, std::size_t N, std::size_t S, typename OnShape>
  StreamSeenKeys fieldMembers(Record &record, const std::array<UDFSnapshotField<Record>, N> &fields,
                              const std::array<std::string_view, S> &shapeKeys, OnShape &&onShape) {
    StreamSeenKeys seenFields;
    StreamSeenKeys seenShape;
    members([&](std::basic_string_view<Unit> key) {
      if (const int k = keyIndex(key, shapeKeys); k >= 0) {
        seenShape.note(k);
        onShape(k);
      } else if (const int f = fieldIndex(key, fields); f >= 0) {
        seenFields.note(f);
        std::visit([&](auto member) { read(record.*member); }, fields[std::size_t(f)].member);
      } else {
        m_text.skipValue();
      }
    });
    return seenShape;
  }

  template <typename OnElement> void elements(OnElement &&onElement) {
    m_text.expect('[');
    if (m_text.take(']')) {
      return;
    }
    do {
      onElement();
    } while (m_text.take(','));
    m_text.expect(']');
  }

  // Optional values: null reads as not given.
  void read(std::optional<QString> &out) {
    if (!m_text.takeNull()) {
      out = m_text.string();
    }
  }
  void read(std::optional<double> &out) {
    if (!m_text.takeNull()) {
      out = m_text.number();
    }
  }
  void read(std::optional<bool> &out) {
    if (!m_text.takeNull()) {
      out = m_text.boolean();
    }
  }
  void read(std::optional<qint64> &out) {
    if (!m_text.takeNull()) {
      out = m_text.integer();
    }
  }
  // [[name, value], ...]; anything else is for the tree reader to refuse.
  void read(std::optional<UDFPreservedAttributes> &out) {
    if (m_text.takeNull()) {
      return;
    }
    requireArray();
    UDFPreservedAttributes attributes;
    elements([&] {
      requireArray();
      UDFPreservedAttributes::Entry entry;
      int count = 0;
      elements([&] {
        if (count == 2) {
          giveUp();
        }
        (count == 0 ? entry.name : entry.value) = requiredText();
        ++count;
      });
      if (count != 2) {
        giveUp();
      }
      attributes.entries.push_back(std::move(entry));
    });
    out = std::move(attributes);
  }
  QString requiredText() {
    if (m_text.takeNull()) {
      giveUp();
    }
    return m_text.string();
  }
  void requireArray() {
    if (m_text.peek() != '[') {
      giveUp();
    }
  }

  void readStamp() {
    std::optional<QString> stamp;
    read(stamp);
    m_stampRead = true;
    m_stampMatches = m_loaded != nullptr && m_loaded->document && !m_loaded->stamp.isEmpty() && stamp == m_loaded->stamp;
  }

  std::vector<UDFBridgeBlock> blocks(StreamZone zone, int tableDepth) {
    requireArray();
    std::vector<UDFBridgeBlock> out;
    elements([&] { readBlockInto(zone, tableDepth, out); });
    return out;
  }

  void readBlockInto(StreamZone zone, int tableDepth, std::vector<UDFBridgeBlock> &out) {
    UDFBridgeBlock block;
    std::optional<qint64> index;
    std::optional<qint64> count;
    const StreamSeenKeys seen = knownMembers(kBlockKeys, [&](int k) {
      switch (k) {
      case 0:
        block.kind = requiredText();
        break;
      case 1:
        if (!m_text.takeNull()) {
          block.paragraph = paragraph();
        }
        break;
      case 2:
        if (!m_text.takeNull()) {
          block.table = table(tableDepth + 1);
        }
        break;
      case 3:
        read(index);
        break;
      case 4:
        read(count);
        break;
      default:
        m_text.skipValue();
      }
    });
    if (!seen.has(0)) {
      giveUp();
    }
    if (block.kind == QLatin1String("loaded")) {
      appendLoadedBlocks(zone, index, count.value_or(1), out);
      return;
    }
    out.push_back(std::move(block));
  }

  // Names of blocks the page left as loaded. The stamp must come before them (the page writes
  // it first), and every name must resolve; anything else is for the tree reader to refuse.
  void appendLoadedBlocks(StreamZone zone, std::optional<qint64> index, qint64 count, std::vector<UDFBridgeBlock> &out) {
    const std::vector<UDFBlock> *loadedBlocks = loadedZone(zone);
    if (loadedBlocks == nullptr || !index || *index < 0 || count < 1 || *index >= qint64(loadedBlocks->size()) ||
        count > qint64(loadedBlocks->size()) - *index) {
      giveUp();
    }
    for (qint64 i = *index; i < *index + count; ++i) {
      UDFBridgeBlock block;
      block.kind = QStringLiteral("loaded");
      block.loadedIndex = i;
      // Shares the loaded document, so the block stays valid as long as the payload.
      block.loadedBlock = std::shared_ptr<const UDFBlock>(m_loaded->document, &(*loadedBlocks)[size_t(i)]);
      out.push_back(std::move(block));
    }
  }

  const std::vector<UDFBlock> *loadedZone(StreamZone zone) const {
    if (!m_stampRead || !m_stampMatches) {
      return nullptr;
    }
    const UDFDocument &document = *m_loaded->document;
    switch (zone) {
    case StreamZone::header:
      return document.header ? &document.header->blocks : nullptr;
    case StreamZone::body:
      return &document.blocks;
    case StreamZone::footer:
      return document.footer ? &document.footer->blocks : nullptr;
    case StreamZone::cell:
      break;
    }
    return nullptr;
  }

  UDFBridgeParagraph paragraph() {
    UDFBridgeParagraph p;
    const StreamSeenKeys seen = fieldMembers(p, UDFSnapshotFields::paragraph, kParagraphShapeKeys, [&](int) {
      requireArray();
      elements([&] { p.inlines.push_back(inlineNode()); });
    });
    if (!seen.has(0)) {
      giveUp();
    }
    return p;
  }

  UDFBridgeInline inlineNode() {
    UDFBridgeInline node;
    const StreamSeenKeys seen = fieldMembers(node, UDFSnapshotFields::inlineNode, kInlineShapeKeys,
                                             [&](int) { node.kind = requiredText(); });
    if (!seen.has(0)) {
      giveUp();
    }
    return node;
  }

  UDFBridgeTable table(int tableDepth) {
    if (tableDepth > UDFModelLimits::maxTableNestingDepth) {
      giveUp();
    }
    UDFBridgeTable t;
    const StreamSeenKeys seen = fieldMembers(t, UDFSnapshotFields::table, kTableShapeKeys, [&](int k) {
      if (k == 1) {
        requireArray();
        elements([&] { t.rows.push_back(row(tableDepth)); });
      } else if (!m_text.takeNull()) {
        requireArray();
        std::vector<double> widths;
        elements([&] { widths.push_back(m_text.number()); });
        t.columnSpans = std::move(widths);
      }
    });
    if (!seen.has(1)) {
      giveUp();
    }
    return t;
  }

  UDFBridgeTableRow row(int tableDepth) {
    UDFBridgeTableRow r;
    const StreamSeenKeys seen = fieldMembers(r, UDFSnapshotFields::row, kRowShapeKeys, [&](int) {
      requireArray();
      elements([&] { r.cells.push_back(cell(tableDepth)); });
    });
    if (!seen.has(0)) {
      giveUp();
    }
    return r;
  }

  UDFBridgeTableCell cell(int tableDepth) {
    UDFBridgeTableCell c;
    const StreamSeenKeys seen = fieldMembers(c, UDFSnapshotFields::cell, kCellShapeKeys,
                                             [&](int) { c.blocks = blocks(StreamZone::cell, tableDepth); });
    if (!seen.has(0)) {
      giveUp();
    }
    return c;
  }

  StreamJsonText<Unit> m_text;
  const UDFEditorLoadedPage *m_loaded;
  bool m_stampRead = false;
  bool m_stampMatches = false;
};

template <typename Unit>
std::optional<UDFEditorSnapshotPayload> readStream(const Unit *begin, const Unit *end, const UDFEditorLoadedPage *loaded) {
  try {
    return StreamSnapshotReader<Unit>(begin, end, loaded).payload();
  } catch (const StreamReaderGivesUp &) {
    return std::nullopt;
  }
}

} // namespace

std::optional<UDFEditorSnapshotPayload> UDFSnapshotStreamReader::read(QByteArrayView utf8, const UDFEditorLoadedPage *loaded) {
  return readStream(utf8.data(), utf8.data() + utf8.size(), loaded);
}

std::optional<UDFEditorSnapshotPayload> UDFSnapshotStreamReader::read(QStringView utf16, const UDFEditorLoadedPage *loaded) {
  return readStream(utf16.utf16(), utf16.utf16() + utf16.size(), loaded);
}
