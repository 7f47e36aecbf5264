// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLComputedStyle.h"

#include <QHash>

#include <cmath>

namespace {

using UDFCSSValues::words;

// Pixels of the border widths' keywords, in points.
std::optional<double> borderWidthPt(const QString &word, double fontSizePt) {
  if (word == u"thin") {
    return 0.75;
  }
  if (word == u"medium") {
    return 2.25;
  }
  if (word == u"thick") {
    return 3.75;
  }
  // Other words are read as lengths. An empty result tells borderLine that the word is no width,
  // so it goes on to try it as a colour.
  return UDFCSSValues::lengthPt(word, fontSizePt);
}

// Exact match on lower case; apply lowers the value before any border code sees it.
bool isBorderStyle(const QString &word) {
  static const QStringList styles{QStringLiteral("none"),   QStringLiteral("hidden"), QStringLiteral("dotted"),
                                  QStringLiteral("dashed"), QStringLiteral("solid"),  QStringLiteral("double"),
                                  QStringLiteral("groove"), QStringLiteral("ridge"),  QStringLiteral("inset"),
                                  QStringLiteral("outset")};
  return styles.contains(word);
}

// One to four values for top, right, bottom and left, as CSS's box shorthands give them.
std::array<QString, 4> boxValues(const QStringList &values) {
  // QStringList::value gives an empty string past the end of the list, so a short or empty list
  // needs no bounds check. Values after the fourth are ignored.
  const auto at = [&](qsizetype i) { return values.value(i); };
  switch (values.size()) {
  case 1:
    return {at(0), at(0), at(0), at(0)};
  case 2:
    // "1pt 2pt" gives 1pt above and below, 2pt right and left.
    return {at(0), at(1), at(0), at(1)};
  case 3:
    // With three values the left side repeats the right one.
    return {at(0), at(1), at(2), at(1)};
  default:
    return {at(0), at(1), at(2), at(3)};
  }
}

// Returns nothing for other words, such as "inherit", and the caller then keeps the alignment
// taken from the parent.
std::optional<UDFAlignment> alignmentOf(const QString &value) {
  if (value == u"left" || value == u"start" || value == u"-webkit-left") {
    return UDFAlignment::left;
  }
  if (value == u"right" || value == u"end" || value == u"-webkit-right") {
    return UDFAlignment::right;
  }
  if (value == u"center" || value == u"-webkit-center" || value == u"middle") {
    return UDFAlignment::center;
  }
  if (value == u"justify") {
    return UDFAlignment::justify;
  }
  return std::nullopt;
}

// Word's tab stops: "36.0pt", "center 212.6pt right dotted 453.6pt"; "list 36pt" is the tab after
// a list label, which the list's own label takes care of.
std::vector<UDFTabStop> wordTabStops(const QString &value, double fontSizePt) {
  std::vector<UDFTabStop> stops;
  // The words before a position describe it, so they are held here until a length arrives and
  // completes the stop. In "center 212.6pt right dotted 453.6pt" the first stop gets alignment 2
  // and leader 0, the second alignment 1 and leader 1.
  qint64 alignment = 0;
  qint64 leader = 0;
  bool listTab = false;
  for (const QString &word : words(value)) {
    if (const std::optional<double> position = UDFCSSValues::lengthPt(word, fontSizePt)) {
      // A list tab or a negative position adds no stop, but it still ends its group, so the reset
      // below runs for it too.
      if (!listTab && std::isfinite(*position) && *position >= 0) {
        stops.push_back(UDFTabStop{std::round(*position * 100.0) / 100.0, alignment, leader});
      }
      // Without this reset the alignment and leader of one stop would carry over to the next.
      alignment = 0;
      leader = 0;
      listTab = false;
    } else if (word == u"right") {
      alignment = 1;
    } else if (word == u"center") {
      alignment = 2;
    } else if (word == u"decimal") {
      alignment = 4;
    } else if (word == u"bar") {
      alignment = 5;
    } else if (word == u"dotted" || word == u"middot") {
      leader = 1;
    } else if (word == u"dashed") {
      leader = 2;
    } else if (word == u"lined") {
      leader = 3;
    } else if (word == u"heavy") {
      leader = 4;
    } else if (word == u"list") {
      listTab = true;
    }
  }
  return stops;
}

// The properties the converter acts on. Several CSS names may share one value, and `other` stands
// for names that are passed over.
enum class Property {
  other,
  fontFamily,
  fontWeight,
  fontStyle,
  textDecoration,
  color,
  background,
  verticalAlign,
  textAlign,
  textIndent,
  lineHeight,
  whiteSpace,
  margin,
  marginTop,
  marginBottom,
  marginLeft,
  marginRight,
  padding,
  paddingLeft,
  paddingRight,
  tabStops,
  display,
  wordHide,
  pageBreakBefore,
  pageBreakAfter,
  wordList,
  wordTabCount,
  width,
  height,
  listStyle,
  border,
};

// Word writes dozens of properties of its own on every element: one look-up passes them over.
Property propertyOf(const QString &name) {
  // Built once, on the first call; later calls only look up. A property added here also needs its
  // case in Applier::apply.
  static const QHash<QString, Property> properties = [] {
    QHash<QString, Property> table;
    const std::pair<const char *, Property> named[] = {
        {"font-family", Property::fontFamily},
        {"font-weight", Property::fontWeight},
        {"font-style", Property::fontStyle},
        {"text-decoration", Property::textDecoration},
        {"text-decoration-line", Property::textDecoration},
        {"color", Property::color},
        {"background", Property::background},
        {"background-color", Property::background},
        {"vertical-align", Property::verticalAlign},
        {"text-align", Property::textAlign},
        {"text-indent", Property::textIndent},
        {"line-height", Property::lineHeight},
        {"white-space", Property::whiteSpace},
        {"margin", Property::margin},
        {"margin-top", Property::marginTop},
        {"margin-bottom", Property::marginBottom},
        {"margin-left", Property::marginLeft},
        {"margin-right", Property::marginRight},
        {"padding", Property::padding},
        {"padding-left", Property::paddingLeft},
        {"padding-right", Property::paddingRight},
        {"tab-stops", Property::tabStops},
        {"display", Property::display},
        {"mso-hide", Property::wordHide},
        {"page-break-before", Property::pageBreakBefore},
        {"break-before", Property::pageBreakBefore},
        {"page-break-after", Property::pageBreakAfter},
        {"break-after", Property::pageBreakAfter},
        {"mso-list", Property::wordList},
        {"mso-tab-count", Property::wordTabCount},
        {"width", Property::width},
        {"height", Property::height},
        {"list-style", Property::listStyle},
        {"list-style-type", Property::listStyle},
    };
    for (const auto &[key, property] : named) {
      table.insert(QString::fromLatin1(key), property);
    }
    // Five sides by four aspects make twenty names, from "border" to "border-left-color". They
    // share one value, and applyBorder takes the name apart again to find the side and the aspect.
    for (const char *side : {"", "-top", "-right", "-bottom", "-left"}) {
      for (const char *aspect : {"", "-style", "-width", "-color"}) {
        table.insert(QStringLiteral("border") + QLatin1String(side) + QLatin1String(aspect), Property::border);
      }
    }
    return table;
  }();
  return properties.value(name, Property::other);
}

// Writes one element's declarations into its style. The caller runs applyFont over the
// declarations first and apply second, because lengths in em read the font size already stored in
// the style. It holds a reference, so the style must outlive it.
class Applier {
public:
  Applier(UDFHTMLComputedStyle &style, bool tablePart) : m_style(style), m_tablePart(tablePart) {}

