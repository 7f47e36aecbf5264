// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLParser.h"

#include "base/UDFNumberFormat.h"
#include "core/format/UDFTextDecoding.h"
#include "core/format/UDFXMLElementRewriter.h"
#include "core/format/UDFXMLElementSlicer.h"
#include "core/format/UDFXMLText.h"
#include "core/format/UDFXMLTree.h"
#include "core/model/UDFModelLimits.h"
#include "core/model/UDFUnicodeText.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

const QString defaultFamily = QStringLiteral("Times New Roman");
constexpr double defaultSize = 12.0;
constexpr double defaultLineSpacing = 1.15;
constexpr double maxLineSpacing = 4.0;
constexpr qint64 expansionFactor = 16;
constexpr qint64 expansionAllowance = qint64(1) << 20;
// Room reserved ahead for the blocks or inlines of one parent: children that are neither
// (unknown elements) must not make a small file reserve gigabytes.
constexpr std::size_t kMaxReserve = std::size_t(1) << 16;

// --- Reading forms of attribute values -------------------------------------------------

std::optional<QString> textAttr(const UDFXMLElement &element, QStringView lowerName) {
  if (const std::optional<QStringView> value = element.attribute(lowerName)) {
    return value->toString();
  }
  return std::nullopt;
}

bool isAsciiDigits(QStringView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An integer; a number with a fraction is rounded (halves away from zero). Values that are
// not finite or lie outside the signed 64-bit range are absent.
std::optional<qint64> intAttr(const UDFXMLElement &element, QStringView lowerName) {
  const std::optional<QStringView> value = element.attribute(lowerName);
  if (!value) {
    return std::nullopt;
  }
  const QStringView trimmed = UDFUnicodeText::trimmedView(*value);
  if (trimmed.isEmpty()) {
    return std::nullopt;
  }
  const QStringView digits = (trimmed.front() == u'+' || trimmed.front() == u'-') ? trimmed.mid(1) : trimmed;
  // Up to 18 digits cannot overflow: read them directly, the common case by far.
  if (isAsciiDigits(digits) && digits.size() <= 18) {
    qint64 number = 0;
    for (const QChar digit : digits) {
      number = number * 10 + (digit.unicode() - u'0');
    }
    return trimmed.front() == u'-' ? -number : number;
  }
  if (isAsciiDigits(digits)) {
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    if (ok) {
      return number;
    }
  }
  if (trimmed.contains(u',')) {
    return std::nullopt;
  }
  const std::optional<double> real = UDFNumberFormat::parseDouble(trimmed);
  if (!real) {
    return std::nullopt;
  }
  const double rounded = std::round(*real);
  constexpr double limit = 9223372036854775808.0; // 2^63
  if (!(rounded >= -limit && rounded < limit)) {
    return std::nullopt;
  }
  return static_cast<qint64>(rounded);
}

// A real with a point or a comma as separator; absent when missing, unreadable or not finite.
std::optional<double> decimalAttr(const UDFXMLElement &element, QStringView lowerName) {
  const std::optional<QStringView> value = element.attribute(lowerName);
  if (!value) {
    return std::nullopt;
  }
  return UDFNumberFormat::parseDouble(UDFUnicodeText::trimmedView(*value));
}

// No character outside ASCII lower-cases into an ASCII word's letters, so comparing ASCII
// letters alone matches what lower-casing the whole value and comparing would.
bool isAsciiWordIgnoringCase(QStringView text, QLatin1StringView lowerWord) {
  if (text.size() != lowerWord.size()) {
    return false;
  }
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t unit = text[k].unicode();
    const char16_t lower = (unit >= u'A' && unit <= u'Z') ? char16_t(unit + 32) : unit;
    if (lower != char16_t(lowerWord[k].unicode())) {
      return false;
    }
  }
  return true;
}

bool boolAttr(const UDFXMLElement &element, QStringView lowerName, bool fallback) {
  const std::optional<QStringView> value = element.attribute(lowerName);
  if (!value) {
    return fallback;
  }
  const QStringView word = UDFUnicodeText::trimmedView(*value);
  return isAsciiWordIgnoringCase(word, QLatin1StringView("true")) || word == u"1" ||
         isAsciiWordIgnoringCase(word, QLatin1StringView("yes"));
}

std::optional<UDFARGBColor> colorAttr(const UDFXMLElement &element, QStringView lowerName) {
  return UDFARGBColor::parse(textAttr(element, lowerName));
}

// --- What a save states itself --------------------------------------------------------------

// Per element, the lower-cased names that the writer states from the model, together with the
// other names the reader folds into those same fields. Every other attribute is preserved as
// it stands and written back on save; that includes names the reader consults without the
// writer stating them (a paragraph's own family and size, an image's description).
using StatedNames = std::initializer_list<QStringView>;
const StatedNames statedByPageFormat = {u"mediasizename", u"leftmargin",       u"rightmargin",   u"topmargin",
                                        u"bottommargin",  u"paperorientation", u"headerfoffset", u"footerfoffset"};
const StatedNames statedByBackgroundImage = {u"bgimagesource",     u"bgimagedata",       u"bgimagebottommargin",
                                             u"bgimageupmargin",   u"bgimagerigtmargin", u"bgimageleftmargin",
                                             u"bgimagerightmargin"};
const StatedNames statedByStyle = {u"name",   u"description", u"family",     u"size",       u"bold",
                                   u"italic", u"underline",   u"foreground", u"background", u"font_attribute_key"};
const StatedNames statedByHeader = {u"startpage"};
const StatedNames statedByFooter = {u"pagenumber-spec",      u"pagenumber-fontface",   u"pagenumber-fontsize",
                                    u"pagenumber-fontbold",  u"pagenumber-fontitalic", u"pagenumber-color",
                                    u"pagenumber-seperator", u"pagenumber-forestr"};
const StatedNames statedByParagraph = {u"alignment", u"leftindent",  u"rightindent", u"firstlineindent",
                                       u"hanging",   u"linespacing", u"spaceabove",  u"spacebelow",
                                       u"tabset",    u"numbered",    u"bulleted",    u"resolver"};
