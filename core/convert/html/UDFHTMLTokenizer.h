// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// One piece of HTML markup: a start or end tag, text, or a comment (or a declaration or
// processing instruction, which read as comments).
struct UDFHTMLToken {
  enum class Kind { startTag, endTag, text, comment };

  Kind kind = Kind::text;
  // Tags: the lower-case name.
  QString name;
  // Start tags: lower-case names and values with their references read; the first of two with
  // one name counts.
  std::vector<std::pair<QString, QString>> attributes;
  bool selfClosing = false;
  // Text with its references read; a raw-text element's content (a style sheet, a script)
  // exactly as written; a comment's content.
  QString text;

  // The value of the attribute `name` (lower case), or null.
  const QString *attribute(QStringView name) const;
};

// Reads the markup of other programs as browsers do, never failing: tags need not close or
// nest, attribute values need no quotes, a "<" that starts no tag is text, and a tag cut off
// by the end of the text is dropped. The content of script, style, title, textarea and the
// like is text up to the element's end tag. Each character is looked at a bounded number of
// times, whatever the input.
class UDFHTMLTokenizer {
public:
  explicit UDFHTMLTokenizer(QStringView html) : m_html(html) {}

  // The next token, or nothing at the end.
  std::optional<UDFHTMLToken> next();

private:
  std::optional<UDFHTMLToken> rawText();
  std::optional<UDFHTMLToken> markupAt(qsizetype start);
  UDFHTMLToken comment(qsizetype start);
  std::optional<UDFHTMLToken> tag(qsizetype start, bool closing);
  UDFHTMLToken text(qsizetype end);

  QStringView m_html;
  qsizetype m_at = 0;
  // The element whose raw text comes next.
  QString m_rawTextOf;
};