  // The element's own horizontal margins and padding, empty when none could be read. They are kept
  // apart from the style's indents so that a repeated declaration replaces the earlier one: with a
  // parent indent of 36, margins of 10pt and then 20pt end at 56, not 66.
  std::optional<double> ownMarginLeft;
  std::optional<double> ownMarginRight;
  std::optional<double> ownPaddingLeft;
  std::optional<double> ownPaddingRight;

  void applyFont(const UDFCSSDeclaration &d, double parentSizePt) {
    if (d.property == u"font-size") {
      // The base is the parent's size, not the one set so far, so repeated declarations don't
      // compound: under a 12pt parent, "2em" followed by "50%" ends at 6pt.
      if (const std::optional<double> size = UDFCSSValues::fontSizePt(d.value, parentSizePt)) {
        m_style.characters.size = std::round(*size * 100.0) / 100.0;
      }
    } else if (d.property == u"font") {
      // Both spellings are passed: keywords are compared in lower case, while the family keeps its
      // capitals.
      applyFontShorthand(d.value.toLower(), d.value, parentSizePt);
    }
  }

  void apply(const UDFCSSDeclaration &d) {
    const Property property = propertyOf(d.property);
    // Leaves before the value is copied and lowered. "font" and "font-size" end here as well,
    // since the table has no entry for them and applyFont has dealt with them.
    if (property == Property::other) {
      return;
    }
    const QString value = d.value.trimmed().toLower();
    switch (property) {
    case Property::fontFamily:
      // Reads the untouched value, not the lowered copy, so the font's name keeps its capitals.
      if (const std::optional<QString> family = UDFCSSValues::firstFamily(d.value)) {
        m_style.characters.family = family;
      }
      break;
    case Property::fontWeight:
      applyWeight(value);
      break;
    case Property::fontStyle:
      applyFontStyle(value);
      break;
    case Property::textDecoration:
      applyDecoration(value);
      break;
    case Property::color:
      // An unreadable or transparent colour leaves the inherited text colour in place.
      if (const std::optional<UDFARGBColor> colour = UDFCSSValues::colour(value)) {
        m_style.characters.foreground = colour;
      }
      break;
    case Property::background:
      applyBackground(value);
      break;
    case Property::verticalAlign:
      applyVerticalAlign(value);
      break;
    case Property::textAlign:
      if (const std::optional<UDFAlignment> alignment = alignmentOf(value)) {
        m_style.alignment = alignment;
      }
      break;
    case Property::textIndent:
      setLength(m_style.firstLineIndent, value);
      break;
    case Property::lineHeight:
      applyLineHeight(value);
      break;
    case Property::whiteSpace:
      // Assigned either way, so "normal" or "nowrap" switches off what the parent passed down.
      // "pre-wrap" and "pre-line" count as preserving, like "pre".
      m_style.preservesWhiteSpace = value.startsWith(QLatin1String("pre")) || value == u"break-spaces";
      break;
    case Property::margin:
      applyMargins(boxValues(words(value)));
      break;
    case Property::marginTop:
      setSpacing(m_style.spaceAbove, value);
      break;
    case Property::marginBottom:
      setSpacing(m_style.spaceBelow, value);
      break;
    case Property::marginLeft:
      setLength(ownMarginLeft, value);
      break;
    case Property::marginRight:
      setLength(ownMarginRight, value);
      break;
    case Property::padding: {
      const std::array<QString, 4> values = boxValues(words(value));
      // Indexes follow boxValues: 1 is right, 3 is left. The vertical padding is not used.
      setLength(ownPaddingRight, values[1]);
      setLength(ownPaddingLeft, values[3]);
      break;
    }
    case Property::paddingLeft:
      setLength(ownPaddingLeft, value);
      break;
    case Property::paddingRight:
      setLength(ownPaddingRight, value);
      break;
    case Property::tabStops:
      m_style.tabStops = wordTabStops(value, m_style.characters.size);
      break;
    case Property::display:
      // Hiding only accumulates. The flag comes down from the parent, and no later value of this
      // property or of mso-hide clears it, so the contents of a hidden element stay hidden.
      m_style.hidden = m_style.hidden || value == u"none";
      break;
    case Property::wordHide:
      m_style.hidden = m_style.hidden || value == u"all";
      break;
    case Property::pageBreakBefore:
      // Any other value, "auto" for one, clears a break that an earlier declaration asked for.
      m_style.pageBreakBefore = value == u"always" || value == u"page";
      break;
    case Property::pageBreakAfter:
      m_style.pageBreakAfter = value == u"always" || value == u"page";
      break;
    case Property::wordList:
      applyWordList(value);
      break;
    case Property::wordTabCount: {
      bool ok = false;
      const int count = value.toInt(&ok);
      // Bounds the count, so markup asking for 5000 tabs gets 100 and a negative count gets 0.
      m_style.wordTabCount = ok ? std::clamp(count, 0, 100) : 0;
      break;
    }
    case Property::width:
      // Unlike setLength, this assigns even an empty result, so a value that is no extent clears a
      // width stated earlier. The false means a bare number is not taken as pixels.
      m_style.width = UDFCSSValues::extent(value, false);
      break;
    case Property::height:
      m_style.height = UDFCSSValues::extent(value, false);
      break;
    case Property::listStyle:
      applyListStyle(value);
      break;
    case Property::border:
      applyBorder(d.property, value);
      break;
    // Ruled out by the early return above; it is listed so that the switch names each enumerator.
    case Property::other:
      break;
    }
  }

private:
  // Walks the words until one reads as a font size. Words before it may set weight and style,
  // words after it are the family list. When no word is a size, nothing changes.
  void applyFontShorthand(const QString &lower, const QString &original, double parentSizePt) {
    const QStringList parts = words(lower);
    // Lowering the text does not move the word boundaries, so index i means the same word in both
    // lists.
    const QStringList originalParts = words(original);
    bool bold = false;
    bool italic = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      const QString &word = parts[i];
      // Cuts off a line height written after a slash: "12pt/14pt" is tried as "12pt".
      const QString sizePart = word.section(u'/', 0, 0);
      if (const std::optional<double> size = UDFCSSValues::fontSizePt(sizePart, parentSizePt)) {
        m_style.characters.size = std::round(*size * 100.0) / 100.0;
        // Set even when false, because the shorthand resets what it leaves out: "12pt Arial"
        // inside bold text is not bold.
        m_style.characters.bold = bold;
        m_style.characters.italic = italic;
        // The family list was split at its spaces, so an unquoted name of several words has to be
        // joined again before it is read.
        if (const std::optional<QString> family = UDFCSSValues::firstFamily(originalParts.mid(i + 1).join(u' '))) {
          m_style.characters.family = family;
        }
        return;
      }
      // toInt gives 0 for a word that is no number, which falls outside the range and leaves bold
      // as it was.
      bold = bold || word == u"bold" || word == u"bolder" || (word.toInt() >= 600 && word.toInt() <= 1000);
      italic = italic || word == u"italic" || word == u"oblique";
    }
  }

