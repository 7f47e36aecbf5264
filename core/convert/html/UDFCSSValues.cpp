// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFCSSValues.h"

#include <QHash>

#include <charconv>
#include <cmath>

namespace UDFCSSValues {
namespace {

// Turns the text of CSS values and HTML attributes into points, colours, font names and separate
// words. Numbers are read by leadingNumber, and quantity adds the unit that follows; lengthPt
// converts the pair to points, and the attribute, extent and font size readers build on it with
// their own rules for bare numbers and percentages. Colours are told apart by how the text begins
// and go to the hex, functional or keyword reader. A reader that cannot use its text returns an
// empty optional, which leaves the fallback to the caller. The only shared state is two constant
// lookup tables, built on first use.
struct NamedColour {
  const char *name;
  // Packed as 0xRRGGBB, without alpha.
  quint32 rgb;
};

// The colour keywords of CSS, and the system colours word processors write ("windowtext").
constexpr NamedColour kNamedColours[] = {{"aliceblue", 0xF0F8FF},
                                         {"antiquewhite", 0xFAEBD7},
                                         {"aqua", 0x00FFFF},
                                         {"aquamarine", 0x7FFFD4},
                                         {"azure", 0xF0FFFF},
                                         {"beige", 0xF5F5DC},
                                         {"bisque", 0xFFE4C4},
                                         {"black", 0x000000},
                                         {"blanchedalmond", 0xFFEBCD},
                                         {"blue", 0x0000FF},
                                         {"blueviolet", 0x8A2BE2},
                                         {"brown", 0xA52A2A},
                                         {"burlywood", 0xDEB887},
                                         {"cadetblue", 0x5F9EA0},
                                         {"chartreuse", 0x7FFF00},
                                         {"chocolate", 0xD2691E},
                                         {"coral", 0xFF7F50},
                                         {"cornflowerblue", 0x6495ED},
                                         {"cornsilk", 0xFFF8DC},
                                         {"crimson", 0xDC143C},
                                         {"cyan", 0x00FFFF},
                                         {"darkblue", 0x00008B},
                                         {"darkcyan", 0x008B8B},
                                         {"darkgoldenrod", 0xB8860B},
                                         {"darkgray", 0xA9A9A9},
                                         {"darkgreen", 0x006400},
                                         {"darkgrey", 0xA9A9A9},
                                         {"darkkhaki", 0xBDB76B},
                                         {"darkmagenta", 0x8B008B},
                                         {"darkolivegreen", 0x556B2F},
                                         {"darkorange", 0xFF8C00},
                                         {"darkorchid", 0x9932CC},
                                         {"darkred", 0x8B0000},
                                         {"darksalmon", 0xE9967A},
                                         {"darkseagreen", 0x8FBC8F},
                                         {"darkslateblue", 0x483D8B},
                                         {"darkslategray", 0x2F4F4F},
                                         {"darkslategrey", 0x2F4F4F},
                                         {"darkturquoise", 0x00CED1},
                                         {"darkviolet", 0x9400D3},
                                         {"deeppink", 0xFF1493},
                                         {"deepskyblue", 0x00BFFF},
                                         {"dimgray", 0x696969},
                                         {"dimgrey", 0x696969},
                                         {"dodgerblue", 0x1E90FF},
                                         {"firebrick", 0xB22222},
                                         {"floralwhite", 0xFFFAF0},
                                         {"forestgreen", 0x228B22},
                                         {"fuchsia", 0xFF00FF},
                                         {"gainsboro", 0xDCDCDC},
                                         {"ghostwhite", 0xF8F8FF},
                                         {"gold", 0xFFD700},
                                         {"goldenrod", 0xDAA520},
                                         {"gray", 0x808080},
                                         {"green", 0x008000},
                                         {"greenyellow", 0xADFF2F},
                                         {"grey", 0x808080},
                                         {"honeydew", 0xF0FFF0},
                                         {"hotpink", 0xFF69B4},
                                         {"indianred", 0xCD5C5C},
                                         {"indigo", 0x4B0082},
                                         {"ivory", 0xFFFFF0},
                                         {"khaki", 0xF0E68C},
                                         {"lavender", 0xE6E6FA},
                                         {"lavenderblush", 0xFFF0F5},
                                         {"lawngreen", 0x7CFC00},
                                         {"lemonchiffon", 0xFFFACD},
                                         {"lightblue", 0xADD8E6},
                                         {"lightcoral", 0xF08080},
                                         {"lightcyan", 0xE0FFFF},
                                         {"lightgoldenrodyellow", 0xFAFAD2},
                                         {"lightgray", 0xD3D3D3},
                                         {"lightgreen", 0x90EE90},
                                         {"lightgrey", 0xD3D3D3},
                                         {"lightpink", 0xFFB6C1},
                                         {"lightsalmon", 0xFFA07A},
                                         {"lightseagreen", 0x20B2AA},
                                         {"lightskyblue", 0x87CEFA},
                                         {"lightslategray", 0x778899},
                                         {"lightslategrey", 0x778899},
                                         {"lightsteelblue", 0xB0C4DE},
                                         {"lightyellow", 0xFFFFE0},
                                         {"lime", 0x00FF00},
                                         {"limegreen", 0x32CD32},
                                         {"linen", 0xFAF0E6},
                                         {"magenta", 0xFF00FF},
                                         {"maroon", 0x800000},
                                         {"mediumaquamarine", 0x66CDAA},
                                         {"mediumblue", 0x0000CD},
                                         {"mediumorchid", 0xBA55D3},
                                         {"mediumpurple", 0x9370DB},
                                         {"mediumseagreen", 0x3CB371},
                                         {"mediumslateblue", 0x7B68EE},
                                         {"mediumspringgreen", 0x00FA9A},
                                         {"mediumturquoise", 0x48D1CC},
                                         {"mediumvioletred", 0xC71585},
                                         {"midnightblue", 0x191970},
                                         {"mintcream", 0xF5FFFA},
                                         {"mistyrose", 0xFFE4E1},
                                         {"moccasin", 0xFFE4B5},
                                         {"navajowhite", 0xFFDEAD},
                                         {"navy", 0x000080},
                                         {"oldlace", 0xFDF5E6},
                                         {"olive", 0x808000},
                                         {"olivedrab", 0x6B8E23},
                                         {"orange", 0xFFA500},
                                         {"orangered", 0xFF4500},
                                         {"orchid", 0xDA70D6},
                                         {"palegoldenrod", 0xEEE8AA},
                                         {"palegreen", 0x98FB98},
                                         {"paleturquoise", 0xAFEEEE},
                                         {"palevioletred", 0xDB7093},
                                         {"papayawhip", 0xFFEFD5},
                                         {"peachpuff", 0xFFDAB9},
                                         {"peru", 0xCD853F},
                                         {"pink", 0xFFC0CB},
                                         {"plum", 0xDDA0DD},
                                         {"powderblue", 0xB0E0E6},
                                         {"purple", 0x800080},
                                         {"rebeccapurple", 0x663399},
                                         {"red", 0xFF0000},
                                         {"rosybrown", 0xBC8F8F},
                                         {"royalblue", 0x4169E1},
                                         {"saddlebrown", 0x8B4513},
                                         {"salmon", 0xFA8072},
                                         {"sandybrown", 0xF4A460},
                                         {"seagreen", 0x2E8B57},
                                         {"seashell", 0xFFF5EE},
                                         {"sienna", 0xA0522D},
                                         {"silver", 0xC0C0C0},
                                         {"skyblue", 0x87CEEB},
                                         {"slateblue", 0x6A5ACD},
                                         {"slategray", 0x708090},
                                         {"slategrey", 0x708090},
                                         {"snow", 0xFFFAFA},
                                         {"springgreen", 0x00FF7F},
                                         {"steelblue", 0x4682B4},
                                         {"tan", 0xD2B48C},
                                         {"teal", 0x008080},
                                         {"thistle", 0xD8BFD8},
                                         {"tomato", 0xFF6347},
                                         {"turquoise", 0x40E0D0},
                                         {"violet", 0xEE82EE},
                                         {"wheat", 0xF5DEB3},
                                         {"white", 0xFFFFFF},
                                         {"whitesmoke", 0xF5F5F5},
                                         {"yellow", 0xFFFF00},
                                         {"yellowgreen", 0x9ACD32},
                                         {"windowtext", 0x000000},
                                         {"window", 0xFFFFFF},
                                         {"canvastext", 0x000000},
                                         {"canvas", 0xFFFFFF},
                                         {"buttontext", 0x000000}};

// The array is copied into a hash once, on the first call. Callers get a reference to that one
// table, so an iterator from it may be compared with its end from a second call. The keys are
// lower case, and a lookup has to be lower-cased first.
const QHash<QString, quint32> &namedColours() {
  static const QHash<QString, quint32> table = [] {
    QHash<QString, quint32> colours;
    for (const NamedColour &named : kNamedColours) {
      colours.insert(QString::fromLatin1(named.name), named.rgb);
    }
    return colours;
  }();
  return table;
}

// A number at the start of `text` ("-1.5", ".0001"); its end in `end`. Read without the
// process's locale, which may write a comma for the point.
std::optional<double> leadingNumber(QStringView text, qsizetype &end) {
  // Longer numbers say nothing a page could mean.
  constexpr qsizetype longest = 40;
  // Holds a sign and digits as plain chars, because from_chars does not read UTF-16. The loop
  // below stops at 40 characters, and digits beyond that are left over as part of the unit, which
  // then matches no known unit.
  char digits[longest + 1];
  qsizetype i = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    digits[i] = char(text[i].unicode());
    ++i;
  }
  const qsizetype first = i;
  // An "e" ends the number, so no exponent is read and the letters of "2em" stay whole for the
  // unit.
  while (i < text.size() && i < longest && ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u'.')) {
    digits[i] = char(text[i].unicode());
    ++i;
  }
  // No digit or point followed the optional sign, as in "auto", "+" or an empty text. `end` keeps
  // the caller's value here.
  if (i == first) {
    return std::nullopt;
  }
  // from_chars takes no leading "+".
  const char *start = digits[0] == '+' ? digits + 1 : digits;
  double number = 0.0;
  // Reading stops at a second point: "1.5.2" gives 1.5 and leaves ".2" to the unit. A lone "." is
  // an error.
  const auto [stop, error] = std::from_chars(start, digits + i, number);
  if (error != std::errc() || stop == start || !std::isfinite(number)) {
    return std::nullopt;
  }
  // Counted from the start of the buffer and not from `start`, so that a skipped "+" is included:
  // "+12pt" gives 3, where the unit begins.
  end = qsizetype(stop - digits);
  return number;
}

