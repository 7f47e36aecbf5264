// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLEntities.h"

#include <QHash>

#include <array>

namespace UDFHTMLEntities {
namespace {

// The names of U+00A0 to U+00FF, in order.
constexpr std::array<const char *, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",
    "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute",
    "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// One entry of the second name table: a name without its "&" and ";", and the code point it reads
// as.
struct Named {
  const char *name;
  char32_t codePoint;
};

// Names are matched by case, so "dagger" and "Dagger", or "rarr" and "rArr", are separate entries.
// A name of more than nine characters would never be found here, because named() stops reading
// there.
constexpr Named kOtherNames[] = {
    {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},     {"lt", 0x3C},       {"gt", 0x3E},       {"Gbreve", 0x11E},
    {"gbreve", 0x11F},  {"Idot", 0x130},    {"imath", 0x131},   {"inodot", 0x131},  {"OElig", 0x152},   {"oelig", 0x153},
    {"Scedil", 0x15E},  {"scedil", 0x15F},  {"Scaron", 0x160},  {"scaron", 0x161},  {"Yuml", 0x178},    {"fnof", 0x192},
    {"circ", 0x2C6},    {"tilde", 0x2DC},   {"ensp", 0x2002},   {"emsp", 0x2003},   {"thinsp", 0x2009}, {"zwnj", 0x200C},
    {"zwj", 0x200D},    {"lrm", 0x200E},    {"rlm", 0x200F},    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},
    {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"dagger", 0x2020},
    {"Dagger", 0x2021}, {"bull", 0x2022},   {"hellip", 0x2026}, {"permil", 0x2030}, {"prime", 0x2032},  {"Prime", 0x2033},
    {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"oline", 0x203E},  {"frasl", 0x2044},  {"euro", 0x20AC},   {"trade", 0x2122},
    {"larr", 0x2190},   {"uarr", 0x2191},   {"rarr", 0x2192},   {"darr", 0x2193},   {"harr", 0x2194},   {"rArr", 0x21D2},
    {"hArr", 0x21D4},   {"minus", 0x2212},  {"infin", 0x221E},  {"ne", 0x2260},     {"le", 0x2264},     {"ge", 0x2265},
    {"squ", 0x25A1},    {"check", 0x2713},  {"Tab", 0x09},      {"NewLine", 0x0A},
};

// What browsers read for the C1 controls in a numeric reference: Windows-1252's characters.
constexpr std::array<char16_t, 32> kC1 = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                          0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Names read without their semicolon too.
bool readsWithoutSemicolon(QStringView name) {
  // Each of these must also be in namedTable(), whose value named() takes for them without a
  // check. None may be longer than four letters, the longest prefix named() tries.
  return name == u"amp" || name == u"lt" || name == u"gt" || name == u"quot" || name == u"nbsp" || name == u"AMP" ||
         name == u"LT" || name == u"GT" || name == u"QUOT";
}

// Built on the first call and only read after that, so the references into it stay valid for the
// life of the program.
const QHash<QString, char32_t> &namedTable() {
  static const QHash<QString, char32_t> table = [] {
    QHash<QString, char32_t> names;
    for (std::size_t i = 0; i < kLatin1Names.size(); ++i) {
      // The index is the distance from U+00A0: "nbsp" at 0 gives 0xA0 and "copy" at 9 gives 0xA9.
      // An entry put in or taken out of the middle would shift the names after it.
      names.insert(QString::fromLatin1(kLatin1Names[i]), char32_t(0xA0 + i));
    }
    for (const Named &named : kOtherNames) {
      names.insert(QString::fromLatin1(named.name), named.codePoint);
    }
    // Only these four have an upper-case spelling as well; "&NBSP;" is not in the table and stays
    // text.
    names.insert(QStringLiteral("AMP"), 0x26);
    names.insert(QStringLiteral("LT"), 0x3C);
    names.insert(QStringLiteral("GT"), 0x3E);
    names.insert(QStringLiteral("QUOT"), 0x22);
    return names;
  }();
  return table;
}

// Limited to ASCII, unlike QChar's own letter test, so a letter such as "ş" right after a name
// ends that name instead of becoming part of it.
bool isAsciiAlphanumeric(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// The value of a hexadecimal digit in either case, or -1, which ends the digit loop in numeric().
int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') {
    return u - '0';
  }
  if (u >= 'a' && u <= 'f') {
    return u - 'a' + 10;
  }
  if (u >= 'A' && u <= 'F') {
    return u - 'A' + 10;
  }
  return -1;
}

// Appends what a reference to `codePoint` reads as. Zero, the surrogates and values past 0x10FFFF
// become U+FFFD, so the output never gets a lone surrogate from a reference.
void appendCodePoint(QString &out, char32_t codePoint) {
  if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    out += QChar(QChar::ReplacementCharacter);
  } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
    // 0x92 is entry 18, U+2019, the right single quotation mark. Entries that Windows-1252 leaves
    // without a character, such as 0x81, map to themselves.
    out += QChar(kC1[codePoint - 0x80]);
  } else {
    const char32_t units[] = {codePoint};
    // Converted from UCS-4 because a code point above U+FFFF takes two QChars: 0x1F600 becomes a
    // surrogate pair.
    out += QString::fromUcs4(units, 1);
  }
}