  void applyWeight(const QString &value) {
    bool numeric = false;
    const int weight = value.toInt(&numeric);
    // 600 is where bold begins: "700" is bold, "500" is not. A value that is neither number nor
    // known keyword keeps the inherited weight.
    if (value == u"bold" || value == u"bolder" || (numeric && weight >= 600)) {
      m_style.characters.bold = true;
    } else if (value == u"normal" || value == u"lighter" || numeric) {
      m_style.characters.bold = false;
    }
  }

  void applyFontStyle(const QString &value) {
    // The prefix test also accepts an oblique with an angle, such as "oblique 14deg".
    if (value == u"italic" || value.startsWith(QLatin1String("oblique"))) {
      m_style.characters.italic = true;
    } else if (value == u"normal") {
      m_style.characters.italic = false;
    }
  }

  // "none" takes away the lines its parent drew, as word processors mean it on a link's text.
  void applyDecoration(const QString &value) {
    if (value.startsWith(QLatin1String("none"))) {
      m_style.characters.underline = false;
      m_style.characters.strikethrough = false;
      return;
    }
    // Lines add to those of the parent, and one value may name both, as in "underline
    // line-through".
    m_style.characters.underline = m_style.characters.underline || value.contains(QLatin1String("underline"));
    m_style.characters.strikethrough = m_style.characters.strikethrough || value.contains(QLatin1String("line-through"));
  }