// The writer states these only for the list a paragraph is in: on any other paragraph they are
// kept as the file has them (a numbering style and level set without numbering).
const StatedNames statedByNumberedParagraph = {u"numbertype", u"listid", u"listlevel"};
const StatedNames statedByBulletedParagraph = {u"bullettype", u"listid", u"listlevel"};
const StatedNames statedByRun = {u"startoffset", u"length",     u"family",        u"size",      u"bold",
                                 u"italic",      u"underline",  u"strikethrough", u"subscript", u"superscript",
                                 u"foreground",  u"background", u"resolver"};
const StatedNames statedByImage = {u"imagedata", u"startoffset", u"length", u"width", u"height", u"imagesource", u"src"};
const StatedNames statedByTabOrSpace = {u"startoffset", u"length", u"family", u"size"};
const StatedNames statedByField = {u"fieldname", u"name", u"fieldtype", u"type",   u"default",   u"startoffset", u"length",
                                   u"family",    u"size", u"bold",      u"italic", u"underline", u"foreground"};
const StatedNames statedByTable = {u"tablename", u"columncount", u"columnspans", u"border"};
const StatedNames statedByRow = {u"rowname", u"rowtype", u"border", u"height"};
const StatedNames statedByCell = {u"colspan",     u"rowspan",    u"align",     u"border",  u"borderstyle",
                                  u"borderwidth", u"borderspec", u"fillcolor", u"bgcolor", u"bordercolor"};

// Stated names that the writer leaves out while the model holds their default (single line
// spacing, no space or indent, a style flag off). A file that spells such a default out gets it
// back as it spelt it: the spelling is kept with the unread attributes, which the writer adds
// only where it has not written the name itself, that is, while the model still holds the
// default the spelling means.
struct SpelledDefault {
  QStringView name;
  bool (*isDefault)(QStringView value);
};
using SpelledDefaults = std::initializer_list<SpelledDefault>;

bool spellsZero(QStringView value) { return UDFNumberFormat::parseDouble(UDFUnicodeText::trimmedView(value)) == 0.0; }

bool spellsOff(QStringView value) {
  const QStringView word = UDFUnicodeText::trimmedView(value);
  return !(isAsciiWordIgnoringCase(word, QLatin1StringView("true")) || word == u"1" ||
           isAsciiWordIgnoringCase(word, QLatin1StringView("yes")));
}

// A tab set without a stop is not the lack of one: the court's editor lays tabs out otherwise.
bool spellsNoStops(QStringView value) { return UDFTabStop::parseTabSet(value.toString()).empty(); }

const SpelledDefaults defaultsOfParagraph = {{u"tabset", spellsNoStops},       {u"linespacing", spellsZero},
                                             {u"spaceabove", spellsZero},      {u"spacebelow", spellsZero},
                                             {u"firstlineindent", spellsZero}, {u"hanging", spellsZero}};
const SpelledDefaults defaultsOfRun = {{u"bold", spellsOff},          {u"italic", spellsOff},    {u"underline", spellsOff},
                                       {u"strikethrough", spellsOff}, {u"subscript", spellsOff}, {u"superscript", spellsOff}};
const SpelledDefaults defaultsOfField = {{u"bold", spellsOff}, {u"italic", spellsOff}, {u"underline", spellsOff}};

// --- What the reader reads where ---------------------------------------------------------

bool isInlineName(QStringView name) {
  return name == u"content" || name == u"image" || name == u"tab" || name == u"space" || name == u"field";
}

// The part of the template an element of that name is; `start` for any other element.
qsizetype templatePart(QStringView name) {
  using Parts = UDFDocumentPreservedElements;
  if (name == u"content") {
    return Parts::content;
  }
  if (name == u"properties") {
    return Parts::properties;
  }
  if (name == u"elements") {
    return Parts::elements;
  }
  return name == u"styles" ? Parts::styles : Parts::start;
}

// --- The walk ----------------------------------------------------------------------------

class DocumentReader {
public:
  // `xml` holds the bytes the tree was built from.
  DocumentReader(const UDFXMLTree &tree, QByteArrayView xml, const QMap<QString, QByteArray> &attachments, qint64 inputSize)
      : m_tree(tree), m_source(xml), m_rewritten(xml), m_attachments(attachments) {
    // Ranges may overlap and images may name one entry many times, so a small file could
    // otherwise expand into gigabytes of text. The editor's files take each unit once.
    qint64 attached = 0;
    for (const QByteArray &bytes : attachments) {
      attached += bytes.size();
    }
    m_budget = expansionFactor * (inputSize + attached) + expansionAllowance;
  }

  std::optional<UDFXMLParserError> read(UDFDocument &document);

private:
  const UDFXMLTree &m_tree;
  UDFXMLElementSlicer m_source;
  // For a file that declares a document type.
  UDFXMLElementRewriter m_rewritten;
  const QMap<QString, QByteArray> &m_attachments;
  QString m_pool;
  std::vector<UDFStyleDefinition> m_styles;
  const UDFStyleDefinition *m_inherited = nullptr;
  QHash<QString, const UDFStyleDefinition *> m_styleByName;
  // Text and image data the document may take beyond its input (see `take`).
  qint64 m_budget = 0;
  // Set when the file is refused; the walk then stops descending.
  std::optional<UDFXMLParserError> m_failure;
  // Font families and style names repeat on nearly every run: each distinct one is held once.
  // The keys view the text of their own values.
  struct ViewHash {
    std::size_t operator()(QStringView view) const noexcept { return qHash(view); }
  };
  std::unordered_map<QStringView, QString, ViewHash> m_sharedTexts;
  // Children of the styles element passed over; styles are read before the document exists.
  std::vector<UDFPreservedElement> m_keptInStyles;
  // Per list of stated names (known by its first entry) and per name number: whether the list
  // holds the name (1), not (0), or not yet asked (-1). Every element asks about each of its
  // attributes, so names are compared once per file, not once per attribute.
  struct StatedByName {
    const QStringView *names;
    std::vector<qint8> byId;
  };
  std::vector<StatedByName> m_statedByName;
  // The list asked about last: elements of one kind come in runs.
  qsizetype m_lastStated = -1;
  // The ranges of the pool that inline elements took, clamped to it, in the order read.
  std::vector<std::pair<qint64, qint64>> m_covered;

