// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLListKind.h"

namespace {

// The bullet type has no meaning here but is always the same value, because the defaulted
// comparison looks at all three fields and two lists of one number style must be equal.
UDFHTMLListKind numberedKind(UDFNumberType type) { return UDFHTMLListKind{true, type, UDFBulletType::ellipse}; }

// As above, with the number type held at its default for the sake of comparison.
UDFHTMLListKind bulletedKind(UDFBulletType type) { return UDFHTMLListKind{false, UDFNumberType::numberDot, type}; }

// Tests only that each letter is a Roman digit in either case, not that they form a number: "iiii"
// passes, and so does an empty text.
bool isRoman(QStringView letters) {
  return std::ranges::all_of(letters, [](QChar c) { return QStringView(u"ivxlcdm").contains(c.toLower()); });
}

// The number style of letters or digits followed by ".", ")" or "-".
UDFNumberType numberTypeOf(QStringView body, QChar end) {
  // `body` must not be empty, since its first character decides between digits and letters and
  // between upper and lower case. Only digits have a style for "-"; letters followed by it get the
  // dot style.
  const bool parenthesis = end == u')';
  if (body.front().isDigit()) {
    return end == u'-' ? UDFNumberType::numberTre : (parenthesis ? UDFNumberType::numberParenthesis : UDFNumberType::numberDot);
  }
  const bool upper = body.front().isUpper();
  // "i" and "ii" are Roman numbers, "c" and "d" the third and fourth letters.
  if (isRoman(body) && (body.size() > 1 || body.front().toLower() == u'i')) {
    if (upper) {
      return parenthesis ? UDFNumberType::romanBigParenthesis : UDFNumberType::romanBigDot;
    }
    return parenthesis ? UDFNumberType::romanSmallParenthesis : UDFNumberType::romanSmallDot;
  }
  if (upper) {
    return parenthesis ? UDFNumberType::charBigParenthesis : UDFNumberType::charBigDot;
  }
  return parenthesis ? UDFNumberType::charSmallParenthesis : UDFNumberType::charSmallDot;
}

}

// The CSS value is looked at first and outweighs the element, so a ul with "decimal" is numbered
// and an ol with "disc" is bulleted. An empty value or one not named here falls through to the
// element and its type attribute.
UDFHTMLListKind UDFHTMLListKind::ofList(bool ordered, const QString &listStyleType, const QString &typeAttribute) {
  if (listStyleType == u"square") {
    return bulletedKind(UDFBulletType::rectangle);
  }
  if (listStyleType == u"disc" || listStyleType == u"circle") {
    return bulletedKind(UDFBulletType::ellipse);
  }
  if (listStyleType == u"decimal") {
    return numberedKind(UDFNumberType::numberDot);
  }
  if (listStyleType == u"lower-alpha" || listStyleType == u"lower-latin") {
    return numberedKind(UDFNumberType::charSmallDot);
  }
  if (listStyleType == u"upper-alpha" || listStyleType == u"upper-latin") {
    return numberedKind(UDFNumberType::charBigDot);
  }
  if (listStyleType == u"lower-roman") {
    return numberedKind(UDFNumberType::romanSmallDot);
  }
  if (listStyleType == u"upper-roman") {
    return numberedKind(UDFNumberType::romanBigDot);
  }
  if (!ordered) {
    return bulletedKind(typeAttribute.compare(u"square", Qt::CaseInsensitive) == 0 ? UDFBulletType::rectangle
                                                                                   : UDFBulletType::ellipse);
  }
  // Compared by case, since "a" and "A", like "i" and "I", are different styles. "1", an empty
  // attribute and unknown values end in the plain numbered style.
  const QString type = typeAttribute.trimmed();
  if (type == u"a") {
    return numberedKind(UDFNumberType::charSmallDot);
  }
  if (type == u"A") {
    return numberedKind(UDFNumberType::charBigDot);
  }
  if (type == u"i") {
    return numberedKind(UDFNumberType::romanSmallDot);
  }
  if (type == u"I") {
    return numberedKind(UDFNumberType::romanBigDot);
  }
  return numberedKind(UDFNumberType::numberDot);
}

// Spaces are dropped first, wherever they stand. Then numbers and letters are tried before the
// bullet signs, and whatever matches nothing, an empty label included, becomes the round bullet.
UDFHTMLListKind UDFHTMLListKind::ofWordLabel(QStringView label) {
  QString text;
  for (const QChar c : label) {
    if (!c.isSpace()) {
      text += c;
    }
  }
  // "(1)" counts as "1)".
  if (text.startsWith(u'(')) {
    text.remove(0, 1);
  }
  // At least one character must remain before the end sign, because numberTypeOf() reads the first
  // one. "iv." leaves "iv" and gives small Roman numbers with a dot.
  if (text.size() >= 2 && (text.back() == u'.' || text.back() == u')' || text.back() == u'-')) {
    const QStringView body = QStringView(text).chopped(1);
    const bool digits = std::ranges::all_of(body, [](QChar c) { return c.isDigit(); });
    const bool letters = std::ranges::all_of(body, [](QChar c) { return c.isLetter() && c.unicode() < 128; });
    // Letters count as a number up to three of them, or more if all are Roman digits: "xviii)" is
    // numbered, but "Note." is a word and falls through to a bullet.
    if (digits || (letters && (body.size() <= 3 || isRoman(body)))) {
      return numberedKind(numberTypeOf(body, text.back()));
    }
  }
  // Digits alone, as in "3", are numbered too. Letters alone are not, which lets "v" reach the
  // diamond test below, while "v." has already been taken as a letter.
  if (!text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c.isDigit(); })) {
    return numberedKind(UDFNumberType::numberDot);
  }
  // Word's bullets in its symbol fonts: "§" a square, "Ø" an arrow, "v" a four-pointed star.
  if (text == u"\u00A7" || text == u"\u25AA" || text == u"\u25A0") {
    return bulletedKind(UDFBulletType::rectangle);
  }
  if (text == u"\u00D8" || text == u"\u27A2" || text == u"\u27A4") {
    return bulletedKind(UDFBulletType::arrow);
  }
  if (text == u"v" || text == u"\u2756" || text == u"\u25C6") {
    return bulletedKind(UDFBulletType::diamond);
  }
  return bulletedKind(UDFBulletType::ellipse);
}