  void applyBackground(const QString &value) {
    std::optional<UDFARGBColor> colour;
    bool transparent = false;
    // The value may be the whole background shorthand, so the first word that reads as a colour is
    // taken and the others are passed over.
    for (const QString &word : words(value)) {
      transparent = transparent || word == u"transparent" || word == u"none";
      if (!colour) {
        colour = UDFCSSValues::colour(word);
      }
    }
    // Cells and other table parts are filled as a whole instead of having their text highlighted.
    // A colour wins over "transparent" or "none" in the same value; alone, those remove a fill set
    // by an earlier declaration.
    if (m_tablePart) {
      if (colour) {
        m_style.fill = colour;
      } else if (transparent) {
        m_style.fill.reset();
      }
      return;
    }
    // Transparent lets the parent's highlight show, as it does on the other program's page.
    if (colour) {
      // White is stored as no highlight, which also removes an inherited one: white text
      // background inside a yellow passage ends the yellow.
      m_style.characters.background = *colour == UDFARGBColor::white() ? std::nullopt : colour;
    }
  }

  void applyVerticalAlign(const QString &value) {
    // The word is kept as written, whatever it is. The character flags below change for three
    // values only, so "top" or "middle" leaves an inherited superscript alone.
    m_style.verticalAlign = value;
    if (value == u"super") {
      m_style.characters.superscript = true;
      m_style.characters.subscript = false;
    } else if (value == u"sub") {
      m_style.characters.subscript = true;
      m_style.characters.superscript = false;
    } else if (value == u"baseline") {
      m_style.characters.subscript = false;
      m_style.characters.superscript = false;
    }
  }

