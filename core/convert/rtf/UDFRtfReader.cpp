// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfReader.h"

#include "core/container/limits.h"
#include "core/convert/rtf/UDFRtfCodePage.h"
#include "core/convert/rtf/UDFRtfOwnWords.h"
#include "core/convert/rtf/UDFRtfTabStopWords.h"
#include "core/convert/rtf/UDFRtfZonePageNumber.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace UDFRtfReader {
namespace {

using Alignment = UDFStyledParagraphStyle::Alignment;
using TabAlignment = UDFTabAlignment;
using TabLeader = UDFTabLeader;

// Numbers in RTF are 16- or 32-bit; longer digit strings saturate instead of overflowing.
constexpr long long numberLimit = std::numeric_limits<int>::max();
// Word's own limits: 1638 points for a font, 22 inches for an indent or a spacing.
constexpr double largestPointSize = 1638.0;
constexpr int largestTwips = 31680;
// Word's largest page side, 22 inches.
constexpr int largestPageTwips = 31680;
constexpr int defaultHalfPoints = 24;
constexpr int singleLineTwips = 240;
constexpr double twipsPerPoint = 20.0;

enum class Destination { text, skip, fontTable, colourTable, fieldInstruction, listTable, levelText, listOverrideTable };

// Where text goes: the body, or one of the header and footer groups, which RTF writes for all
// pages, for left and right pages, and for the first page.
enum class Zone { body, header, headerLeft, headerRight, headerFirst, footer, footerLeft, footerRight, footerFirst };
constexpr std::size_t zoneCount = 9;

// What a field's result shows, when it is the page number or the page count, and in which numbers.
struct PageFieldShown {
  UDFRtfPageField::Kind kind = UDFRtfPageField::Kind::page;
  UDFRtfPageField::Numbering numbering = UDFRtfPageField::Numbering::section;
};
using PageFieldKind = std::optional<PageFieldShown>;

struct CharacterFormat {
  int font = -1; // -1: the document's default font
  int halfPoints = defaultHalfPoints;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int foreground = -1; // index into the colour table; -1: none
  int background = -1;
  int verticalShift = 0;
  bool operator==(const CharacterFormat &) const = default;
};

struct ParagraphFormat {
  Alignment alignment = Alignment::natural;
  int spaceBefore = 0; // twips
  int spaceAfter = 0;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstLineIndent = 0;
  // The paragraph's own hanging indent, which our own RTF states beside `\li` and `\fi`.
  std::optional<int> ownHanging;
  int lineSpacing = 0;
  bool lineSpacingIsMultiple = false;
  // The stops set so far, and the alignment and leader that the next `\tx` takes.
  QList<UDFStyledTabStop> tabStops;
  TabAlignment nextTabAlignment = TabAlignment::left;
  TabLeader nextTabLeader = TabLeader::none;
  bool pageBreakBefore = false;
  // The list override the paragraph is an item of (`\ls`, 0 for none) and its level (`\ilvl`).
  int listOverride = 0;
  int listLevel = 0;
};

// One level of a list of the list table: its numbers (`\levelnfc`) and the text of its label
// (`\leveltext`: a length, then the label with a placeholder byte for each level's number).
struct ListLevel {
  int numberFormat = 0;
  QString text;
};

// A list of the list table while it is read, and an override of the override table, which is
// what paragraphs name.
struct ListDefinition {
  std::optional<qint64> id;
  std::vector<ListLevel> levels;
};
struct ListOverride {
  std::optional<qint64> listId;
  std::optional<int> index;
};

struct GroupState {
  CharacterFormat character;
  ParagraphFormat paragraph;
  int unicodeSkip = 1;
  Destination destination = Destination::text;
  Zone zone = Zone::body;
  PageFieldKind field;
};

// The text one zone collects, and where its paragraph and its last run stand.
struct Output {
  UDFStyledText text;
  CharacterFormat runFormat;
  std::size_t paragraphFirstRun = 0;
  std::vector<UDFRtfPageField> fields;
  std::size_t paragraphFirstField = 0;
  qsizetype paragraphStart = 0;
  // The page breaks that stood before the paragraph began.
  std::size_t breaksBeforeParagraph = 0;
  // A `\page` ended the paragraph's text: its mark, with nothing after the break, is no line.
  bool pageBreakEndsParagraph = false;
  bool started = false;
};

struct Font {
  QString name;
  int codePage = 0; // 0: the document's code page
};

struct ControlWord {
  std::string_view name;
  bool hasParameter = false;
  int parameter = 0;
};

// clang-format off
enum class Keyword {
  ansi, ansicpg, deff, plain, pard, font, fontSize, bold, italic, underline, underlineNone, strike,
  foreground, background, superscript, subscript, noSuperSub, alignLeft, alignCenter, alignRight,
  alignJustified, leftIndent, rightIndent, firstLineIndent, ownHanging, spaceAfter, spaceBefore, lineSpacing,
  lineSpacingMultiple, paragraph, cell, row, line, page, tab, unicode, unicodeSkip, binary,
  fontTable, colourTable, skippedDestination, fontCharset, red, green, blue, special,
  paperWidth, paperHeight, landscape, marginLeft, marginRight, marginTop, marginBottom, headerOffset, footerOffset,
  zone, titlePage, field, fieldInstruction, fieldResult, pageNumberCharacter, tabPosition, barTab, tabAlignment,
  tabLeader, pageBreakBefore, pageNumbersNotArabic, section, sectionDefaults, sectionBreakKind,
  listTable, listOverrideTable, list, listLevel, levelNumberFormat, levelText, listId, listOverride, listOverrideIndex,
  listLevelIndex
};
// clang-format on

QByteArray wordOf(std::string_view word) { return QByteArray(word.data(), qsizetype(word.size())); }

const QHash<QByteArray, Keyword> &keywords() {
  static const QHash<QByteArray, Keyword> table = [] {
    // clang-format off
    QHash<QByteArray, Keyword> t{
        {"ansi", Keyword::ansi}, {"ansicpg", Keyword::ansicpg}, {"deff", Keyword::deff},
        {"plain", Keyword::plain}, {"pard", Keyword::pard}, {"f", Keyword::font}, {"fs", Keyword::fontSize},
        {"b", Keyword::bold}, {"i", Keyword::italic}, {"ulnone", Keyword::underlineNone},
        {"strike", Keyword::strike}, {"striked", Keyword::strike}, {"cf", Keyword::foreground},
        {"cb", Keyword::background}, {"highlight", Keyword::background}, {"chcbpat", Keyword::background},
        {"super", Keyword::superscript}, {"sub", Keyword::subscript}, {"nosupersub", Keyword::noSuperSub},
        {"ql", Keyword::alignLeft}, {"qc", Keyword::alignCenter}, {"qr", Keyword::alignRight},
        {"qj", Keyword::alignJustified}, {"qd", Keyword::alignJustified}, {"li", Keyword::leftIndent},
        {"ri", Keyword::rightIndent}, {"fi", Keyword::firstLineIndent}, {"sa", Keyword::spaceAfter},
        {"sb", Keyword::spaceBefore}, {"sl", Keyword::lineSpacing}, {"slmult", Keyword::lineSpacingMultiple},
        {"par", Keyword::paragraph}, {"sect", Keyword::section}, {"cell", Keyword::cell},
        {"nestcell", Keyword::cell}, {"row", Keyword::row}, {"nestrow", Keyword::row}, {"line", Keyword::line},
        {"page", Keyword::page}, {"tab", Keyword::tab}, {"u", Keyword::unicode}, {"uc", Keyword::unicodeSkip},
        {"bin", Keyword::binary}, {"fonttbl", Keyword::fontTable}, {"colortbl", Keyword::colourTable},
        {"fcharset", Keyword::fontCharset}, {"red", Keyword::red}, {"green", Keyword::green},
        {"blue", Keyword::blue},
        // The document's page, and a section's, which Word states as well and which wins.
        {"paperw", Keyword::paperWidth}, {"pgwsxn", Keyword::paperWidth}, {"paperh", Keyword::paperHeight},
        {"pghsxn", Keyword::paperHeight}, {"landscape", Keyword::landscape}, {"lndscpsxn", Keyword::landscape},
        {"margl", Keyword::marginLeft}, {"marglsxn", Keyword::marginLeft}, {"margr", Keyword::marginRight},
        {"margrsxn", Keyword::marginRight}, {"margt", Keyword::marginTop}, {"margtsxn", Keyword::marginTop},
        {"margb", Keyword::marginBottom}, {"margbsxn", Keyword::marginBottom}};
    // clang-format on
    // A section's distances of the header and the footer from the paper's edge.
    t.insert("headery", Keyword::headerOffset);
    t.insert("footery", Keyword::footerOffset);
    t.insert("titlepg", Keyword::titlePage);
    t.insert("field", Keyword::field);
    t.insert("fldinst", Keyword::fieldInstruction);
    t.insert("fldrslt", Keyword::fieldResult);
    t.insert("chpgn", Keyword::pageNumberCharacter);
    t.insert(wordOf(UDFRtfTabStopWords::position), Keyword::tabPosition);
    t.insert(wordOf(UDFRtfTabStopWords::barPosition), Keyword::barTab);
    t.insert("pagebb", Keyword::pageBreakBefore);
    t.insert(wordOf(UDFRtfOwnWords::hanging), Keyword::ownHanging);
    t.insert("sectd", Keyword::sectionDefaults);
    // Lists: the list table and its override table, which paragraphs name by `\ls` and `\ilvl`.
    t.insert("listtable", Keyword::listTable);
    t.insert("listoverridetable", Keyword::listOverrideTable);
    t.insert("list", Keyword::list);
    t.insert("listlevel", Keyword::listLevel);
    t.insert("levelnfc", Keyword::levelNumberFormat);
    t.insert("leveltext", Keyword::levelText);
    t.insert("listid", Keyword::listId);
    t.insert("listoverride", Keyword::listOverride);
    t.insert("ls", Keyword::listOverrideIndex);
    t.insert("ilvl", Keyword::listLevelIndex);
    // How the section that follows starts: on a new page (odd or even too), or in the same page
    // (no break, or a new column).
    for (const char *name : {"sbkpage", "sbkodd", "sbkeven", "sbknone", "sbkcol"}) {
      t.insert(name, Keyword::sectionBreakKind);
    }
    for (const auto &row : UDFRtfTabStopWords::alignments) {
      if (!row.raw.empty()) {
        t.insert(wordOf(row.raw), Keyword::tabAlignment);
      }
    }
    for (const auto &row : UDFRtfTabStopWords::leaders) {
      if (!row.raw.empty()) {
        t.insert(wordOf(row.raw), Keyword::tabLeader);
      }
    }
    // A section's page numbers in Roman numerals or letters.
    for (const char *name : {"pgnucrm", "pgnlcrm", "pgnucltr", "pgnlcltr"}) {
      t.insert(name, Keyword::pageNumbersNotArabic);
    }
    for (const char *name : {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf"}) {
      t.insert(name, Keyword::zone);
    }
    for (const char *name : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
                             "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"}) {
      t.insert(name, Keyword::underline);
    }
    // Destinations whose text is not body text (or not text at all).
    for (const char *name : {"stylesheet",
                             "info",
                             "pict",
                             "object",
                             "footnote",
                             "annotation",
                             "xe",
                             "tc",
                             "txe",
                             "rxe",
                             "filetbl",
                             "revtbl",
                             "listtext",
                             "rsidtbl",
                             "generator",
                             "themedata",
                             "colorschememapping",
                             "datastore",
                             "latentstyles",
                             "pntxta",
                             "pntxtb",
                             "bkmkstart",
                             "bkmkend",
                             "template",
                             "userprops",
                             "objdata",
                             "shpinst",
                             "nonshppict",
                             "pgdsctbl"}) {
      t.insert(name, Keyword::skippedDestination);
    }
    for (const char *name : {"emdash", "endash", "lquote", "rquote", "ldblquote", "rdblquote", "bullet", "emspace", "enspace"}) {
      t.insert(name, Keyword::special);
    }
    return t;
  }();
  return table;
}

char16_t specialCharacter(std::string_view name) {
  static const std::map<std::string_view, char16_t> characters = {
      {"emdash", 0x2014},    {"endash", 0x2013}, {"lquote", 0x2018},  {"rquote", 0x2019}, {"ldblquote", 0x201C},
      {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"emspace", 0x2003}, {"enspace", 0x2002}};
  const auto it = characters.find(name);
  return it == characters.end() ? u' ' : it->second;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (isDigit(c)) {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// `\uN` writes units above 32767 as negative numbers.
char16_t unicodeUnit(int parameter) {
  const int unit = parameter < 0 ? parameter + 65536 : parameter;
  return unit >= 0 && unit <= 0xFFFF ? static_cast<char16_t>(unit) : char16_t(0xFFFD);
}

// Control characters (other than the tab) and noncharacters have no place in a document's
// text, and XML could not even hold them.
bool isTextCharacter(char16_t unit) { return (unit >= 0x20 || unit == u'\t') && unit != 0xFFFE && unit != 0xFFFF; }

int clampTwips(int value) { return std::clamp(value, -largestTwips, largestTwips); }

// Turns on for a flag word without a parameter or with a non-zero one (`\b`, `\b1`; `\b0` off).
bool flagOn(const ControlWord &word) { return !word.hasParameter || word.parameter != 0; }

// Exact and at-least spacing in twips: the model holds a multiple of single spacing, which
// is 240 twips for the 12-point text courts write.
bool spacingIsInTwips(const ParagraphFormat &format) { return !format.lineSpacingIsMultiple && format.lineSpacing != 0; }

// A paragraph without `\sl` (or with `\sl0`) is single spaced: RTF states no other default.
double lineHeightMultipleOf(const ParagraphFormat &format) {
  if (format.lineSpacingIsMultiple && format.lineSpacing > 0) {
    return static_cast<double>(format.lineSpacing) / singleLineTwips;
  }
  if (spacingIsInTwips(format)) {
    return std::abs(static_cast<double>(format.lineSpacing)) / singleLineTwips;
  }
  return 1.0;
}

UDFStyledParagraphStyle styleOf(const ParagraphFormat &format) {
  UDFStyledParagraphStyle style;
  style.alignment = format.alignment;
  style.spacingBefore = format.spaceBefore / twipsPerPoint;
  style.spacingAfter = format.spaceAfter / twipsPerPoint;
  style.leftIndent = format.leftIndent / twipsPerPoint;
  style.rightIndent = format.rightIndent / twipsPerPoint;
  style.firstLineIndent = format.firstLineIndent / twipsPerPoint;
  if (format.ownHanging) {
    style.hanging = *format.ownHanging / twipsPerPoint;
  }
  style.lineHeightMultiple = lineHeightMultipleOf(format);
  style.tabStops = format.tabStops;
  return style;
}

TabAlignment tabAlignmentOf(std::string_view name) {
  return UDFEnumTable::caseOf(UDFRtfTabStopWords::alignments, name).value_or(TabAlignment::left);
}

TabLeader tabLeaderOf(std::string_view name) {
  return UDFEnumTable::caseOf(UDFRtfTabStopWords::leaders, name).value_or(TabLeader::none);
}

// `\txN` or `\tbN` sets a stop N twips from the margin, with the alignment and leader stated
// before it. A stop at a position already set replaces it, as in word processors; one without a
// position or at one no page could have, and one past the most a paragraph keeps, is passed over.
void setTabStop(ParagraphFormat &format, const ControlWord &word, TabAlignment alignment) {
  const TabLeader leader = std::exchange(format.nextTabLeader, TabLeader::none);
  format.nextTabAlignment = TabAlignment::left;
  if (!word.hasParameter || word.parameter < -largestTwips || word.parameter > largestTwips) {
    return;
  }
  const UDFStyledTabStop stop{word.parameter / twipsPerPoint, alignment, leader};
  QList<UDFStyledTabStop> &stops = format.tabStops;
  const auto same = std::ranges::find(std::as_const(stops), stop.position, &UDFStyledTabStop::position);
  if (same != stops.cend()) {
    stops[same - stops.cbegin()] = stop;
  } else if (stops.size() < UDFLimits::kWordProcessorMaxTabStops) {
    stops.push_back(stop);
  }
}

Zone zoneOf(std::string_view name) {
  static const std::map<std::string_view, Zone> zones = {
      {"header", Zone::header}, {"headerl", Zone::headerLeft}, {"headerr", Zone::headerRight}, {"headerf", Zone::headerFirst},
      {"footer", Zone::footer}, {"footerl", Zone::footerLeft}, {"footerr", Zone::footerRight}, {"footerf", Zone::footerFirst}};
  const auto zone = zones.find(name);
  return zone == zones.end() ? Zone::body : zone->second;
}

bool isHeader(Zone zone) {
  return zone == Zone::header || zone == Zone::headerLeft || zone == Zone::headerRight || zone == Zone::headerFirst;
}

// The numbers a field's format switch asks for ("\\* ROMAN"); the section's without one. A switch
// of letter case or of the result's formatting keeps the numbers.
UDFRtfPageField::Numbering numberingOf(const QString &instruction) {
  static constexpr std::array<QLatin1StringView, 8> otherNumbers = {
      QLatin1StringView("ALPHABETIC"), QLatin1StringView("ROMAN"),     QLatin1StringView("ORDINAL"),
      QLatin1StringView("CARDTEXT"),   QLatin1StringView("ORDTEXT"),   QLatin1StringView("HEX"),
      QLatin1StringView("DOLLARTEXT"), QLatin1StringView("ARABICDASH")};
  const QStringList words = instruction.split(u' ', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    if (words[i] != QLatin1StringView("\\*")) {
      continue;
    }
    const QString format = words[i + 1].toUpper();
    if (format == QLatin1StringView("ARABIC")) {
      return UDFRtfPageField::Numbering::arabic;
    }
    if (std::ranges::find(otherNumbers, format) != otherNumbers.end()) {
      return UDFRtfPageField::Numbering::other;
    }
  }
  return UDFRtfPageField::Numbering::section;
}

// A field's instruction names what it shows first ("PAGE \\* MERGEFORMAT").
PageFieldKind fieldKindOf(const QString &instruction) {
  const QString name = instruction.trimmed().section(u' ', 0, 0).toUpper();
  if (name == QLatin1String("PAGE")) {
    return PageFieldShown{UDFRtfPageField::Kind::page, numberingOf(instruction)};
  }
  if (name == QLatin1String("NUMPAGES") || name == QLatin1String("SECTIONPAGES")) {
    return PageFieldShown{UDFRtfPageField::Kind::pageCount, numberingOf(instruction)};
  }
  return std::nullopt;
}

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

// The most levels a list has in Word and LibreOffice.
constexpr std::size_t maxListLevels = 9;
// `\levelnfc` values: the bullet, and no label at all.
constexpr int bulletNumbers = 23;
constexpr int noNumbers = 255;

// What a level's label shows after its number, "." in "1." and ")" in "a)": the text of
// `\leveltext` after its length and its last placeholder.
QString labelSuffix(const QString &levelText) {
  const QString label = levelText.mid(1, levelText.isEmpty() ? 0 : levelText.front().unicode());
  qsizetype last = -1;
  for (qsizetype i = 0; i < label.size(); ++i) {
    if (label.at(i).unicode() < u'\x09') {
      last = i;
    }
  }
  return label.mid(last + 1);
}

// The model's numbers nearest to a level's: Roman numerals and letters in either case, else
// Arabic, each followed by a dot, a parenthesis or a dash as the label shows.
UDFNumberType numberTypeOf(const ListLevel &level) {
  const QString suffix = labelSuffix(level.text).trimmed();
  const bool parenthesis = suffix.contains(u')');
  switch (level.numberFormat) {
  case 1:
    return parenthesis ? UDFNumberType::romanBigParenthesis : UDFNumberType::romanBigDot;
  case 2:
    return parenthesis ? UDFNumberType::romanSmallParenthesis : UDFNumberType::romanSmallDot;
  case 3:
    return parenthesis ? UDFNumberType::charBigParenthesis : UDFNumberType::charBigDot;
  case 4:
    return parenthesis ? UDFNumberType::charSmallParenthesis : UDFNumberType::charSmallDot;
  default:
    break;
  }
  if (parenthesis) {
    return UDFNumberType::numberParenthesis;
  }
  return suffix.startsWith(u'-') ? UDFNumberType::numberTre : UDFNumberType::numberDot;
}

class Parser {
public:
  explicit Parser(const QByteArray &rtf) : m_data(rtf.constData()), m_size(rtf.size()), m_tabStopBudget(rtf.size()) {}

  UDFResult<UDFStyledText, UDFRtfReadError> run() {
    if (!skipToRootGroup()) {
      return UDFRtfReadError{UDFRtfReadError::Code::notRTF};
    }
    body().statesParagraphLayout = true;
    body().paragraphMarksCloseParagraphs = true;
    while (m_pos < m_size && !m_finished) {
      const char c = m_data[m_pos++];
      switch (c) {
      case '{':
        if (!openGroup()) {
          return UDFRtfReadError{UDFRtfReadError::Code::nestedTooDeep};
        }
        break;
      case '}':
        closeGroup();
        break;
      case '\\':
        controlSequence();
        break;
      case '\r':
      case '\n':
        break;
      default:
        textByte(static_cast<unsigned char>(c));
        break;
      }
    }
    // A truncated file keeps what it holds, and says that it ends early.
    if (!m_finished) {
      endParagraph(false);
      warn(UDFImportWarning::Kind::fileTruncated);
    }
    return finish();
  }

private:
  bool skipToRootGroup() {
    static constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (std::string_view(m_data, static_cast<size_t>(m_size)).starts_with(bom)) {
      m_pos = static_cast<qsizetype>(bom.size());
    }
    while (m_pos < m_size && (m_data[m_pos] == ' ' || m_data[m_pos] == '\t' || m_data[m_pos] == '\r' || m_data[m_pos] == '\n')) {
      ++m_pos;
    }
    return std::string_view(m_data + m_pos, static_cast<size_t>(m_size - m_pos)).starts_with("{\\rtf");
  }

  bool openGroup() {
    if (static_cast<int>(m_stack.size()) >= maxGroupDepth) {
      return false;
    }
    m_stack.push_back(m_state);
    m_pendingSkip = 0;
    return true;
  }

  void closeGroup() {
    if (m_state.destination == Destination::fontTable) {
      commitFont();
    }
    const Destination parent = m_stack.empty() ? Destination::text : m_stack.back().destination;
    if (m_state.destination == Destination::levelText && parent != Destination::levelText) {
      if (m_pendingList && m_levelOpen) {
        m_pendingList->levels.back().text = m_levelText;
      }
      m_levelText.clear();
    } else if (m_state.destination == Destination::listTable && parent != Destination::listTable) {
      commitList();
    }
    m_pendingSkip = 0;
    if (m_stack.size() == 1) {
      endParagraph(false);
      m_finished = true;
    } else if (!m_stack.empty() && m_stack.back().zone != m_state.zone) {
      // A header or footer may end without a paragraph mark.
      endParagraph(false);
    }
    if (!m_stack.empty()) {
      m_state = m_stack.back();
      m_stack.pop_back();
    }
  }

  int remaining() const { return static_cast<int>(std::min<qsizetype>(m_size - m_pos, numberLimit)); }

  ControlWord readControlWord() {
    const qsizetype start = m_pos;
    while (m_pos < m_size && isLetter(m_data[m_pos])) {
      ++m_pos;
    }
    ControlWord word{std::string_view(m_data + start, static_cast<size_t>(m_pos - start))};
    const bool negative = m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1]);
    if (negative) {
      ++m_pos;
    }
    long long value = 0;
    while (m_pos < m_size && isDigit(m_data[m_pos])) {
      word.hasParameter = true;
      value = std::min(value * 10 + (m_data[m_pos] - '0'), numberLimit);
      ++m_pos;
    }
    word.parameter = static_cast<int>(negative ? -value : value);
    if (m_pos < m_size && m_data[m_pos] == ' ') {
      ++m_pos;
    }
    return word;
  }

  void controlSequence() {
    if (m_pos >= m_size) {
      return;
    }
    const char c = m_data[m_pos];
    if (isLetter(c)) {
      const ControlWord word = readControlWord();
      if (word.name == "bin") {
        skipBinary(word);
      }
      if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
      }
      if (word.name != "bin") {
        apply(word);
      }
      return;
    }
    ++m_pos;
    if (c == '\'') {
      hexByte();
      return;
    }
    if (m_pendingSkip > 0 && c != '\r' && c != '\n') {
      --m_pendingSkip;
      return;
    }
    controlSymbol(c);
  }