// The numeric reference after "&#" at `at`; the index after it, or -1 when it is no reference.
qsizetype numeric(QStringView text, qsizetype at, QString &out) {
  qsizetype i = at;
  const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
  if (hex) {
    ++i;
  }
  const qsizetype digitsStart = i;
  char32_t value = 0;
  bool tooLarge = false;
  for (; i < text.size(); ++i) {
    // QChar::isDigit() also accepts the digits of other scripts, whose distance from '0' is not
    // their value, hence the ASCII test beside it.
    const int digit = hex ? hexValue(text[i]) : (text[i].isDigit() && text[i].unicode() < 128 ? text[i].unicode() - '0' : -1);
    if (digit < 0) {
      break;
    }
    // Past the last code point the value no longer matters, only that it is too large.
    tooLarge = tooLarge || value > 0x10FFFF;
    // The value is at most 0x10FFFF before this step and so at most 0x10FFFFF after it, which
    // cannot overflow 32 bits. Once it is too large the loop still runs on, so that the remaining
    // digits are consumed with the reference and do not turn up as text.
    if (!tooLarge) {
      value = value * (hex ? 16 : 10) + char32_t(digit);
    }
  }
  // "&#;" and "&#x;" have no digits. Nothing has been appended yet, which decoded() relies on when
  // it gets -1.
  if (i == digitsStart) {
    return -1;
  }
  // A value that passes the limit only with its last digit leaves `tooLarge` false;
  // appendCodePoint() makes its own range check and replaces it all the same.
  appendCodePoint(out, tooLarge ? char32_t(0x110000) : value);
  // The semicolon is consumed when it is there but not required: "&#65 b" gives "A b".
  return i < text.size() && text[i] == u';' ? i + 1 : i;
}

// The named reference after "&" at `at`; the index after it, or -1 when it is none.
qsizetype named(QStringView text, qsizetype at, bool inAttribute, QString &out) {
  qsizetype end = at;
  // No name is longer than this; a long run of letters is text.
  constexpr qsizetype longestName = 8;
  // Takes up to nine characters, one more than the limit, so a longer run is cut off there and
  // cannot match a table name as a whole.
  while (end < text.size() && end - at <= longestName && isAsciiAlphanumeric(text[end])) {
    ++end;
  }
  const QStringView name = text.mid(at, end - at);
  if (name.isEmpty()) {
    return -1;
  }
  // With a semicolon the whole name has to be known: "&copy;" is replaced, while "&ampx;" stays as
  // written, since the shorter prefixes are tried only for an unclosed name.
  const bool closed = end < text.size() && text[end] == u';';
  if (closed) {
    const auto found = namedTable().constFind(name.toString());
    if (found != namedTable().constEnd()) {
      appendCodePoint(out, *found);
      return end + 1;
    }
    return -1;
  }
  // Without its semicolon: the longest known name at the start ("&ampx" in text is "&x").
  for (qsizetype length = std::min<qsizetype>(name.size(), 4); length >= 2; --length) {
    // For "&ampx" the four letters "ampx" fail and the three of "amp" match, so reading goes on at
    // the "x".
    const QStringView prefix = name.left(length);
    if (!readsWithoutSemicolon(prefix)) {
      continue;
    }
    const qsizetype after = at + length;
    // In a link such as "?a=1&lt=2" the "&lt" begins a parameter and is kept; the same characters
    // in running text give "<=2".
    if (inAttribute && after < text.size() && (isAsciiAlphanumeric(text[after]) || text[after] == u'=')) {
      return -1;
    }
    appendCodePoint(out, namedTable().value(prefix.toString()));
    return after;
  }
  return -1;
}

}

// Copies the stretches between references and lets numeric() or named() append each replacement.
// The result is never scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
QString decoded(QStringView text, bool inAttribute) {
  qsizetype amp = text.indexOf(u'&');
  if (amp < 0) {
    return text.toString();
  }
  QString out;
  out.reserve(text.size());
  qsizetype copied = 0;
  while (amp >= 0) {
    // The text before the "&" has to go in first, because the helpers append straight to `out`.
    out += text.mid(copied, amp - copied);
    qsizetype after = -1;
    if (amp + 1 < text.size() && text[amp + 1] == u'#') {
      after = numeric(text, amp + 2, out);
    } else {
      after = named(text, amp + 1, inAttribute, out);
    }
    // A helper that returns -1 has appended nothing. Only the "&" is written and the search
    // resumes right behind it, so "&&lt;" gives "&<".
    if (after < 0) {
      out += u'&';
      after = amp + 1;
    }
    copied = after;
    amp = text.indexOf(u'&', copied);
  }
  // The text after the last reference, or nothing when the input ended with one.
  out += text.mid(copied);
  return out;
}

}