  // A multiple of the font's line: a number, a percentage or a length; "normal" is left to the
  // paragraph the text comes into.
  void applyLineHeight(const QString &value) {
    if (value == u"normal") {
      m_style.lineSpacing.reset();
      return;
    }
    bool numeric = false;
    // Three readings are tried in turn. At a font size of 12pt, "1.5", "150%" and "18pt" all come
    // to 1.5.
    double multiple = value.toDouble(&numeric);
    if (!numeric && value.endsWith(u'%')) {
      multiple = QStringView(value).chopped(1).toDouble(&numeric) / 100.0;
    }
    if (!numeric) {
      const std::optional<double> length = UDFCSSValues::lengthPt(value, m_style.characters.size);
      // The size is checked before it divides; a size of zero leaves the spacing unchanged.
      numeric = length.has_value() && m_style.characters.size > 0;
      multiple = numeric ? *length / m_style.characters.size : 0.0;
    }
    if (numeric && std::isfinite(multiple) && multiple > 0) {
      m_style.lineSpacing = std::round(std::clamp(multiple, 0.5, 10.0) * 100.0) / 100.0;
    }
  }

  void applyMargins(const std::array<QString, 4> &values) {
    // The order is top, right, bottom, left. Vertical margins go straight into the style,
    // horizontal ones wait in the own margins until the indents are summed.
    setSpacing(m_style.spaceAbove, values[0]);
    setLength(ownMarginRight, values[1]);
    setSpacing(m_style.spaceBelow, values[2]);
    setLength(ownMarginLeft, values[3]);
  }

  void setLength(std::optional<double> &target, const QString &value) {
    // A value that is no length leaves the target as it was. Negative lengths pass, which lets a
    // first line hang to the left of its paragraph.
    if (const std::optional<double> length = UDFCSSValues::lengthPt(value, m_style.characters.size)) {
      target = std::round(*length * 100.0) / 100.0;
    }
  }

  // Space between paragraphs is never below zero; "auto" leaves it to the paragraph.
  void setSpacing(std::optional<double> &target, const QString &value) {
    setLength(target, value);
    // "-6pt" becomes 0. The target is still empty when no length has been read yet, and then stays
    // so.
    if (target) {
      target = std::max(0.0, *target);
    }
  }

  void applyWordList(const QString &value) {
    m_style.wordListLabel = value == u"ignore";
    const QStringList parts = words(value);
    // A list reference starts with "l" and a digit, as in "l0 level1 lfo1", and is kept whole.
    // "ignore" and "none" fail the test and empty the reference; "ignore" also marks the text as a
    // label. The size test guards at(1).
    const bool names = !parts.isEmpty() && parts.front().startsWith(u'l') && parts.front().size() > 1 &&
                       parts.front().at(1).isDigit();
    m_style.wordList = names ? value : QString();
  }

  void applyListStyle(const QString &value) {
    static const QStringList types{QStringLiteral("disc"),        QStringLiteral("circle"),      QStringLiteral("square"),
                                   QStringLiteral("decimal"),     QStringLiteral("lower-alpha"), QStringLiteral("upper-alpha"),
                                   QStringLiteral("lower-latin"), QStringLiteral("upper-latin"), QStringLiteral("lower-roman"),
                                   QStringLiteral("upper-roman"), QStringLiteral("none")};
    // The first known type wins, so "inside decimal" gives "decimal". When no word is known, the
    // inherited type stays.
    for (const QString &word : words(value)) {
      if (types.contains(word)) {
        m_style.listStyleType = word;
        return;
      }
    }
  }