  void controlSymbol(char c) {
    switch (c) {
    case '*':
      m_state.destination = Destination::skip;
      break;
    case '\\':
    case '{':
    case '}':
      character(static_cast<char16_t>(c));
      break;
    case '~':
      character(0x00A0);
      break;
    case '_':
      character(0x2011);
      break;
    case '\r':
    case '\n':
      endParagraph(true);
      break;
    default:
      // `\-` (optional hyphen), `\|`, `\:` and unknown symbols show nothing.
      break;
    }
  }

  void skipBinary(const ControlWord &word) {
    if (word.parameter > 0) {
      m_pos += std::min(word.parameter, remaining());
    }
  }

  void hexByte() {
    int value = 0;
    for (int i = 0; i < 2 && m_pos < m_size && hexValue(m_data[m_pos]) >= 0; ++i) {
      value = value * 16 + hexValue(m_data[m_pos++]);
    }
    textByte(static_cast<unsigned char>(value));
  }

  void textByte(unsigned char byte) {
    if (m_pendingSkip > 0) {
      --m_pendingSkip;
      return;
    }
    switch (m_state.destination) {
    case Destination::colourTable:
      if (byte == ';') {
        commitColour();
      }
      return;
    case Destination::fontTable:
      if (byte == ';') {
        commitFont();
      } else {
        m_fontName += QChar(UDFRtfCodePage::decode(currentCodePage(), byte));
      }
      return;
    case Destination::skip:
    case Destination::listTable:
    case Destination::listOverrideTable:
      return;
    case Destination::levelText:
      // Its first byte is a length and its placeholders are bytes below 9, which no code page
      // may turn into other characters.
      m_levelText += byte < 0x80 ? QChar(byte) : QChar(UDFRtfCodePage::decode(currentCodePage(), byte));
      return;
    case Destination::text:
    case Destination::fieldInstruction:
      character(UDFRtfCodePage::decode(currentCodePage(), byte));
      return;
    }
  }

