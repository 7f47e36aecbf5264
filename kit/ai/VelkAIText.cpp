// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIText.h"

#include <QTextBoundaryFinder>

namespace VelkAIText {

QString firstCharacters(const QString &text, qsizetype count) {
  if (count <= 0) {
    return QString();
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype seen = 0;
  // Each step lands on the end of one cluster. For an e with a combining accent followed by "ab",
  // a count of 2 cuts after three code units.
  while (finder.toNextBoundary() >= 0) {
    if (++seen == count) {
      return text.first(finder.position());
    }
  }
  // The text has fewer clusters than asked for, so nothing is cut.
  return text;
}

qsizetype characterCount(const QString &text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype seen = 0;
  while (finder.toNextBoundary() >= 0) {
    ++seen;
  }
  return seen;
}

} // namespace VelkAIText