// Points per unit; nothing for a unit that is no absolute or font-relative length.
std::optional<double> pointsPer(QStringView unit, double fontSizePt) {
  // An inch is 72 points, 96 pixels, 2.54 centimetres or 101.6 quarter-millimetres ("q"), so a
  // pixel is 0.75 points. "rem" is fixed at 12 points, 16 pixels, whatever font size the caller
  // passes.
  const struct {
    const char16_t *name;
    double points;
  } absolute[] = {{u"pt", 1.0},         {u"px", 0.75}, {u"in", 72.0},        {u"cm", 72.0 / 2.54},
                  {u"mm", 72.0 / 25.4}, {u"pc", 12.0}, {u"q", 72.0 / 101.6}, {u"rem", 12.0}};
  for (const auto &each : absolute) {
    if (unit.compare(QStringView(each.name), Qt::CaseInsensitive) == 0) {
      return each.points;
    }
  }
  if (unit.compare(u"em", Qt::CaseInsensitive) == 0) {
    return fontSizePt;
  }
  // The height of an "x" is taken as half the font size, without asking the font.
  if (unit.compare(u"ex", Qt::CaseInsensitive) == 0) {
    return fontSizePt / 2.0;
  }
  return std::nullopt;
}

// The value of one hex digit in either case, or -1 for another character, which hexColour takes as
// a reason to refuse the whole colour.
int hexDigit(QChar c) {
  const char16_t u = c.toLower().unicode();
  if (u >= '0' && u <= '9') {
    return u - '0';
  }
  if (u >= 'a' && u <= 'f') {
    return u - 'a' + 10;
  }
  return -1;
}