  int currentCodePage() const {
    const auto it = m_fonts.find(fontNumber());
    if (it != m_fonts.end() && it->second.codePage != 0) {
      return it->second.codePage;
    }
    return m_codePage;
  }

  int fontNumber() const { return m_state.character.font < 0 ? m_defaultFont : m_state.character.font; }

  UDFStyledText &body() { return m_zones[0].text; }
  Output &current() { return m_zones[static_cast<std::size_t>(m_state.zone)]; }
  Output &output(Zone zone) { return m_zones[static_cast<std::size_t>(zone)]; }

  void startZone(Zone zone) {
    Output &out = output(zone);
    // A later section's header or footer: the document has one of each.
    if (out.started) {
      warn(isHeader(zone) ? UDFImportWarning::Kind::headerVariantDropped : UDFImportWarning::Kind::footerVariantDropped);
      m_state.destination = Destination::skip;
      return;
    }
    out.started = true;
    m_state.zone = zone;
  }

  void warn(UDFImportWarning::Kind kind) { UDFImportWarning::add(body().warnings, kind); }

  // What a zone shows, its fields whatever page they were written on; empty for a zone the file
  // does not have.
  static QString shown(const Output *zone) {
    return zone && zone->started ? UDFRtfZonePageNumber::comparable(zone->text.string, zone->fields).trimmed() : QString();
  }