  bool take(qint64 units);
  void fail(const QString &detail);
  std::optional<QString> sharedTextAttr(const UDFXMLElement &element, QStringView lowerName);
  QString sharedText(QStringView text);
  bool isStated(const UDFXMLName &name, StatedNames stated);
  UDFPreservedAttributes preserved(const UDFXMLElement &element, StatedNames stated, SpelledDefaults spelled = {},
                                   StatedNames alsoStated = {});
  void keep(const UDFXMLElement &element, qsizetype position, std::vector<UDFPreservedElement> &kept);

  const UDFStyleDefinition *style(const std::optional<QString> &name) const;
  void readStyles(const UDFXMLElement *styles);
  UDFPageFormat readPageFormat(const UDFXMLElement *element);
  std::optional<UDFBackgroundImage> readBackgroundImage(const UDFXMLElement *element);
  UDFFooter readFooter(const UDFXMLElement &element, int tableDepth);
  bool readBlock(const UDFXMLElement &element, std::vector<UDFBlock> &blocks, int tableDepth);
  std::vector<UDFBlock> readBlocks(const UDFXMLElement &parent, int tableDepth, std::vector<UDFPreservedElement> &kept);
  void readTemplateParts(UDFDocument &document);
  QString extractText(const UDFXMLElement &element);
  std::optional<std::pair<qint64, qint64>> cover(const UDFXMLElement &element);
  QString uncoveredText();
  UDFParagraph readParagraph(const UDFXMLElement &element);
  std::optional<UDFInlineNode> readInline(const UDFXMLElement &element, const UDFParagraph &paragraph);
  void readLineFeed(const UDFXMLElement &last, UDFParagraph &paragraph) const;
  bool isFollowedStraightOn(const UDFXMLElement &element) const;
  bool nextPieceStartsAt(const UDFXMLElement &element, qint64 offset) const;
  std::optional<UDFInlineImage> readImage(const UDFXMLElement &element);
  UDFTable readTable(const UDFXMLElement &element, int tableDepth);
  std::vector<UDFBlock> plainTextFallback() const;
};

std::optional<QString> DocumentReader::sharedTextAttr(const UDFXMLElement &element, QStringView lowerName) {
  const std::optional<QStringView> value = element.attribute(lowerName);
  if (!value) {
    return std::nullopt;
  }
  return sharedText(*value);
}

QString DocumentReader::sharedText(QStringView text) {
  auto found = m_sharedTexts.find(text);
  if (found == m_sharedTexts.end()) {
    QString owned = text.toString();
    const QStringView key(owned);
    found = m_sharedTexts.emplace(key, std::move(owned)).first;
  }
  return found->second;
}

bool DocumentReader::isStated(const UDFXMLName &name, StatedNames stated) {
  if (stated.size() == 0) {
    return false;
  }
  if (m_lastStated < 0 || m_statedByName[std::size_t(m_lastStated)].names != stated.begin()) {
    const auto known = std::find_if(m_statedByName.begin(), m_statedByName.end(),
                                    [&](const StatedByName &list) { return list.names == stated.begin(); });
    m_lastStated = qsizetype(known - m_statedByName.begin());
    if (known == m_statedByName.end()) {
      m_statedByName.push_back({stated.begin(), {}});
    }
  }
  std::vector<qint8> &byId = m_statedByName[std::size_t(m_lastStated)].byId;
  if (byId.size() <= std::size_t(name.id)) {
    byId.resize(std::size_t(name.id) + 1, -1);
  }
  qint8 &answer = byId[std::size_t(name.id)];
  if (answer < 0) {
    answer = std::find(stated.begin(), stated.end(), QStringView(name.lower)) != stated.end() ? 1 : 0;
  }
  return answer == 1;
}

UDFPreservedAttributes DocumentReader::preserved(const UDFXMLElement &element, StatedNames stated, SpelledDefaults spelled,
                                                 StatedNames alsoStated) {
  UDFPreservedAttributes kept;
  for (const UDFXMLAttribute &attribute : element.attributes) {
    const bool spelledDefault = std::any_of(spelled.begin(), spelled.end(), [&](const SpelledDefault &each) {
      return each.name == attribute.name->lower && each.isDefault(attribute.value);
    });
    if (spelledDefault || (!isStated(*attribute.name, stated) && !isStated(*attribute.name, alsoStated))) {
      kept.entries.push_back({attribute.name->spelling, sharedText(attribute.value)});
    }
  }
  return kept;
}

// An element the reader does not read is given back by a save as the file wrote it. In a file
// that declares a document type its entities may stand for markup, so that the bytes need not
// show the parsed elements: such a file's element is written anew as the reader read it.
void DocumentReader::keep(const UDFXMLElement &element, qsizetype position, std::vector<UDFPreservedElement> &kept) {
  if (m_tree.hasDocumentType()) {
    if (std::optional<QString> xml = m_rewritten.element(m_tree.indexOf(element), element.name)) {
      kept.push_back({*std::move(xml), position});
    }
    return;
  }
  if (const std::optional<QByteArrayView> bytes = m_source.element(m_tree.indexOf(element), element.name)) {
    kept.push_back({UDFTextDecoding::utf8ElseWindows1254ElseLatin1(*bytes), position});
  }
}

const UDFStyleDefinition *DocumentReader::style(const std::optional<QString> &name) const {
  return name ? m_styleByName.value(*name, nullptr) : nullptr;
}

bool DocumentReader::take(qint64 units) {
  m_budget -= units;
  if (m_budget < 0) {
    fail(QStringLiteral("öğelerin gösterdiği metin ve resimler dosyanın boyutunu çok aşıyor"));
    return false;
  }
  return true;
}

void DocumentReader::fail(const QString &detail) {
  if (!m_failure) {
    m_failure = UDFXMLParserError{UDFXMLParserErrorCode::xmlParsingFailed, detail};
  }
}

