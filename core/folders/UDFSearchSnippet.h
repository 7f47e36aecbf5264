// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <memory>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

// The context excerpt shown for one match: up to 52 user-perceived characters (grapheme
// clusters) on each side, line breaks and tabs turned into spaces, horizontal space trimmed,
// and "…" where the excerpt does not reach the start or the end of the text. One builder
// serves a whole search; it holds the text it was last given.
class UDFSearchSnippet {
public:
  UDFSearchSnippet();
  ~UDFSearchSnippet();
  UDFSearchSnippet(const UDFSearchSnippet &) = delete;
  UDFSearchSnippet &operator=(const UDFSearchSnippet &) = delete;

  // Makes `text` the text of the following calls; it must stay alive and unchanged meanwhile.
  void setText(const QString &text);

  // The excerpt around the match [start, start + length) of the current text.
  QString around(qsizetype start, qsizetype length) const;

private:
  std::unique_ptr<icu::BreakIterator> m_characters;
  const QString *m_text = nullptr;
};