  // The zone the document keeps of one kind: the one for all pages, else the right (odd)
  // pages', else the left pages'. Another that shows something else is named as dropped.
  Output *keptZone(std::initializer_list<Zone> order, UDFImportWarning::Kind variantDropped) {
    const auto started = std::ranges::find_if(order, [this](Zone zone) { return output(zone).started; });
    Output *kept = started == order.end() ? nullptr : &output(*started);
    for (const Zone zone : order) {
      const Output &other = output(zone);
      if (&other != kept && !shown(&other).isEmpty() && shown(&other) != shown(kept)) {
        warn(variantDropped);
      }
    }
    return kept;
  }

  // With a title page, the first page shows its own zone, or nothing without one.
  bool firstPageDiffers(const Output *kept, Zone first) { return m_titlePage && shown(&output(first)) != shown(kept); }

  // What the page number taken from the footer, else the header, could not keep.
  void warnOfPageNumber(const UDFRtfZonePageNumber::Taken &footer, const UDFRtfZonePageNumber::Taken &header) {
    using Kind = UDFImportWarning::Kind;
    using Numbering = UDFRtfPageField::Numbering;
    if (footer.textAfterNumber || header.textAfterNumber) {
      warn(Kind::textAfterPageNumberSeparated);
    }
    if (footer.pageCountDropped || header.pageCountDropped) {
      warn(Kind::pageCountDropped);
    }
    // A header's lines stay in the header, whichever of them stood after the number.
    if (footer.linesAfterNumber) {
      warn(Kind::linesBelowPageNumberMoved);
    }
    const Numbering numbering = footer.pageNumber ? footer.numbering : header.numbering;
    if ((footer.pageNumber || header.pageNumber) &&
        (numbering == Numbering::other || (numbering == Numbering::section && m_sectionNumbersNotArabic))) {
      warn(Kind::pageNumbersNotArabic);
    }
  }