void DocumentReader::readStyles(const UDFXMLElement *styles) {
  if (styles) {
    m_tree.forEachChild(*styles, [&](const UDFXMLElement &child) {
      if (child.name != u"style") {
        keep(child, qsizetype(m_styles.size()), m_keptInStyles);
        return;
      }
      UDFStyleDefinition style;
      style.name = textAttr(child, u"name").value_or(QString());
      if (style.name.isEmpty()) {
        return;
      }
      style.description = textAttr(child, u"description").value_or(QString());
      style.family = textAttr(child, u"family").value_or(defaultFamily);
      style.size = decimalAttr(child, u"size").value_or(defaultSize);
      style.bold = boolAttr(child, u"bold", false);
      style.italic = boolAttr(child, u"italic", false);
      style.underline = boolAttr(child, u"underline", false);
      style.foreground = colorAttr(child, u"foreground");
      style.background = colorAttr(child, u"background");
      style.fontAttributeKey = textAttr(child, u"font_attribute_key");
      style.preservedAttributes = preserved(child, statedByStyle);
      m_styles.push_back(std::move(style));
    });
  }
  if (m_styles.empty()) {
    m_styles = UDFStyleDefinition::defaultStyles();
  }
  // Of two styles with one name the first serves, as for the document's base style.
  for (const UDFStyleDefinition &style : m_styles) {
    if (!m_styleByName.contains(style.name)) {
      m_styleByName.insert(style.name, &style);
    }
  }
}

UDFPageFormat DocumentReader::readPageFormat(const UDFXMLElement *element) {
  UDFPageFormat format; // the values of a file without a page format
  format.mediaSizeName = QStringLiteral("1");
  format.leftMargin = 70.87;
  format.rightMargin = 56.69;
  format.topMargin = 56.69;
  format.bottomMargin = 56.69;
  format.paperOrientation = UDFPaperOrientation::portrait;
  format.headerFOffset = 20.0;
  format.footerFOffset = 20.0;
  if (!element) {
    return format;
  }
  format.mediaSizeName = textAttr(*element, u"mediasizename").value_or(QStringLiteral("1"));
  format.leftMargin = decimalAttr(*element, u"leftmargin").value_or(42.52);
  format.rightMargin = decimalAttr(*element, u"rightmargin").value_or(28.35);
  format.topMargin = decimalAttr(*element, u"topmargin").value_or(14.17);
  format.bottomMargin = decimalAttr(*element, u"bottommargin").value_or(14.17);
  format.paperOrientation = intAttr(*element, u"paperorientation") == 0 ? UDFPaperOrientation::landscape
                                                                        : UDFPaperOrientation::portrait;
  format.headerFOffset = decimalAttr(*element, u"headerfoffset").value_or(20.0);
  format.footerFOffset = decimalAttr(*element, u"footerfoffset").value_or(20.0);
  format.preservedAttributes = preserved(*element, statedByPageFormat);
  return format;
}

std::optional<UDFBackgroundImage> DocumentReader::readBackgroundImage(const UDFXMLElement *element) {
  if (!element) {
    return std::nullopt;
  }
  const QString data = UDFUnicodeText::trimmed(textAttr(*element, u"bgimagedata").value_or(QString()));
  if (data.isEmpty()) {
    return std::nullopt;
  }
  UDFBackgroundImage image;
  image.source = textAttr(*element, u"bgimagesource").value_or(QString());
  image.base64Data = data;
  image.topMargin = decimalAttr(*element, u"bgimageupmargin").value_or(42.0);
  image.bottomMargin = decimalAttr(*element, u"bgimagebottommargin").value_or(42.0);
  image.leftMargin = decimalAttr(*element, u"bgimageleftmargin").value_or(42.0);
  // Other producers spell the right margin correctly; both attributes lower-case alike only
  // up to the missing letter.
  image.rightMargin = decimalAttr(*element, u"bgimagerigtmargin")
                          .value_or(decimalAttr(*element, u"bgimagerightmargin").value_or(42.0));
  image.preservedAttributes = preserved(*element, statedByBackgroundImage);
  return image;
}

UDFFooter DocumentReader::readFooter(const UDFXMLElement &element, int tableDepth) {
  UDFFooter footer;
  footer.blocks = readBlocks(element, tableDepth, footer.preservedElements);
  footer.pageNumberSpec = textAttr(element, u"pagenumber-spec");
  footer.pageNumberFontFace = textAttr(element, u"pagenumber-fontface");
  footer.pageNumberFontSize = decimalAttr(element, u"pagenumber-fontsize");
  footer.pageNumberFontBold = boolAttr(element, u"pagenumber-fontbold", false);
  footer.pageNumberFontItalic = boolAttr(element, u"pagenumber-fontitalic", false);
  footer.pageNumberColor = colorAttr(element, u"pagenumber-color");
  footer.pageNumberSeparator = textAttr(element, u"pagenumber-seperator");
  footer.pageNumberForeStr = textAttr(element, u"pagenumber-forestr");
  footer.preservedAttributes = preserved(element, statedByFooter);
  return footer;
}

// Adds the block that `element` stands for; returns false for an element that is no block.
bool DocumentReader::readBlock(const UDFXMLElement &element, std::vector<UDFBlock> &blocks, int tableDepth) {
  if (element.name == u"paragraph") {
    blocks.push_back(UDFBlock::paragraph(readParagraph(element)));
  } else if (element.name == u"table") {
    if (tableDepth >= UDFModelLimits::maxTableNestingDepth) {
      fail(QStringLiteral("tablolar %1 düzeyden derin iç içe").arg(UDFModelLimits::maxTableNestingDepth));
      return true;
    }
    blocks.push_back(UDFBlock::table(readTable(element, tableDepth + 1)));
  } else if (element.name == u"page-break" || element.name == u"pagebreak") {
    blocks.push_back(UDFBlock::pageBreak());
  } else {
    return false;
  }
  return true;
}

std::vector<UDFBlock> DocumentReader::readBlocks(const UDFXMLElement &parent, int tableDepth,
                                                 std::vector<UDFPreservedElement> &kept) {
  std::vector<UDFBlock> blocks;
  blocks.reserve(std::min(m_tree.childCount(parent), kMaxReserve));
  m_tree.forEachChild(parent, [&](const UDFXMLElement &child) {
    if (!m_failure && !readBlock(child, blocks, tableDepth)) {
      keep(child, qsizetype(blocks.size()), kept);
    }
  });
  return blocks;
}