  // border, border-top, border-style, border-top-width and the like.
  void applyBorder(const QString &property, const QString &value) {
    // In the order of boxValues and of the style's borders, so one index serves all three.
    static const QStringList sideNames{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"),
                                       QStringLiteral("left")};
    const QStringList parts = property.split(u'-');
    int side = -1;
    QString aspect;
    // "border-top-width" gives side 0 and aspect "width"; "border-color" gives side -1, meaning
    // all four, and aspect "color"; plain "border" leaves the aspect empty.
    if (parts.size() >= 2) {
      side = int(sideNames.indexOf(parts[1]));
      aspect = side >= 0 ? parts.value(2) : parts[1];
    }
    if (parts.size() > 3 || (parts.size() >= 2 && side < 0 && aspect != u"style" && aspect != u"width" && aspect != u"color")) {
      return;
    }
    if (aspect.isEmpty()) {
      // The shorthand replaces the whole side, so a width or colour set earlier and not repeated
      // here is gone.
      const UDFHTMLBorderSide line = borderLine(value);
      for (int i = 0; i < 4; ++i) {
        if (side < 0 || side == i) {
          m_style.borders[std::size_t(i)] = line;
        }
      }
      return;
    }
    // For a single side the value is repeated four times, so the loop can index it by side as it
    // does a box shorthand.
    const std::array<QString, 4> values = side < 0 ? boxValues(words(value)) : std::array<QString, 4>{value, value, value, value};
    for (int i = 0; i < 4; ++i) {
      if (side >= 0 && side != i) {
        continue;
      }
      UDFHTMLBorderSide &target = m_style.borders[std::size_t(i)];
      const QString &each = values[std::size_t(i)];
      // An unknown style keeps the earlier one, while a width or colour that cannot be read is
      // stored as empty.
      if (aspect == u"style" && isBorderStyle(each)) {
        target.style = each;
      } else if (aspect == u"width") {
        target.width = borderWidthPt(each, m_style.characters.size);
      } else if (aspect == u"color") {
        target.colour = UDFCSSValues::colour(each);
      }
    }
  }

  UDFHTMLBorderSide borderLine(const QString &value) const {
    UDFHTMLBorderSide line;
    // The words may come in any order, since each is recognised by its form: "1px solid red" and
    // "red solid 1px" both give 0.75pt, solid, red. A second word of the same kind replaces the
    // first.
    for (const QString &word : words(value)) {
      if (isBorderStyle(word)) {
        line.style = word;
      } else if (const std::optional<double> width = borderWidthPt(word, m_style.characters.size)) {
        line.width = width;
      } else if (const std::optional<UDFARGBColor> colour = UDFCSSValues::colour(word)) {
        line.colour = colour;
      }
    }
    // A line stated without its style has none, as CSS reads it.
    if (line.style.isEmpty()) {
      // "none" also differs from an empty style, so statesBorder counts "border: 0" as a stated
      // border.
      line.style = QStringLiteral("none");
    }
    return line;
  }

  UDFHTMLComputedStyle &m_style;
  bool m_tablePart;
};

}

UDFHTMLComputedStyle UDFHTMLComputedStyle::of(const UDFHTMLComputedStyle &parent, std::span<const UDFCSSDeclaration> declarations,
                                              bool block, bool tablePart) {
  UDFHTMLComputedStyle style;
  // Only what is copied here passes from parent to child. Borders, fill, width, height, paragraph
  // spacing, page breaks and tab stops start from the defaults of a new style.
  style.characters = parent.characters;
  style.alignment = parent.alignment;
  style.firstLineIndent = parent.firstLineIndent;
  style.lineSpacing = parent.lineSpacing;
  style.preservesWhiteSpace = parent.preservesWhiteSpace;
  style.listStyleType = parent.listStyleType;
  style.hidden = parent.hidden;
  // A table part starts with default indents, so those around the table are not added inside it
  // again.
  if (!tablePart) {
    style.leftIndent = parent.leftIndent;
    style.rightIndent = parent.rightIndent;
  }
  Applier applier(style, tablePart);
  // Sizes in em count from the element's own font size, so that comes first.
  for (const UDFCSSDeclaration &declaration : declarations) {
    applier.applyFont(declaration, parent.characters.size);
  }
  // In document order, so a later declaration of the same property overrides an earlier one.
  for (const UDFCSSDeclaration &declaration : declarations) {
    applier.apply(declaration);
  }
  if (block && !tablePart) {
    // Indents add up through nested blocks: a parent at 36 and an own margin of 18 give 54, and a
    // negative margin moves back out. Padding stays a separate figure. Inline elements and table
    // parts drop both.
    style.leftIndent += applier.ownMarginLeft.value_or(0.0);
    style.rightIndent += applier.ownMarginRight.value_or(0.0);
    style.paddingLeft = applier.ownPaddingLeft.value_or(0.0);
    style.paddingRight = applier.ownPaddingRight.value_or(0.0);
  }
  return style;
}

bool UDFHTMLComputedStyle::statesBorder() const {
  // The style alone decides: "none" counts as stated, while a side given just a width or a colour
  // does not.
  return std::ranges::any_of(borders, [](const UDFHTMLBorderSide &side) { return !side.style.isEmpty(); });
}