  UDFStyledText finish() {
    using Kind = UDFImportWarning::Kind;
    Output *header = keptZone({Zone::header, Zone::headerRight, Zone::headerLeft}, Kind::headerVariantDropped);
    const bool headerSkipsFirstPage = firstPageDiffers(header, Zone::headerFirst);
    // The first page's own header is lost; left without any, the first page is at least not wrong.
    if (headerSkipsFirstPage && !shown(&output(Zone::headerFirst)).isEmpty()) {
      warn(Kind::firstPageHeaderDropped);
    }
    Output *footer = keptZone({Zone::footer, Zone::footerRight, Zone::footerLeft}, Kind::footerVariantDropped);
    if (firstPageDiffers(footer, Zone::footerFirst)) {
      warn(Kind::firstPageFooterDropped);
    }
    UDFRtfZonePageNumber::Taken footerText;
    if (footer) {
      footerText = UDFRtfZonePageNumber::take(styledZoneOf(*footer), footer->fields, true);
    }
    UDFRtfZonePageNumber::Taken headerText;
    if (header) {
      headerText = UDFRtfZonePageNumber::take(styledZoneOf(*header), header->fields, !footerText.pageNumber);
      if (std::ranges::any_of(header->fields, [](const UDFRtfPageField &f) { return f.kind == UDFRtfPageField::Kind::page; })) {
        warn(Kind::headerPageNumberMoved);
      }
    }
    warnOfPageNumber(footerText, headerText);
    UDFStyledText result = std::move(body());
    // A header of empty lines still takes its room on the page, as the court's editor lays it out;
    // one that held nothing but a page number, which moves to the footer, leaves nothing behind.
    const bool headerKeepsRoom = header && header->fields.empty() && !headerText.text.string.isEmpty();
    if (!isBlank(headerText.text.string) || headerKeepsRoom) {
      result.header = std::move(headerText.text);
      result.headerSkipsFirstPage = headerSkipsFirstPage;
    }
    result.pageNumber = footerText.pageNumber ? footerText.pageNumber : headerText.pageNumber;
    if (result.pageNumber || !isBlank(footerText.text.string)) {
      result.footer = std::move(footerText.text);
    }
    return result;
  }

  static UDFStyledZone styledZoneOf(const Output &zone) { return UDFStyledZone{zone.text.string, zone.text.runs}; }

  void apply(const ControlWord &word) {
    const auto it = keywords().constFind(QByteArray::fromRawData(word.name.data(), static_cast<qsizetype>(word.name.size())));
    if (it == keywords().constEnd()) {
      return;
    }
    // Also inside a group already skipped: Word puts its pictures in `{\*\shppict{\pict ...}}`.
    if (*it == Keyword::skippedDestination) {
      noteDropped(word.name);
    }
    if (*it == Keyword::unicode && m_state.destination != Destination::skip) {
      // Font names may hold `\u` characters too.
      character(unicodeUnit(word.parameter));
      m_pendingSkip = m_state.unicodeSkip;
      return;
    }
    // Written `{\*\fldinst PAGE}`: the instruction's group is marked as one to skip by readers
    // that do not know fields.
    if (*it == Keyword::fieldInstruction &&
        (m_state.destination == Destination::text || (!m_stack.empty() && m_stack.back().destination == Destination::text))) {
      m_state.destination = Destination::fieldInstruction;
      m_fieldInstruction.clear();
      return;
    }
    // Written `{\*\listtable ...}`, as for readers that do not know lists.
    if ((*it == Keyword::listTable || *it == Keyword::listOverrideTable) && m_state.zone == Zone::body &&
        (m_state.destination == Destination::text || (!m_stack.empty() && m_stack.back().destination == Destination::text))) {
      m_state.destination = *it == Keyword::listTable ? Destination::listTable : Destination::listOverrideTable;
      return;
    }
    switch (m_state.destination) {
    case Destination::skip:
    case Destination::fieldInstruction:
    case Destination::levelText:
      return;
    case Destination::listTable:
      applyInListTable(*it, word);
      return;
    case Destination::listOverrideTable:
      applyInListOverrides(*it, word);
      return;
    case Destination::fontTable:
      applyInFontTable(*it, word);
      return;
    case Destination::colourTable:
      applyInColourTable(*it, word);
      return;
    case Destination::text:
      if (!applyDocument(*it, word) && !applyCharacter(*it, word) && !applyParagraph(*it, word)) {
        applyContent(*it, word);
      }
      return;
    }
  }

  void applyInFontTable(Keyword keyword, const ControlWord &word) {
    if (keyword == Keyword::font) {
      commitFont();
      m_fontEntry = word.parameter;
    } else if (keyword == Keyword::fontCharset) {
      m_fonts[m_fontEntry].codePage = UDFRtfCodePage::ofCharset(word.parameter);
    }
  }

  void applyInListTable(Keyword keyword, const ControlWord &word) {
    switch (keyword) {
    case Keyword::list:
      commitList();
      m_pendingList.emplace();
      break;
    case Keyword::listLevel:
      if (m_pendingList && m_pendingList->levels.size() < maxListLevels) {
        m_pendingList->levels.emplace_back();
        m_levelOpen = true;
      } else {
        m_levelOpen = false;
      }
      break;
    case Keyword::levelNumberFormat:
      if (m_pendingList && m_levelOpen) {
        m_pendingList->levels.back().numberFormat = word.parameter;
      }
      break;
    case Keyword::levelText:
      m_state.destination = Destination::levelText;
      m_levelText.clear();
      break;
    case Keyword::listId:
      if (m_pendingList) {
        m_pendingList->id = word.parameter;
      }
      break;
    default:
      break;
    }
  }

  void applyInListOverrides(Keyword keyword, const ControlWord &word) {
    switch (keyword) {
    case Keyword::listOverride:
      m_pendingOverride = ListOverride{};
      break;
    case Keyword::listId:
      m_pendingOverride.listId = word.parameter;
      break;
    case Keyword::listOverrideIndex:
      m_pendingOverride.index = word.parameter;
      break;
    default:
      return;
    }
    if (m_pendingOverride.listId && m_pendingOverride.index) {
      m_overrides[*m_pendingOverride.index] = *m_pendingOverride.listId;
      m_pendingOverride = ListOverride{};
    }
  }