// The range of the pool that an element refers to, clamped to the pool, noted as covered;
// nothing when the range is missing, empty or outside the pool.
std::optional<std::pair<qint64, qint64>> DocumentReader::cover(const UDFXMLElement &element) {
  const std::optional<qint64> start = intAttr(element, u"startoffset");
  const std::optional<qint64> length = intAttr(element, u"length");
  qint64 end = 0;
  if (!start || !length || *length <= 0 || __builtin_add_overflow(*start, *length, &end)) {
    return std::nullopt;
  }
  const qint64 size = m_pool.size();
  const qint64 lower = std::clamp<qint64>(*start, 0, size);
  const qint64 upper = std::min(end, size);
  if (upper <= lower) {
    return std::nullopt;
  }
  m_covered.emplace_back(lower, upper);
  return std::pair{lower, upper};
}

// The piece of the pool that an element refers to, clamped to the pool; the element's own
// text when the range is missing or empty.
QString DocumentReader::extractText(const UDFXMLElement &element) {
  if (const std::optional<std::pair<qint64, qint64>> range = cover(element)) {
    const auto [lower, upper] = *range;
    if (take(upper - lower)) {
      // A range may cut a surrogate pair; its halves become U+FFFD.
      return UDFXMLText::withLoneSurrogatesReplaced(QStringView(m_pool).mid(lower, upper - lower));
    }
  }
  return element.text;
}

// What no element took of the pool, in pool order. A file the court's editor wrote leaves only
// the pool's closing line feed; a converter that grew the pool without adding elements leaves
// whole sentences.
QString DocumentReader::uncoveredText() {
  if (!std::is_sorted(m_covered.begin(), m_covered.end())) {
    std::sort(m_covered.begin(), m_covered.end());
  }
  const QStringView pool(m_pool);
  QString uncovered;
  qint64 next = 0;
  for (const auto &[lower, upper] : m_covered) {
    if (lower > next) {
      uncovered += pool.mid(next, lower - next);
    }
    next = std::max(next, upper);
  }
  if (next < pool.size()) {
    uncovered += pool.sliced(next);
  }
  return UDFXMLText::withLoneSurrogatesReplaced(uncovered);
}

UDFParagraph DocumentReader::readParagraph(const UDFXMLElement &element) {
  const std::optional<QString> resolver = sharedTextAttr(element, u"resolver");
  const UDFStyleDefinition *paragraphStyle = style(resolver);
  if (!paragraphStyle) {
    paragraphStyle = m_inherited;
  }
  UDFParagraph paragraph;
  paragraph.alignment = UDFAlignment::fromRawValue(intAttr(element, u"alignment").value_or(0)).value_or(UDFAlignment::left);
  paragraph.leftIndent = decimalAttr(element, u"leftindent").value_or(0.0);
  paragraph.rightIndent = decimalAttr(element, u"rightindent").value_or(0.0);
  paragraph.firstLineIndent = decimalAttr(element, u"firstlineindent").value_or(0.0);
  paragraph.hanging = decimalAttr(element, u"hanging").value_or(0.0);
  // The file holds the spacing added to single spacing ("0.14999998" for 1.15); the editor
  // writes "0.0" or nothing for single spacing, and the writer leaves single spacing out.
  const double added = decimalAttr(element, u"linespacing").value_or(0.0);
  paragraph.lineSpacing = added > 0.0 ? std::min(1.0 + added, maxLineSpacing) : 1.0;
  paragraph.spaceAbove = decimalAttr(element, u"spaceabove").value_or(0.0);
  paragraph.spaceBelow = decimalAttr(element, u"spacebelow").value_or(0.0);
  if (const std::optional<QStringView> tabSet = element.attribute(u"tabset")) {
    paragraph.tabSet = UDFTabStop::parseTabSet(tabSet->toString());
  }
  paragraph.numbered = boolAttr(element, u"numbered", false);
  if (paragraph.numbered) {
    paragraph.numberType = UDFNumberType::fromRaw(textAttr(element, u"numbertype"));
  }
  paragraph.bulleted = boolAttr(element, u"bulleted", false);
  if (paragraph.bulleted) {
    paragraph.bulletType = UDFBulletType::fromRaw(textAttr(element, u"bullettype"));
  }
  paragraph.listId = intAttr(element, u"listid");
  paragraph.listLevel = UDFModelLimits::clampedListLevel(intAttr(element, u"listlevel").value_or(0));
  paragraph.resolver = resolver;
  paragraph.family = sharedTextAttr(element, u"family");
  if (!paragraph.family && paragraphStyle) {
    paragraph.family = paragraphStyle->family;
  }
  paragraph.size = decimalAttr(element, u"size");
  if (!paragraph.size && paragraphStyle) {
    paragraph.size = paragraphStyle->size;
  }
  paragraph.preservedAttributes = preserved(element, statedByParagraph, defaultsOfParagraph,
                                            paragraph.numbered   ? statedByNumberedParagraph
                                            : paragraph.bulleted ? statedByBulletedParagraph
                                                                 : StatedNames{});
  paragraph.inlines.reserve(std::min(m_tree.childCount(element), kMaxReserve));
  const UDFXMLElement *lastInline = nullptr;
  m_tree.forEachChild(element, [&](const UDFXMLElement &child) {
    if (std::optional<UDFInlineNode> node = readInline(child, paragraph)) {
      paragraph.inlines.push_back(*std::move(node));
      lastInline = &child;
    } else if (!isInlineName(child.name)) {
      keep(child, qsizetype(paragraph.inlines.size()), paragraph.preservedElements);
    }
  });
  if (lastInline != nullptr) {
    readLineFeed(*lastInline, paragraph);
  }
  return paragraph;
}

// Where the paragraph's line feed stands, from `last`, the element of its last inline node.
void DocumentReader::readLineFeed(const UDFXMLElement &last, UDFParagraph &paragraph) const {
  UDFTextRun *run = paragraph.inlines.back().asText();
  if (run != nullptr && run->text.endsWith(u'\n')) {
    // The run covers the paragraph's own line feed, as the court's editor writes an empty line's
    // only element and, with text before it, a mark in the face of that text. The mark becomes
    // the paragraph's closing run, with every attribute of the element it shared with the text:
    // where an edit leaves it an element of its own, that element keeps them.
    run->text.chop(1);
    if (!run->text.isEmpty()) {
      UDFTextRun mark = run->face();
      mark.preservedAttributes = run->preservedAttributes;
      paragraph.inlines.push_back(UDFInlineNode::text(std::move(mark)));
      paragraph.lineFeed = UDFLineFeedPlacement::inLastRun;
    }
    return;
  }
  if (paragraph.closingRun() == nullptr && isFollowedStraightOn(last)) {
    paragraph.lineFeed = UDFLineFeedPlacement::none;
  }
}

