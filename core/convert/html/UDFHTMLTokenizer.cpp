// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLTokenizer.h"

#include "core/convert/html/UDFHTMLEntities.h"

namespace {

// Splits HTML text into tokens, one for each call of next, with m_at marking where the unread text
// begins. A "<" is handed to markupAt, which picks a comment or a tag by the character after it;
// what lies between is returned as text. When a start tag opens a raw-text element, tag stores its
// name in m_rawTextOf, and the following call returns the content through rawText before looking
// for markup again. The tokenizer holds only a view, so the HTML must outlive it.
bool isAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Only these five characters separate names and attributes. Others that Unicode counts as blanks,
// such as the no-break space, stay part of the name or value they stand in.
bool isSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f';
}

// Elements whose content is text up to their end tag, never markup.
bool holdsRawText(QStringView name) {
  return name == u"script" || name == u"style" || name == u"textarea" || name == u"title" || name == u"xmp" ||
         name == u"iframe" || name == u"noembed" || name == u"noframes" || name == u"plaintext";
}

}

// The comparison is exact, so the name must be given in lower case. The pointer leads into the
// token's own list and is good only while the token lives and the list is unchanged.
const QString *UDFHTMLToken::attribute(QStringView name) const {
  for (const auto &[key, value] : attributes) {
    if (key == name) {
      return &value;
    }
  }
  return nullptr;
}

std::optional<UDFHTMLToken> UDFHTMLTokenizer::next() {
  if (!m_rawTextOf.isEmpty()) {
    return rawText();
  }
  while (m_at < m_html.size()) {
    const qsizetype open = m_html.indexOf(u'<', m_at);
    // This also covers the case of no further "<", where open is -1 and the rest of the input is
    // one text token.
    if (open != m_at) {
      return text(open < 0 ? m_html.size() : open);
    }
    if (std::optional<UDFHTMLToken> markup = markupAt(open)) {
      return markup;
    }
    // An empty result from markupAt has two meanings. A tag that was cut off has moved m_at to the
    // end, so reading stops here; a "<" that starts no markup has left m_at alone. Thus "a < b"
    // gives the text "a " and then the text "< b".
    if (m_at >= m_html.size()) {
      return std::nullopt;
    }
    // A "<" that starts no tag is text, with what follows up to the next "<".
    const qsizetype following = m_html.indexOf(u'<', open + 1);
    return text(following < 0 ? m_html.size() : following);
  }
  return std::nullopt;
}

std::optional<UDFHTMLToken> UDFHTMLTokenizer::rawText() {
  // The mode is cleared at once, so the end tag that follows is read as ordinary markup. An
  // element without content gives an empty text token.
  const QString name = std::exchange(m_rawTextOf, QString());
  qsizetype end = m_html.size();
  if (name != u"plaintext") {
    const QString closing = QLatin1String("</") + name;
    // The name must be complete: inside a style element "</styles>" is passed over, while "</STYLE
    // >" ends the content. If nothing matches, the content runs to the end of the input.
    for (qsizetype from = m_at; (end = m_html.indexOf(closing, from, Qt::CaseInsensitive)) >= 0; from = end + 1) {
      const qsizetype after = end + closing.size();
      if (after >= m_html.size() || isSpace(m_html[after]) || m_html[after] == u'>' || m_html[after] == u'/') {
        break;
      }
    }
    if (end < 0) {
      end = m_html.size();
    }
  }
  UDFHTMLToken token;
  token.text = m_html.mid(m_at, end - m_at).toString();
  m_at = end;
  return token;
}

// Returns nothing without moving m_at when the "<" starts no markup, which next relies on to treat
// it as text.
std::optional<UDFHTMLToken> UDFHTMLTokenizer::markupAt(qsizetype start) {
  if (start + 1 >= m_html.size()) {
    return std::nullopt;
  }
  const QChar second = m_html[start + 1];
  if (second == u'!' || second == u'?') {
    return comment(start);
  }
  if (second == u'/') {
    if (start + 2 < m_html.size() && isAsciiLetter(m_html[start + 2])) {
      return tag(start, true);
    }
    // "</>" is nothing; "</" before anything else opens a comment to the next ">".
    return comment(start);
  }
  if (isAsciiLetter(second)) {
    return tag(start, false);
  }
  return std::nullopt;
}

