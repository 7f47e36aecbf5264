// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFCSSDeclarations.h"

namespace UDFCSSDeclarations {
namespace {

// Cuts a style block into property and value pairs. Comments go first, so that a semicolon within
// one cannot split a declaration; then parse looks for semicolons outside quotes and brackets and
// hands each piece to addDeclaration, which drops a piece without a usable name. Repeated
// properties are all kept in order, so which one wins is up to the caller.
void addDeclaration(std::vector<UDFCSSDeclaration> &out, QStringView piece) {
  const qsizetype colon = piece.indexOf(u':');
  if (colon <= 0) {
    return;
  }
  UDFCSSDeclaration declaration;
  declaration.property = piece.left(colon).trimmed().toString().toLower();
  QStringView value = piece.mid(colon + 1).trimmed();
  const qsizetype bang = value.lastIndexOf(u'!');
  // Only the last "!" counts, and only with the word after it; otherwise the exclamation mark
  // stays in the value.
  if (bang >= 0 && value.mid(bang + 1).trimmed().compare(u"important", Qt::CaseInsensitive) == 0) {
    declaration.important = true;
    value = value.left(bang).trimmed();
  }
  if (declaration.property.isEmpty() || declaration.property.contains(u' ')) {
    return;
  }
  declaration.value = value.toString();
  out.push_back(std::move(declaration));
}

}

QString withoutComments(QStringView text) {
  qsizetype open = text.indexOf(u"/*");
  if (open < 0) {
    return text.toString();
  }
  QString out;
  out.reserve(text.size());
  qsizetype copied = 0;
  while (open >= 0) {
    out += text.mid(copied, open - copied);
    const qsizetype close = text.indexOf(u"*/", open + 2);
    if (close < 0) {
      return out;
    }
    // A comment separates what stands on either side of it.
    out += u' ';
    copied = close + 2;
    open = text.indexOf(u"/*", copied);
  }
  out += text.mid(copied);
  return out;
}

std::vector<UDFCSSDeclaration> parse(QStringView block) {
  const QString text = withoutComments(block);
  std::vector<UDFCSSDeclaration> out;
  QChar quote;
  int brackets = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      } else if (c == u'\\') {
        // The character after a backslash is passed over, so that an escaped quote does not close
        // the string.
        ++i;
      }
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'(') {
      ++brackets;
    } else if (c == u')') {
      // A stray closing bracket must not take the count below zero, or the semicolons after it
      // would no longer split.
      brackets = std::max(0, brackets - 1);
    } else if (c == u';' && brackets == 0) {
      addDeclaration(out, QStringView(text).mid(start, i - start));
      start = i + 1;
    }
  }
  // The last declaration needs no semicolon; an empty rest has no colon and is dropped.
  addDeclaration(out, QStringView(text).mid(start));
  return out;
}

}