// Whether `element`'s piece of the pool is followed by no line feed of its paragraph: neither does
// the piece end in one, nor does one stand after it that the next paragraph's first element does
// not cover. After it come that paragraph's text (a line feed that starts it included), text no
// element covers, or the pool's end.
bool DocumentReader::isFollowedStraightOn(const UDFXMLElement &element) const {
  const std::optional<qint64> start = intAttr(element, u"startoffset");
  const std::optional<qint64> length = intAttr(element, u"length");
  qint64 end = 0;
  if (!start || !length || *start < 0 || *length <= 0 || __builtin_add_overflow(*start, *length, &end) || end > m_pool.size() ||
      m_pool.at(end - 1) == u'\n') {
    return false;
  }
  return end == m_pool.size() || m_pool.at(end) != u'\n' || nextPieceStartsAt(element, end);
}

// Whether the first inline element after `element` in the file that has a piece of the pool, the
// next paragraph's first, has it start at `offset`. Each element is looked at for one paragraph
// at most: the look stops at the next such element, which ends no paragraph before it.
bool DocumentReader::nextPieceStartsAt(const UDFXMLElement &element, qint64 offset) const {
  for (qsizetype index = m_tree.indexOf(element) + 1; index < m_tree.elementCount(); ++index) {
    const UDFXMLElement &next = m_tree.element(index);
    const std::optional<qint64> start = isInlineName(next.name) ? intAttr(next, u"startoffset") : std::nullopt;
    if (start && intAttr(next, u"length").value_or(0) > 0) {
      return *start == offset;
    }
  }
  return false;
}

std::optional<UDFInlineNode> DocumentReader::readInline(const UDFXMLElement &element, const UDFParagraph &paragraph) {
  // A tab, space or field takes what it leaves out from the style it names, as a run does,
  // before the paragraph's: a field of an 11-point style stays 11 points.
  const auto ownStyle = [&]() { return style(sharedTextAttr(element, u"resolver")); };
  const auto familyOrAbsent = [&]() -> std::optional<QString> {
    if (auto own = sharedTextAttr(element, u"family")) {
      return own;
    }
    if (const UDFStyleDefinition *named = ownStyle()) {
      return named->family;
    }
    return paragraph.family;
  };
  const auto sizeOrAbsent = [&]() -> std::optional<double> {
    if (auto own = decimalAttr(element, u"size")) {
      return own;
    }
    if (const UDFStyleDefinition *named = ownStyle()) {
      return named->size;
    }
    return paragraph.size;
  };
  if (element.name == u"content") {
    const std::optional<QString> resolver = sharedTextAttr(element, u"resolver");
    const UDFStyleDefinition *runStyle = style(resolver);
    UDFTextRun run;
    run.text = extractText(element);
    run.text.remove(QChar(u'\u200B'));
    run.family = sharedTextAttr(element, u"family");
    if (!run.family) {
      run.family = runStyle ? std::optional<QString>(runStyle->family) : paragraph.family;
    }
    run.size = decimalAttr(element, u"size");
    if (!run.size) {
      run.size = runStyle ? std::optional<double>(runStyle->size) : paragraph.size;
    }
    run.bold = boolAttr(element, u"bold", runStyle && runStyle->bold);
    run.italic = boolAttr(element, u"italic", runStyle && runStyle->italic);
    run.underline = boolAttr(element, u"underline", runStyle && runStyle->underline);
    run.strikethrough = boolAttr(element, u"strikethrough", false);
    run.isSubscript = boolAttr(element, u"subscript", false);
    run.isSuperscript = boolAttr(element, u"superscript", false);
    run.foreground = colorAttr(element, u"foreground");
    if (!run.foreground && runStyle) {
      run.foreground = runStyle->foreground;
    }
    run.background = colorAttr(element, u"background");
    if (!run.background && runStyle) {
      run.background = runStyle->background;
    }
    run.resolver = resolver;
    run.preservedAttributes = preserved(element, statedByRun, defaultsOfRun);
    return UDFInlineNode::text(std::move(run));
  }
  if (element.name == u"image") {
    cover(element);
    if (std::optional<UDFInlineImage> image = readImage(element)) {
      image->preservedAttributes = preserved(element, statedByImage);
      return UDFInlineNode::image(*std::move(image));
    }
    return std::nullopt;
  }
  if (element.name == u"tab") {
    cover(element);
    return UDFInlineNode::tab(UDFInlineTab{familyOrAbsent(), sizeOrAbsent(), preserved(element, statedByTabOrSpace)});
  }
  if (element.name == u"space") {
    QString text = extractText(element);
    if (text.isEmpty()) {
      text = QStringLiteral(" ");
    }
    return UDFInlineNode::space(
        UDFInlineSpace{std::move(text), familyOrAbsent(), sizeOrAbsent(), preserved(element, statedByTabOrSpace)});
  }
  if (element.name == u"field") {
    UDFField field;
    field.name = textAttr(element, u"fieldname").value_or(textAttr(element, u"name").value_or(QStringLiteral("Alan")));
    field.type = textAttr(element, u"fieldtype").value_or(textAttr(element, u"type").value_or(QStringLiteral("text")));
    field.value = extractText(element);
    if (field.value.isEmpty()) {
      field.value = textAttr(element, u"default").value_or(QString());
    }
    field.family = familyOrAbsent();
    field.size = sizeOrAbsent();
    const UDFStyleDefinition *fieldStyle = ownStyle();
    field.bold = boolAttr(element, u"bold", fieldStyle && fieldStyle->bold);
    field.italic = boolAttr(element, u"italic", fieldStyle && fieldStyle->italic);
    field.underline = boolAttr(element, u"underline", fieldStyle && fieldStyle->underline);
    field.foreground = colorAttr(element, u"foreground");
    if (!field.foreground && fieldStyle) {
      field.foreground = fieldStyle->foreground;
    }
    field.preservedAttributes = preserved(element, statedByField, defaultsOfField);
    return UDFInlineNode::field(std::move(field));
  }
  return std::nullopt;
}