  // The list read so far goes into the table under its id.
  void commitList() {
    if (m_pendingList && m_pendingList->id) {
      m_lists[*m_pendingList->id] = std::move(m_pendingList->levels);
    }
    m_pendingList.reset();
    m_levelOpen = false;
  }

  // The list item a paragraph is, from the tables: an override the tables do not hold is read
  // as a numbered item, whose label (in `\listtext`) is passed over as every label is; a level
  // without numbers is no item.
  std::optional<UDFStyledListItem> listItemOf(const ParagraphFormat &format) const {
    if (format.listOverride <= 0) {
      return std::nullopt;
    }
    UDFStyledListItem item;
    item.listId = format.listOverride;
    item.level = format.listLevel;
    item.numberType = UDFNumberType::numberDot;
    const auto override = m_overrides.find(format.listOverride);
    const auto list = override == m_overrides.end() ? m_lists.end() : m_lists.find(override->second);
    if (list == m_lists.end() || list->second.empty()) {
      return item;
    }
    const ListLevel &level = list->second[std::min<std::size_t>(std::size_t(format.listLevel), list->second.size() - 1)];
    if (level.numberFormat == noNumbers) {
      return std::nullopt;
    }
    if (level.numberFormat == bulletNumbers) {
      item.numberType.reset();
      const QString glyph = level.text.mid(1, level.text.isEmpty() ? 0 : level.text.front().unicode());
      item.bulletType = UDFBulletType::fromGlyph(glyph).value_or(UDFBulletType::ellipse);
      return item;
    }
    item.numberType = numberTypeOf(level);
    return item;
  }

  void applyInColourTable(Keyword keyword, const ControlWord &word) {
    const int value = std::clamp(word.parameter, 0, 255);
    switch (keyword) {
    case Keyword::red:
      m_colour.red = value / 255.0;
      break;
    case Keyword::green:
      m_colour.green = value / 255.0;
      break;
    case Keyword::blue:
      m_colour.blue = value / 255.0;
      break;
    default:
      return;
    }
    m_colourGiven = true;
  }

  // Settings of the whole document and destinations; false when `keyword` is none of them.
  bool applyDocument(Keyword keyword, const ControlWord &word) {
    switch (keyword) {
    case Keyword::ansi:
      m_codePage = UDFRtfCodePage::western;
      return true;
    case Keyword::ansicpg:
      m_codePage = word.parameter;
      return true;
    case Keyword::deff:
      m_defaultFont = word.parameter;
      return true;
    case Keyword::fontTable:
      m_state.destination = Destination::fontTable;
      return true;
    case Keyword::colourTable:
      m_state.destination = Destination::colourTable;
      m_colours.clear();
      return true;
    case Keyword::skippedDestination:
      m_state.destination = Destination::skip;
      return true;
    case Keyword::zone:
      startZone(zoneOf(word.name));
      return true;
    case Keyword::titlePage:
      m_titlePage = flagOn(word);
      return true;
    case Keyword::pageNumbersNotArabic:
      m_sectionNumbersNotArabic = true;
      return true;
    case Keyword::sectionDefaults:
      m_sectionStartsPage = true;
      return true;
    case Keyword::sectionBreakKind:
      m_sectionStartsPage = word.name != "sbknone" && word.name != "sbkcol";
      return true;
    case Keyword::field:
      m_fieldInstruction.clear();
      return true;
    case Keyword::fieldResult:
      m_state.field = fieldKindOf(m_fieldInstruction);
      return true;
    case Keyword::unicodeSkip:
      // A skip count can never usefully exceed what is left of the input.
      m_state.unicodeSkip = std::clamp(word.parameter, 0, remaining());
      return true;
    case Keyword::paperWidth:
    case Keyword::paperHeight:
    case Keyword::landscape:
    case Keyword::marginLeft:
    case Keyword::marginRight:
    case Keyword::marginTop:
    case Keyword::marginBottom:
    case Keyword::headerOffset:
    case Keyword::footerOffset:
      // Settings inside a header or footer are no page's. The document has one page: its own
      // and its first section's; a later section's that differs is named as not carried over.
      if (m_state.zone == Zone::body) {
        if (m_bodySections == 0) {
          applyPage(keyword, word);
        } else if (differsFromPage(keyword, word)) {
          warn(UDFImportWarning::Kind::sectionPageSetupDropped);
        }
      }
      return true;
    default:
      return false;
    }
  }

  // Whether a later section's paper, orientation or margin is not the document's. A header's or
  // footer's distance from the paper's edge changes no page a reader sees.
  bool differsFromPage(Keyword keyword, const ControlWord &word) {
    const UDFStyledPage page = body().page.value_or(UDFStyledPage{});
    if (keyword == Keyword::landscape) {
      return flagOn(word) != page.landscape;
    }
    if (!word.hasParameter || word.parameter < 0 || word.parameter > largestPageTwips) {
      return false;
    }
    const double points = word.parameter / twipsPerPoint;
    const std::optional<double> *stated = nullptr;
    switch (keyword) {
    case Keyword::paperWidth:
      stated = &page.width;
      break;
    case Keyword::paperHeight:
      stated = &page.height;
      break;
    case Keyword::marginLeft:
      stated = &page.leftMargin;
      break;
    case Keyword::marginRight:
      stated = &page.rightMargin;
      break;
    case Keyword::marginTop:
      stated = &page.topMargin;
      break;
    case Keyword::marginBottom:
      stated = &page.bottomMargin;
      break;
    default:
      return false;
    }
    return *stated != points;
  }

  void applyPage(Keyword keyword, const ControlWord &word) {
    UDFStyledPage &page = body().page ? *body().page : body().page.emplace();
    if (keyword == Keyword::landscape) {
      page.landscape = flagOn(word);
      return;
    }
    // A length without a value, or one no page could have, is passed over.
    if (!word.hasParameter || word.parameter < 0 || word.parameter > largestPageTwips) {
      return;
    }
    const double points = word.parameter / twipsPerPoint;
    switch (keyword) {
    case Keyword::paperWidth:
      page.width = points;
      break;
    case Keyword::paperHeight:
      page.height = points;
      break;
    case Keyword::marginLeft:
      page.leftMargin = points;
      break;
    case Keyword::marginRight:
      page.rightMargin = points;
      break;
    case Keyword::marginTop:
      page.topMargin = points;
      break;
    case Keyword::headerOffset:
      page.headerOffset = points;
      break;
    case Keyword::footerOffset:
      page.footerOffset = points;
      break;
    default:
      page.bottomMargin = points;
      break;
    }
  }