// Takes the digits without their "#": three or four are one digit per channel, six or eight are
// two. Alpha comes last and is opaque when the text has none.
std::optional<UDFARGBColor> hexColour(QStringView hex) {
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
    return std::nullopt;
  }
  int digits[8] = {};
  for (qsizetype i = 0; i < hex.size(); ++i) {
    digits[i] = hexDigit(hex[i]);
    if (digits[i] < 0) {
      return std::nullopt;
    }
  }
  const bool shortForm = hex.size() <= 4;
  const auto channel = [&](int index) {
    // A single digit stands for itself doubled, which is a multiplication by 17: "a" is 10 and
    // gives 170, the same as "aa". In the long form "c0" gives 12 * 16 + 0 = 192.
    return shortForm ? quint8(digits[index] * 17) : quint8(digits[2 * index] * 16 + digits[2 * index + 1]);
  };
  // Channel 3 is read only in these two lengths; in the others its digits would be the zeros of
  // the array and make the colour transparent.
  const bool hasAlpha = hex.size() == 4 || hex.size() == 8;
  return UDFARGBColor{channel(0), channel(1), channel(2), hasAlpha ? channel(3) : quint8(255)};
}

// A number and the unit after it ("12pt", "50 %", "3"; the unit empty for none).
struct Quantity {
  double number = 0;
  // A view into the text given to quantity, so it must not outlive that text.
  QStringView unit;
};