std::optional<UDFInlineImage> DocumentReader::readImage(const UDFXMLElement &element) {
  QString base64 = UDFUnicodeText::trimmed(textAttr(element, u"imagedata").value_or(QString()));
  if (base64.isEmpty()) {
    // An image kept as a separate archive entry.
    QString key = UDFUnicodeText::trimmed(textAttr(element, u"imagesource").value_or(QString()));
    if (key.isEmpty()) {
      key = UDFUnicodeText::trimmed(textAttr(element, u"src").value_or(QString()));
    }
    key = key.toLower();
    const auto isEdge = [](QChar c) { return c == u'.' || c == u'/'; };
    while (!key.isEmpty() && isEdge(key.front())) {
      key.remove(0, 1);
    }
    while (!key.isEmpty() && isEdge(key.back())) {
      key.chop(1);
    }
    if (key.isEmpty()) {
      return std::nullopt;
    }
    auto found = m_attachments.constFind(key);
    if (found == m_attachments.constEnd()) {
      const QString suffix = u'/' + key;
      found = std::find_if(m_attachments.constKeyValueBegin(), m_attachments.constKeyValueEnd(), [&](const auto &entry) {
                return entry.first.endsWith(suffix);
              }).base();
    }
    if (found == m_attachments.constEnd()) {
      return std::nullopt;
    }
    if (!take(found.value().size() * 4 / 3 + 4)) {
      return std::nullopt;
    }
    base64 = QString::fromLatin1(found.value().toBase64());
  }
  if (base64.isEmpty()) {
    return std::nullopt;
  }
  UDFInlineImage image;
  image.mimeType = UDFInlineImage::detectMimeType(base64);
  image.base64Data = std::move(base64);
  image.width = decimalAttr(element, u"width");
  image.height = decimalAttr(element, u"height");
  image.altText = textAttr(element, u"description");
  if (!image.altText) {
    image.altText = textAttr(element, u"name");
  }
  return image;
}

UDFTable DocumentReader::readTable(const UDFXMLElement &element, int tableDepth) {
  using UDFModelLimits::maxColumns;
  using UDFModelLimits::maxSpan;
  UDFTable table;
  table.tableName = textAttr(element, u"tablename").value_or(QStringLiteral("Sabit"));
  table.border = textAttr(element, u"border").value_or(QStringLiteral("borderCell"));
  if (const std::optional<QStringView> spans = element.attribute(u"columnspans")) {
    for (const QStringView piece : spans->split(u',', Qt::SkipEmptyParts)) {
      if (const std::optional<double> width = UDFNumberFormat::parseDouble(piece)) {
        table.columnSpans.push_back(*width);
      }
    }
  }
  qint64 columnCount = intAttr(element, u"columncount").value_or(qint64(table.columnSpans.size()));
  table.preservedAttributes = preserved(element, statedByTable);
  m_tree.forEachChild(element, [&](const UDFXMLElement &rowElement) {
    if (m_failure) {
      return;
    }
    if (rowElement.name != u"row") {
      keep(rowElement, qsizetype(table.rows.size()), table.preservedElements);
      return;
    }
    UDFTableRow row;
    row.rowName = textAttr(rowElement, u"rowname");
    row.rowType = textAttr(rowElement, u"rowtype").value_or(QStringLiteral("dataRow"));
    row.height = decimalAttr(rowElement, u"height");
    row.border = textAttr(rowElement, u"border");
    row.preservedAttributes = preserved(rowElement, statedByRow);
    qint64 spannedColumns = 0;
    m_tree.forEachChild(rowElement, [&](const UDFXMLElement &cellElement) {
      if (m_failure) {
        return;
      }
      if (cellElement.name != u"cell") {
        keep(cellElement, qsizetype(row.cells.size()), row.preservedElements);
        return;
      }
      UDFTableCell cell;
      cell.colSpan = UDFModelLimits::clamped(intAttr(cellElement, u"colspan").value_or(1), 1, maxSpan);
      cell.rowSpan = UDFModelLimits::clamped(intAttr(cellElement, u"rowspan").value_or(1), 1, maxSpan);
      cell.verticalAlign = UDFCellVerticalAlign::fromRaw(textAttr(cellElement, u"align"));
      cell.fillColor = colorAttr(cellElement, u"fillcolor");
      if (!cell.fillColor) {
        cell.fillColor = colorAttr(cellElement, u"bgcolor");
      }
      cell.border = textAttr(cellElement, u"border").value_or(row.border.value_or(table.border));
      cell.borderStyle = UDFCellBorderStyle::fromRaw(textAttr(cellElement, u"borderstyle"));
      cell.borderWidth = decimalAttr(cellElement, u"borderwidth").value_or(0.75);
      cell.borderColor = colorAttr(cellElement, u"bordercolor").value_or(UDFARGBColor::black());
      cell.borderSpec = intAttr(cellElement, u"borderspec").value_or(cell.border.toLower() == u"bordernone" ? 0 : 15);
      cell.preservedAttributes = preserved(cellElement, statedByCell);
      cell.blocks = readBlocks(cellElement, tableDepth, cell.preservedElements);
      spannedColumns = std::min(spannedColumns + cell.colSpan, maxColumns);
      row.cells.push_back(std::move(cell));
    });
    columnCount = std::max(columnCount, spannedColumns);
    table.rows.push_back(std::move(row));
  });
  table.columnCount = UDFModelLimits::clamped(columnCount, 1, maxColumns);
  return table;
}

