// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFMarkdownText.h"

#include <algorithm>

namespace UDFMarkdownText {

namespace {

// Prepares outside text for Markdown in two independent ways: inlineText rewrites the text itself
// unit by unit, while fenceFor leaves the body alone and only sizes the fence around it.
bool breaksMarkdownLine(char32_t c) {
  switch (QChar::category(c)) {
  case QChar::Other_Control:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
    return true;
  default:
    return false;
  }
}

} // namespace

QString inlineText(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'|') {
      out += QStringLiteral("\\|");
    } else if (!c.isSurrogate() && breaksMarkdownLine(c.unicode())) {
      out += QChar(QChar::ReplacementCharacter);
    } else {
      out += c;
    }
  }
  return out;
}

QString fenceFor(QStringView body) {
  qsizetype longest = 0;
  qsizetype run = 0;
  for (const QChar c : body) {
    // Any other character resets the run, so a body with separate runs of 2 and 4 backticks gives
    // a longest of 4 and a fence of 5.
    run = c == u'`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return QString(std::max<qsizetype>(3, longest + 1), u'`');
}

} // namespace UDFMarkdownText