// "12pt" gives 12 and "pt", "50 %" gives 50 and "%", and "3" gives 3 with an empty unit. The unit
// is whatever follows the number, unchecked; the callers decide which ones they accept.
std::optional<Quantity> quantity(QStringView value) {
  const QStringView text = value.trimmed();
  qsizetype end = 0;
  const std::optional<double> number = leadingNumber(text, end);
  if (!number) {
    return std::nullopt;
  }
  return Quantity{*number, text.mid(end).trimmed()};
}

// One channel as 0 to 255. `scale` is what a bare number is multiplied by: 1 for red, green and
// blue, which are already written up to 255, and 255 for alpha, which is written from 0 to 1. Text
// without a number gives 0.
quint8 channelOf(QStringView text, double scale) {
  qsizetype end = 0;
  const std::optional<double> number = leadingNumber(text, end);
  if (!number) {
    return 0;
  }
  // A percentage ignores the scale, since 100% is the full channel for colours and alpha alike:
  // "50%" gives 127.5, as does an alpha of "0.5", and both round to 128.
  const double value = text.mid(end).trimmed() == u"%" ? *number / 100.0 * 255.0 : *number * scale;
  // Clamped before the cast, so that "300" becomes 255 and "-5" becomes 0 instead of wrapping
  // round.
  return quint8(std::clamp(std::round(value), 0.0, 255.0));
}

// rgb(r, g, b), rgba(r, g, b, a), rgb(r g b / a).
std::optional<UDFARGBColor> functionalColour(QStringView value) {
  const qsizetype open = value.indexOf(u'(');
  const qsizetype close = value.lastIndexOf(u')');
  // The second test also covers a missing ")", whose position is -1.
  if (open < 0 || close < open) {
    return std::nullopt;
  }
  QString inner = value.mid(open + 1, close - open - 1).toString();
  // With commas and slashes as blanks, the comma form and the blank-separated form split into the
  // same parts: "rgb(255 0 0 / 50%)" gives 255, 0, 0 and "50%", and so an alpha of 128.
  inner.replace(u',', u' ').replace(u'/', u' ');
  const QStringList parts = inner.split(u' ', Qt::SkipEmptyParts);
  // Fewer than three parts are no colour. A fourth is the alpha, and further ones are ignored.
  if (parts.size() < 3) {
    return std::nullopt;
  }
  UDFARGBColor colour{channelOf(parts[0], 1.0), channelOf(parts[1], 1.0), channelOf(parts[2], 1.0), 255};
  if (parts.size() >= 4) {
    colour.alpha = channelOf(parts[3], 255.0);
  }
  return colour;
}

// Tells whether a name is a CSS generic family or keyword, or a browser's alias for the system
// font. None of them names a font that a document could state, so firstFamily moves on to the next
// entry.
bool isGenericFamily(const QString &family) {
  static const QStringList generic{
      QStringLiteral("serif"),        QStringLiteral("sans-serif"),    QStringLiteral("monospace"),
      QStringLiteral("cursive"),      QStringLiteral("fantasy"),       QStringLiteral("system-ui"),
      QStringLiteral("ui-serif"),     QStringLiteral("ui-sans-serif"), QStringLiteral("ui-monospace"),
      QStringLiteral("ui-rounded"),   QStringLiteral("math"),          QStringLiteral("emoji"),
      QStringLiteral("fangsong"),     QStringLiteral("inherit"),       QStringLiteral("initial"),
      QStringLiteral("unset"),        QStringLiteral("revert"),        QStringLiteral("-webkit-standard"),
      QStringLiteral("-apple-system")};
  return generic.contains(family.toLower());
}

}