// A file without body elements: each line of the pool becomes a paragraph.
std::vector<UDFBlock> DocumentReader::plainTextFallback() const {
  std::vector<UDFBlock> blocks;
  for (const QStringView line : QStringView(m_pool).split(u'\n')) {
    UDFParagraph paragraph;
    paragraph.lineSpacing = defaultLineSpacing;
    paragraph.spaceBelow = 4.0;
    paragraph.family = m_inherited ? m_inherited->family : defaultFamily;
    paragraph.size = m_inherited ? m_inherited->size : defaultSize;
    UDFTextRun run;
    run.text = UDFXMLText::withLoneSurrogatesReplaced(line);
    if (m_inherited) {
      run.family = m_inherited->family;
      run.size = m_inherited->size;
    }
    paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
    blocks.push_back(UDFBlock::paragraph(std::move(paragraph)));
  }
  return blocks;
}

std::optional<UDFXMLParserError> DocumentReader::read(UDFDocument &document) {
  const UDFXMLElement &root = m_tree.root();
  document.formatID = textAttr(root, u"format_id").value_or(QStringLiteral("1.8"));
  if (const UDFXMLElement *content = m_tree.firstChild(root, u"content")) {
    m_pool = content->text;
  }
  readStyles(m_tree.firstChild(root, u"styles"));
  const UDFXMLElement *properties = m_tree.firstChild(root, u"properties");
  document.pageFormat = readPageFormat(properties ? m_tree.firstChild(*properties, u"pageformat") : nullptr);
  document.backgroundImage = readBackgroundImage(properties ? m_tree.firstChild(*properties, u"bgimage") : nullptr);
  const UDFXMLElement *elements = m_tree.firstChild(root, u"elements");
  document.elementsResolver = (elements ? textAttr(*elements, u"resolver") : std::nullopt)
                                  .value_or(QStringLiteral("hvl-default"));
  m_inherited = style(document.elementsResolver);
  if (!m_inherited) {
    m_inherited = style(QStringLiteral("hvl-default"));
  }
  if (!m_inherited && !m_styles.empty()) {
    m_inherited = &m_styles.front();
  }
  document.header.reset();
  document.footer.reset();
  document.blocks.clear();
  document.preservedElements = {};
  if (elements) {
    document.blocks.reserve(std::min(m_tree.childCount(*elements), kMaxReserve));
    m_tree.forEachChild(*elements, [&](const UDFXMLElement &child) {
      if (m_failure) {
        return;
      }
      if (child.name == u"header") {
        UDFHeader header;
        header.blocks = readBlocks(child, 0, header.preservedElements);
        header.startPage = textAttr(child, u"startpage");
        header.preservedAttributes = preserved(child, statedByHeader);
        document.header = std::move(header);
      } else if (child.name == u"footer") {
        document.footer = readFooter(child, 0);
      } else if (!readBlock(child, document.blocks, 0)) {
        keep(child, qsizetype(document.blocks.size()), document.preservedElements.inElements);
      }
    });
  }
  if (m_failure) {
    return m_failure;
  }
  if (document.blocks.empty() && !m_pool.isEmpty()) {
    document.blocks = plainTextFallback();
  } else {
    document.uncoveredText = uncoveredText();
  }
  readTemplateParts(document);
  document.styles = std::move(m_styles);
  document.preservedElements.inStyles = std::move(m_keptInStyles);
  return std::nullopt;
}

// The children of the template and of its properties that the reader passes over: unknown
// ones, and second elements of a name the reader takes the first of (they follow the first,
// so a save writes them after it and a reader again takes the first).
void DocumentReader::readTemplateParts(UDFDocument &document) {
  UDFDocumentPreservedElements &kept = document.preservedElements;
  std::array<bool, UDFDocumentPreservedElements::styles + 1> partSeen{};
  qsizetype lastPart = UDFDocumentPreservedElements::start;
  m_tree.forEachChild(m_tree.root(), [&](const UDFXMLElement &child) {
    const qsizetype part = templatePart(child.name);
    lastPart = std::max(lastPart, part);
    if (part == UDFDocumentPreservedElements::start || std::exchange(partSeen[std::size_t(part)], true)) {
      keep(child, lastPart, kept.inTemplate);
      return;
    }
    if (part != UDFDocumentPreservedElements::properties) {
      return;
    }
    qsizetype read = 0;
    bool pageFormatSeen = false;
    bool backgroundSeen = false;
    m_tree.forEachChild(child, [&](const UDFXMLElement &property) {
      const bool isRead = (property.name == u"pageformat" && !std::exchange(pageFormatSeen, true)) ||
                          (property.name == u"bgimage" && !std::exchange(backgroundSeen, true));
      if (isRead) {
        ++read;
      } else {
        keep(property, read, kept.inProperties);
      }
    });
  });
}

// Drops a UTF-8 byte-order mark and the blank bytes some producers put before the
// declaration, which an XML parser would refuse.
QByteArrayView strippedInput(const QByteArray &xmlData) {
  QByteArrayView view(xmlData);
  if (view.size() > 2 && view.startsWith("\xEF\xBB\xBF")) {
    view = view.sliced(3);
  }
  while (!view.isEmpty() && (view.front() == ' ' || view.front() == '\t' || view.front() == '\n' || view.front() == '\r')) {
    view = view.sliced(1);
  }
  return view;
}

}

namespace UDFXMLParser {

UDFResult<UDFDocument, UDFXMLParserError> parse(const QByteArray &xmlData, const QMap<QString, QByteArray> &archiveAttachments) {
  if (xmlData.isEmpty()) {
    return UDFXMLParserError{UDFXMLParserErrorCode::emptyDocument, {}};
  }
  UDFDocument document;
  {
    // The tree is gone before the text is decoded: the two never take memory at once.
    const QByteArrayView input = strippedInput(xmlData);
    UDFResult<UDFXMLTree, QString> tree = UDFXMLTree::build(input);
    if (!tree) {
      return UDFXMLParserError{UDFXMLParserErrorCode::xmlParsingFailed, tree.error()};
    }
    if (tree->root().name != u"template") {
      return UDFXMLParserError{UDFXMLParserErrorCode::missingRootTemplate, {}};
    }
    DocumentReader reader(*tree, input, archiveAttachments, xmlData.size());
    if (std::optional<UDFXMLParserError> error = reader.read(document)) {
      return *std::move(error);
    }
  }
  document.rawContentXML = UDFTextDecoding::utf8ElseWindows1254ElseLatin1(xmlData);
  document.rawContentXMLData = xmlData;
  document.wasRawXMLFallback = false;
  return document;
}

}
