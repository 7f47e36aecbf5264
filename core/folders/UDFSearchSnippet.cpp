// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/folders/UDFSearchSnippet.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

namespace {

// Characters of context on each side of a match.
constexpr int kContextCharacters = 52;

const QChar kEllipsis(0x2026);

bool isHorizontalSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString cleaned(QString window) {
  window.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  window.replace(QLatin1Char('\n'), QLatin1Char(' '));
  window.replace(QLatin1Char('\t'), QLatin1Char(' '));
  qsizetype first = 0;
  qsizetype end = window.size();
  while (first < end && isHorizontalSpace(window.at(first))) {
    ++first;
  }
  while (end > first && isHorizontalSpace(window.at(end - 1))) {
    --end;
  }
  return window.mid(first, end - first);
}

} // namespace

UDFSearchSnippet::UDFSearchSnippet() {
  UErrorCode status = U_ZERO_ERROR;
  m_characters.reset(icu::BreakIterator::createCharacterInstance(icu::Locale("tr"), status));
  if (U_FAILURE(status)) {
    m_characters.reset();
  }
}

UDFSearchSnippet::~UDFSearchSnippet() = default;

void UDFSearchSnippet::setText(const QString &text) {
  m_text = &text;
  if (!m_characters) {
    return;
  }
  // The iterator keeps a shallow clone of the UText, which reads the caller's characters in
  // place; a UnicodeString would have to outlive the call.
  UErrorCode status = U_ZERO_ERROR;
  UText *view = utext_openUChars(nullptr, reinterpret_cast<const UChar *>(text.utf16()), text.size(), &status);
  m_characters->setText(view, status);
  utext_close(view);
  if (U_FAILURE(status)) {
    m_characters.reset();
  }
}

QString UDFSearchSnippet::around(qsizetype start, qsizetype length) const {
  const QString &text = *m_text;
  const qsizetype size = text.size();
  qsizetype windowStart = start;
  qsizetype windowEnd = start + length;
  if (m_characters) {
    // The boundary at or before the match start, then 52 more back; the boundary at or
    // after the match end, then 52 more on: the match itself always stays whole.
    int32_t position = m_characters->preceding(static_cast<int32_t>(start) + 1);
    for (int step = 0; step < kContextCharacters && position > 0; ++step) {
      position = m_characters->previous();
    }
    windowStart = std::max<qsizetype>(position, 0);
    position = windowEnd > 0 ? m_characters->following(static_cast<int32_t>(windowEnd) - 1) : 0;
    for (int step = 0; step < kContextCharacters && position != icu::BreakIterator::DONE && position < size; ++step) {
      position = m_characters->next();
    }
    windowEnd = position == icu::BreakIterator::DONE ? size : std::min<qsizetype>(position, size);
  } else {
    windowStart = std::max<qsizetype>(0, start - kContextCharacters);
    windowEnd = std::min(size, windowEnd + kContextCharacters);
  }
  QString snippet = cleaned(text.mid(windowStart, windowEnd - windowStart));
  if (windowStart > 0) {
    snippet.prepend(kEllipsis);
  }
  if (windowEnd < size) {
    snippet.append(kEllipsis);
  }
  return snippet;
}