// A length in points, with "em" and "ex" measured against `fontSizePt`: "1.5em" at 10 points gives
// 15. Negative lengths pass through, so a caller that cannot use them has to check. A percentage
// gives nothing, because what it is a share of is not known here.
std::optional<double> lengthPt(QStringView value, double fontSizePt) {
  const std::optional<Quantity> read = quantity(value);
  if (!read) {
    return std::nullopt;
  }
  if (read->unit.isEmpty()) {
    // CSS allows a length without a unit only for zero: "0" gives 0, while "12" gives nothing.
    return read->number == 0.0 ? std::optional<double>(0.0) : std::nullopt;
  }
  const std::optional<double> per = pointsPer(read->unit, fontSizePt);
  if (!per) {
    return std::nullopt;
  }
  return read->number * *per;
}

// The same for an HTML attribute, where a bare number is allowed: "100" gives 75 points. With a
// unit the CSS rules apply, and as there is no font to measure against, "em" counts 12 points.
std::optional<double> attributeLengthPt(QStringView value) {
  const std::optional<Quantity> read = quantity(value);
  if (!read) {
    return std::nullopt;
  }
  // An attribute's bare number is in pixels.
  return read->unit.isEmpty() ? std::optional<double>(read->number * 0.75) : lengthPt(value, 12.0);
}

// A size that may be relative: "50%" becomes a percent, "2*" a share and the rest points. The
// number of a percent or a share is kept as written, 50 and not 0.5, since the whole it refers to
// is known only to the caller.
std::optional<Extent> extent(QStringView value, bool attribute) {
  const std::optional<Quantity> read = quantity(value);
  if (!read) {
    return std::nullopt;
  }
  // Percent and star have to be sorted out before the length readers, which know neither unit and
  // would give nothing.
  if (read->unit == u"%") {
    return Extent{Extent::Kind::percent, read->number};
  }
  if (read->unit == u"*") {
    return Extent{Extent::Kind::share, read->number};
  }
  // `attribute` decides only what a bare number means: "100" is 75 points in an attribute and
  // nothing in a style.
  const std::optional<double> points = attribute ? attributeLengthPt(value) : lengthPt(value, 12.0);
  if (!points) {
    return std::nullopt;
  }
  return Extent{Extent::Kind::points, *points};
}

// Lower-cased first, because the function name is compared and the keywords are stored in lower
// case. `attribute` admits the older HTML way of writing a colour.
std::optional<UDFARGBColor> colour(QStringView value, bool attribute) {
  const QString text = value.trimmed().toString().toLower();
  std::optional<UDFARGBColor> read;
  if (text.startsWith(u'#')) {
    read = hexColour(QStringView(text).mid(1));
  } else if (text.startsWith(QLatin1String("rgb"))) {
    read = functionalColour(text);
  } else if (const auto found = namedColours().constFind(text); found != namedColours().constEnd()) {
    // Shifts the packed value apart, each cast keeping the low eight bits: 0xFFA500 gives 255, 165
    // and 0.
    read = UDFARGBColor{quint8(*found >> 16), quint8(*found >> 8), quint8(*found), 255};
  } else if (attribute && text.size() == 6) {
    // Attributes may leave out the "#", but only with all six digits; in a style the same text is
    // no colour.
    read = hexColour(text);
  }
  // A fully transparent colour counts as none, so that it is not painted as the solid colour of
  // its other channels. A partly transparent one keeps its alpha.
  if (!read || read->alpha == 0) {
    return std::nullopt;
  }
  return read;
}

// The first entry of a font list that names a real font, in its own spelling: "'Times New Roman',
// serif" gives Times New Roman, and "serif" alone gives nothing.
std::optional<QString> firstFamily(QStringView value) {
  for (const QStringView piece : value.split(u',')) {
    QString family = piece.trimmed().toString();
    // The length test keeps a lone quote mark from being taken for both its opening and its
    // closing one.
    if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') && family.back() == family.front()) {
      family = family.mid(1, family.size() - 2).trimmed();
    }
    // Tested after the quotes are gone, so a generic name is passed over with or without them.
    if (!family.isEmpty() && !isGenericFamily(family)) {
      return family;
    }
  }
  return std::nullopt;
}