  bool applyCharacter(Keyword keyword, const ControlWord &word) {
    CharacterFormat &f = m_state.character;
    switch (keyword) {
    case Keyword::plain:
      f = CharacterFormat{};
      return true;
    case Keyword::font:
      f.font = word.parameter;
      return true;
    case Keyword::fontSize:
      f.halfPoints = word.parameter > 0 ? word.parameter : defaultHalfPoints;
      return true;
    case Keyword::bold:
      f.bold = flagOn(word);
      return true;
    case Keyword::italic:
      f.italic = flagOn(word);
      return true;
    case Keyword::underline:
      f.underline = flagOn(word);
      return true;
    case Keyword::underlineNone:
      f.underline = false;
      return true;
    case Keyword::strike:
      f.strikethrough = flagOn(word);
      return true;
    case Keyword::foreground:
      f.foreground = word.parameter;
      return true;
    case Keyword::background:
      f.background = word.parameter;
      return true;
    case Keyword::superscript:
      f.verticalShift = 1;
      return true;
    case Keyword::subscript:
      f.verticalShift = -1;
      return true;
    case Keyword::noSuperSub:
      f.verticalShift = 0;
      return true;
    default:
      return false;
    }
  }

  bool applyParagraph(Keyword keyword, const ControlWord &word) {
    ParagraphFormat &p = m_state.paragraph;
    switch (keyword) {
    case Keyword::pard:
      p = ParagraphFormat{};
      return true;
    case Keyword::alignLeft:
      p.alignment = Alignment::left;
      return true;
    case Keyword::alignCenter:
      p.alignment = Alignment::center;
      return true;
    case Keyword::alignRight:
      p.alignment = Alignment::right;
      return true;
    case Keyword::alignJustified:
      p.alignment = Alignment::justified;
      return true;
    case Keyword::leftIndent:
      p.leftIndent = clampTwips(word.parameter);
      return true;
    case Keyword::rightIndent:
      p.rightIndent = clampTwips(word.parameter);
      return true;
    case Keyword::firstLineIndent:
      p.firstLineIndent = clampTwips(word.parameter);
      return true;
    case Keyword::ownHanging:
      p.ownHanging = word.hasParameter ? std::optional(clampTwips(word.parameter)) : std::nullopt;
      return true;
    case Keyword::spaceAfter:
      p.spaceAfter = clampTwips(word.parameter);
      return true;
    case Keyword::spaceBefore:
      p.spaceBefore = clampTwips(word.parameter);
      return true;
    case Keyword::lineSpacing:
      p.lineSpacing = clampTwips(word.parameter);
      return true;
    case Keyword::lineSpacingMultiple:
      p.lineSpacingIsMultiple = flagOn(word);
      return true;
    case Keyword::tabAlignment:
      p.nextTabAlignment = tabAlignmentOf(word.name);
      return true;
    case Keyword::tabLeader:
      p.nextTabLeader = tabLeaderOf(word.name);
      return true;
    case Keyword::tabPosition:
      setTabStop(p, word, p.nextTabAlignment);
      return true;
    case Keyword::barTab:
      setTabStop(p, word, TabAlignment::bar);
      return true;
    case Keyword::pageBreakBefore:
      p.pageBreakBefore = flagOn(word);
      return true;
    case Keyword::listOverrideIndex:
      p.listOverride = std::max(word.parameter, 0);
      return true;
    case Keyword::listLevelIndex:
      p.listLevel = std::clamp(word.parameter, 0, int(maxListLevels) - 1);
      return true;
    default:
      return false;
    }
  }

  void applyContent(Keyword keyword, const ControlWord &word) {
    switch (keyword) {
    case Keyword::cell:
      UDFImportWarning::add(body().warnings, UDFImportWarning::Kind::tableFlattened);
      endParagraph(true);
      break;
    case Keyword::paragraph:
      endParagraph(true);
      break;
    case Keyword::section:
      endSection();
      break;
    case Keyword::line:
      endLine();
      break;
    case Keyword::page:
      pageBreak();
      break;
    case Keyword::tab:
      character(u'\t');
      break;
    case Keyword::special:
      character(specialCharacter(word.name));
      break;
    case Keyword::pageNumberCharacter:
      markPageNumberCharacter();
      break;
    default:
      // `\row` ends nothing of its own: its last `\cell` ended the line.
      break;
    }
  }

  void character(char16_t unit) {
    if (m_state.destination == Destination::fontTable) {
      m_fontName += QChar(unit);
      return;
    }
    if (m_state.destination == Destination::fieldInstruction) {
      m_fieldInstruction += QChar(unit);
      return;
    }
    if (m_state.destination == Destination::levelText) {
      m_levelText += QChar(unit);
      return;
    }
    if (m_state.destination != Destination::text || !isTextCharacter(unit)) {
      return;
    }
    Output &out = current();
    const qsizetype end = out.text.string.size();
    out.text.string += QChar(unit);
    out.pageBreakEndsParagraph = false;
    markField(out, end);
    const bool afterLineEnd = end > 0 && out.text.string.at(end - 1) == u'\n';
    if (!out.text.runs.empty() && out.runFormat == m_state.character && !afterLineEnd) {
      UDFStyledRun &last = out.text.runs.back();
      if (last.start + last.length == end && out.text.runs.size() > out.paragraphFirstRun) {
        ++last.length;
        return;
      }
    }
    out.text.runs.push_back(runOf(m_state.character, end));
    out.runFormat = m_state.character;
  }

  // The character at `at` of a header or footer shows a page number or a page count.
  void markField(Output &out, qsizetype at) const {
    if (!m_state.field || m_state.zone == Zone::body) {
      return;
    }
    if (!out.fields.empty() && out.fields.back().kind == m_state.field->kind &&
        out.fields.back().start + out.fields.back().length == at) {
      ++out.fields.back().length;
      return;
    }
    UDFRtfPageField field{m_state.field->kind, at, 1, runOf(m_state.character, at)};
    field.numbering = m_state.field->numbering;
    out.fields.push_back(std::move(field));
  }

  // `\chpgn` shows the page number in a header or footer, with no text of its own.
  void markPageNumberCharacter() {
    if (m_state.zone == Zone::body) {
      return;
    }
    Output &out = current();
    const qsizetype at = out.text.string.size();
    out.fields.push_back(UDFRtfPageField{UDFRtfPageField::Kind::page, at, 0, runOf(m_state.character, at)});
  }

  UDFStyledRun runOf(const CharacterFormat &format, qsizetype start) const {
    UDFStyledRun run;
    run.start = start;
    run.length = 1;
    UDFStyledFont font;
    const auto it = m_fonts.find(format.font < 0 ? m_defaultFont : format.font);
    if (it != m_fonts.end()) {
      font.family = it->second.name;
    }
    font.pointSize = std::clamp(format.halfPoints / 2.0, 1.0, largestPointSize);
    font.bold = format.bold;
    font.italic = format.italic;
    run.font = font;
    run.underline = format.underline ? 1 : 0;
    run.strikethrough = format.strikethrough ? 1 : 0;
    run.foreground = colour(format.foreground);
    run.background = colour(format.background);
    run.verticalShift = format.verticalShift;
    return run;
  }

  std::optional<UDFStyledColor> colour(int index) const {
    if (index < 0 || index >= static_cast<int>(m_colours.size())) {
      return std::nullopt;
    }
    return m_colours[static_cast<size_t>(index)];
  }