UDFHTMLToken UDFHTMLTokenizer::comment(qsizetype start) {
  UDFHTMLToken token;
  token.kind = UDFHTMLToken::Kind::comment;
  if (m_html.mid(start).startsWith(u"<!--")) {
    const qsizetype contentStart = start + 4;
    // "<!-->" and "<!--->" close at once.
    for (const QStringView shortEnd : {QStringView(u">"), QStringView(u"->")}) {
      if (m_html.mid(contentStart).startsWith(shortEnd)) {
        m_at = contentStart + shortEnd.size();
        return token;
      }
    }
    qsizetype close = m_html.indexOf(u"-->", contentStart);
    // "--!>" closes a comment too, when it comes first; it is sought no further than "-->".
    const qsizetype bangClose = m_html.mid(contentStart, (close < 0 ? m_html.size() : close) - contentStart).indexOf(u"--!>");
    qsizetype closeLength = 3;
    // The search range ended at "-->", so a match here lies before it. In "<!--a--!>b-->" the
    // comment is "a", and reading goes on at "b".
    if (bangClose >= 0) {
      close = contentStart + bangClose;
      closeLength = 4;
    }
    const qsizetype end = close < 0 ? m_html.size() : close;
    token.text = m_html.mid(contentStart, end - contentStart).toString();
    m_at = close < 0 ? m_html.size() : close + closeLength;
    return token;
  }
  // Declarations, processing instructions and odd end tags skip two characters and run to the next
  // ">": "<!doctype html>" becomes a comment with the text "doctype html". Without a ">" they take
  // the rest of the input.
  const qsizetype close = m_html.indexOf(u'>', start + 2);
  const qsizetype end = close < 0 ? m_html.size() : close;
  token.text = m_html.mid(start + 2, end - start - 2).toString();
  m_at = close < 0 ? m_html.size() : close + 1;
  return token;
}

// Scans the name and then one attribute in each round until ">". m_at is set only at that ">" or,
// for a tag that never ends, to the end of the input.
std::optional<UDFHTMLToken> UDFHTMLTokenizer::tag(qsizetype start, bool closing) {
  const qsizetype n = m_html.size();
  qsizetype i = start + (closing ? 2 : 1);
  const qsizetype nameStart = i;
  while (i < n && !isSpace(m_html[i]) && m_html[i] != u'/' && m_html[i] != u'>') {
    ++i;
  }
  UDFHTMLToken token;
  token.kind = closing ? UDFHTMLToken::Kind::endTag : UDFHTMLToken::Kind::startTag;
  token.name = m_html.mid(nameStart, i - nameStart).toString().toLower();
  while (i < n) {
    const QChar c = m_html[i];
    if (c == u'>') {
      m_at = i + 1;
      // Only a start tag may switch to raw text; after an end tag such as "</title>" normal markup
      // goes on.
      if (!closing && !token.selfClosing && holdsRawText(token.name)) {
        m_rawTextOf = token.name;
      }
      return token;
    }
    if (isSpace(c)) {
      ++i;
      continue;
    }
    if (c == u'/') {
      // A slash marks the tag as self-closing only directly before ">". Elsewhere it merely
      // separates attributes.
      token.selfClosing = i + 1 < n && m_html[i + 1] == u'>';
      ++i;
      continue;
    }
    token.selfClosing = false;
    const qsizetype attributeStart = i;
    // An attribute's name may start with "=", which then belongs to it.
    ++i;
    while (i < n && !isSpace(m_html[i]) && m_html[i] != u'/' && m_html[i] != u'>' && m_html[i] != u'=') {
      ++i;
    }
    const QString name = m_html.mid(attributeStart, i - attributeStart).toString().toLower();
    // Blanks may stand on both sides of "=". If no "=" follows, the attribute is kept with an
    // empty value, as in "<input disabled>".
    while (i < n && isSpace(m_html[i])) {
      ++i;
    }
    QString value;
    if (i < n && m_html[i] == u'=') {
      ++i;
      while (i < n && isSpace(m_html[i])) {
        ++i;
      }
      qsizetype valueStart = i;
      qsizetype valueEnd = i;
      if (i < n && (m_html[i] == u'"' || m_html[i] == u'\'')) {
        const qsizetype close = m_html.indexOf(m_html[i], i + 1);
        // A quote that never closes leaves the tag unfinished, so the rest of the input is dropped
        // with it.
        if (close < 0) {
          break;
        }
        valueStart = i + 1;
        valueEnd = close;
        i = close + 1;
      } else {
        // An unquoted value ends only at a blank or ">", so the slashes in "href=a/b" belong to
        // it.
        while (i < n && !isSpace(m_html[i]) && m_html[i] != u'>') {
          ++i;
        }
        valueEnd = i;
      }
      value = UDFHTMLEntities::decoded(m_html.mid(valueStart, valueEnd - valueStart), true);
    }
    // End tags have their attributes scanned too, so that a ">" inside quotes does not end them
    // early, but the attributes are not kept.
    if (!closing && token.attribute(name) == nullptr) {
      token.attributes.emplace_back(name, std::move(value));
    }
  }
  // Cut off by the end of the text: no tag, and nothing after it.
  m_at = n;
  return std::nullopt;
}

// Callers pass an end beyond m_at, so each text token moves the reading forward.
UDFHTMLToken UDFHTMLTokenizer::text(qsizetype end) {
  UDFHTMLToken token;
  token.text = UDFHTMLEntities::decoded(m_html.mid(m_at, end - m_at), false);
  m_at = end;
  return token;
}