// A font size in points. `parentPt` is the size of the surrounding text, which the relative forms
// are measured against. Keywords are tried first, then percentages, then lengths, and the last two
// must come out above zero.
std::optional<double> fontSizePt(QStringView value, double parentPt) {
  const QString text = value.trimmed().toString().toLower();
  // The absolute keywords as pixel sizes times 0.75: "medium" is 16 pixels and gives 12 points.
  const struct {
    const char *keyword;
    double points;
  } keywords[] = {{"xx-small", 6.75}, {"x-small", 7.5},  {"small", 9.75},    {"medium", 12.0},
                  {"large", 13.5},    {"x-large", 18.0}, {"xx-large", 24.0}, {"xxx-large", 36.0}};
  for (const auto &keyword : keywords) {
    if (text == QLatin1String(keyword.keyword)) {
      return keyword.points;
    }
  }
  // One step up or down is a factor of 1.2, so "larger" and then "smaller" lead back to the size
  // they began with, apart from rounding.
  if (text == QLatin1String("larger")) {
    return parentPt * 1.2;
  }
  if (text == QLatin1String("smaller")) {
    return parentPt / 1.2;
  }
  // Handled apart from the lengths, since lengthPt gives nothing for a percentage: "150%" of 10
  // points is 15.
  if (text.endsWith(u'%')) {
    qsizetype end = 0;
    const std::optional<double> percent = leadingNumber(text, end);
    return percent && *percent > 0 ? std::optional<double>(parentPt * *percent / 100.0) : std::nullopt;
  }
  // For a font size "em" refers to the parent's size and not to the element's own, which is only
  // being worked out here.
  const std::optional<double> points = lengthPt(text, parentPt);
  return points && *points > 0 ? points : std::nullopt;
}

// The size attribute of an HTML font element, a step from 1 to 7 instead of a length. "3" gives 16
// pixels, which is 12 points.
std::optional<double> fontElementSizePt(QStringView value) {
  // The sizes 1 to 7 in pixels, as browsers show them.
  constexpr double pixels[] = {10, 13, 16, 18, 24, 32, 48};
  const QStringView text = value.trimmed();
  qsizetype end = 0;
  const std::optional<double> number = leadingNumber(text, end);
  // The number has to fill the whole text, so "3px" is refused and not read as step 3.
  if (!number || end != text.size()) {
    return std::nullopt;
  }
  // Decided by the text, because the number no longer shows a plus sign: "+1" and "1" both read as
  // 1 but mean different sizes.
  const bool relative = text.startsWith(u'+') || text.startsWith(u'-');
  // Relative steps count from 3, the default: "+1" is step 4, or 13.5 points, and "-1" is step 2,
  // or 9.75. Fractions are cut off, and "0" and "9" end at steps 1 and 7, which keeps the index
  // inside the array.
  const int size = std::clamp(int(relative ? 3 + *number : *number), 1, 7);
  return pixels[size - 1] * 0.75;
}

// Splits a value at white space outside quotes and brackets, for properties that hold several
// values: "1px solid rgb(0, 0, 0)" gives three words. Quotes and brackets stay in the words, so
// that each can go on to the reader for its kind.
QStringList words(QStringView value) {
  QStringList out;
  QString current;
  QChar quote;
  int brackets = 0;
  for (const QChar c : value) {
    if (!quote.isNull()) {
      // Only the mark that opened the string closes it, so an apostrophe inside double quotes is
      // ordinary text. Without a closing mark, the rest of the value belongs to one word.
      quote = c == quote ? QChar() : quote;
      current += c;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
      current += c;
    } else if (c == u'(') {
      ++brackets;
      current += c;
    } else if (c == u')') {
      // Kept from going below zero, or a stray ")" would stop the blanks after it from separating
      // words.
      brackets = std::max(0, brackets - 1);
      current += c;
    } else if (c.isSpace() && brackets == 0) {
      // Several blanks in a row, or blanks at the start, give no empty words.
      if (!current.isEmpty()) {
        out << std::exchange(current, QString());
      }
    } else {
      current += c;
    }
  }
  // The last word has no blank after it to end it.
  if (!current.isEmpty()) {
    out << current;
  }
  return out;
}

}