  // The runs since the last paragraph end take the paragraph's style, which RTF states as
  // the formatting in force at the paragraph mark.
  void endParagraph(bool lineFeed) {
    Output &out = current();
    const bool holdsText = out.text.runs.size() > out.paragraphFirstRun;
    if (spacingIsInTwips(m_state.paragraph) && holdsText) {
      UDFImportWarning::add(body().warnings, UDFImportWarning::Kind::lineSpacingApproximated);
    }
    if (lineFeed && !std::exchange(out.pageBreakEndsParagraph, false)) {
      endLine();
    }
    const bool startsSection = m_state.zone == Zone::body && std::exchange(m_sectionEnded, false);
    const bool sectionBreaksPage = startsSection && m_sectionStartsPage;
    if ((m_state.paragraph.pageBreakBefore || sectionBreaksPage) && (lineFeed || holdsText)) {
      breakPageBefore(out, !sectionBreaksPage);
    }
    UDFStyledParagraphStyle style = styleOf(m_state.paragraph);
    style.list = listItemOf(m_state.paragraph);
    if (out.text.runs.size() > out.paragraphFirstRun) {
      spendTabStops(style);
      warnOfLeaders(style);
    }
    for (size_t i = out.paragraphFirstRun; i < out.text.runs.size(); ++i) {
      out.text.runs[i].paragraphStyle = style;
    }
    out.paragraphFirstRun = out.text.runs.size();
    out.paragraphStart = out.text.string.size();
    out.breaksBeforeParagraph = out.text.pageBreaks.size();
    for (size_t i = out.paragraphFirstField; i < out.fields.size(); ++i) {
      out.fields[i].alignment = style.alignment;
    }
    out.paragraphFirstField = out.fields.size();
  }

  // Ends the line with a line feed in a run of its own: the paragraph mark, which carries the
  // character formatting in force at it, as the paragraph closes in it; the paragraph's end gives
  // it the paragraph's style, which an empty line has no other text to carry.
  void endLine() {
    Output &out = current();
    UDFStyledText &text = out.text;
    const qsizetype end = text.string.size();
    text.string += QLatin1Char('\n');
    text.runs.push_back(runOf(m_state.character, end));
    out.pageBreakEndsParagraph = false;
  }

  // `\page` breaks the page where it stands: after the text of its line, which it ends. A header
  // or footer has no pages to break; there it ends the line.
  void pageBreak() {
    if (m_state.zone != Zone::body) {
      endLine();
      return;
    }
    Output &out = output(Zone::body);
    if (!out.text.string.isEmpty() && !out.text.string.endsWith(u'\n')) {
      endLine();
    }
    out.text.pageBreaks.push_back(out.text.string.size());
    out.pageBreakEndsParagraph = true;
  }

  // `\sect` ends the section's last paragraph as `\par` does, where `\par` has not ended it
  // already. The section after it starts a page unless its own properties, which follow, say it
  // goes on in the same page; a section with no paragraph after it starts none.
  void endSection() {
    if (m_state.zone != Zone::body) {
      endParagraph(true);
      return;
    }
    const Output &out = current();
    if (out.text.runs.size() > out.paragraphFirstRun) {
      endParagraph(true);
    }
    m_sectionEnded = true;
    ++m_bodySections;
  }

  // `\pagebb` breaks the page before its paragraph, unless the paragraph before ended in a break
  // and so already starts a page; the document's first paragraph has no page before it to end.
  // Breaks of the paragraph's own come after it. A section that starts a page breaks it the
  // same way (`byParagraph` false).
  void breakPageBefore(Output &out, bool byParagraph) {
    std::vector<qsizetype> &breaks = out.text.pageBreaks;
    const std::size_t before = out.breaksBeforeParagraph;
    if (m_state.zone != Zone::body || out.paragraphStart == 0 || (before > 0 && breaks[before - 1] == out.paragraphStart)) {
      return;
    }
    // A `\page` written between the paragraphs, or first in this one, has started its page
    // already: LibreOffice and Word leave no empty page there. (A new section after such a break
    // does start another page, and LibreOffice shows the empty one.)
    const auto ownBreaks = breaks.begin() + static_cast<std::ptrdiff_t>(before);
    if (byParagraph && std::find(ownBreaks, breaks.end(), out.paragraphStart) != breaks.end()) {
      return;
    }
    breaks.insert(ownBreaks, out.paragraphStart);
  }

  // The stops of all paragraphs together are bounded by the input's length, as everything else
  // read is: stops stated once and kept by paragraph after paragraph could otherwise multiply.
  void spendTabStops(UDFStyledParagraphStyle &style) {
    if (style.tabStops.size() > m_tabStopBudget) {
      style.tabStops.clear();
      return;
    }
    m_tabStopBudget -= style.tabStops.size();
  }

  // The document keeps a stop's leader, but no page of ours draws it.
  void warnOfLeaders(const UDFStyledParagraphStyle &style) {
    if (std::ranges::any_of(style.tabStops, [](const UDFStyledTabStop &stop) { return stop.leader != TabLeader::none; })) {
      warn(UDFImportWarning::Kind::tabLeadersNotDrawn);
    }
  }

  // Skipped destinations that held content of the document rather than settings or metadata.
  void noteDropped(std::string_view destination) {
    using Kind = UDFImportWarning::Kind;
    static const std::map<std::string_view, Kind> losses = {{"pict", Kind::imageDropped},
                                                            {"object", Kind::objectDropped},
                                                            {"footnote", Kind::notesDropped},
                                                            {"annotation", Kind::commentsDropped}};
    if (const auto loss = losses.find(destination); loss != losses.end()) {
      UDFImportWarning::add(body().warnings, loss->second);
    }
  }

  void commitFont() {
    const QString name = m_fontName.trimmed();
    if (!name.isEmpty()) {
      m_fonts[m_fontEntry].name = name;
    }
    m_fontName.clear();
  }

  void commitColour() {
    m_colours.push_back(m_colourGiven ? std::optional(m_colour) : std::nullopt);
    m_colour = {};
    m_colourGiven = false;
  }

  const char *m_data;
  qsizetype m_size;
  qsizetype m_pos = 0;
  bool m_finished = false;

  std::vector<GroupState> m_stack;
  GroupState m_state;
  int m_pendingSkip = 0;

  int m_codePage = UDFRtfCodePage::western;
  int m_defaultFont = 0;
  std::map<int, Font> m_fonts;
  int m_fontEntry = 0;
  QString m_fontName;
  std::vector<std::optional<UDFStyledColor>> m_colours;
  UDFStyledColor m_colour;
  bool m_colourGiven = false;

  // The body first, then the header and footer groups in the order of `Zone`.
  std::array<Output, zoneCount> m_zones;
  bool m_titlePage = false;
  bool m_sectionNumbersNotArabic = false;
  // A `\sect` ended a section, and whether the section after it starts a new page.
  bool m_sectionEnded = false;
  bool m_sectionStartsPage = true;
  // The sections the body has ended: the page the document keeps is stated before the first end.
  int m_bodySections = 0;
  QString m_fieldInstruction;
  qsizetype m_tabStopBudget;
  // The list table by list id, the override table by override index, and what is being read
  // of either.
  std::map<qint64, std::vector<ListLevel>> m_lists;
  std::map<int, qint64> m_overrides;
  std::optional<ListDefinition> m_pendingList;
  bool m_levelOpen = false;
  QString m_levelText;
  ListOverride m_pendingOverride;
};

} // namespace

UDFResult<UDFStyledText, UDFRtfReadError> read(const QByteArray &rtf) { return Parser(rtf).run(); }

}
