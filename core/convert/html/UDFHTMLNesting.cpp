// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLNesting.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace UDFHTMLNesting {

namespace {

// Elements that have no content, or whose end tag HTML lets a page leave out: counting them
// would take a list of a thousand <li> for a thousand levels.
bool countsTowardsDepth(const QString &name) {
  static const QSet<QString> uncounted{
      QStringLiteral("area"),   QStringLiteral("base"),     QStringLiteral("br"),    QStringLiteral("col"),
      QStringLiteral("embed"),  QStringLiteral("hr"),       QStringLiteral("img"),   QStringLiteral("input"),
      QStringLiteral("link"),   QStringLiteral("meta"),     QStringLiteral("param"), QStringLiteral("source"),
      QStringLiteral("track"),  QStringLiteral("wbr"),      QStringLiteral("p"),     QStringLiteral("li"),
      QStringLiteral("dt"),     QStringLiteral("dd"),       QStringLiteral("tr"),    QStringLiteral("td"),
      QStringLiteral("th"),     QStringLiteral("thead"),    QStringLiteral("tbody"), QStringLiteral("tfoot"),
      QStringLiteral("option"), QStringLiteral("colgroup"), QStringLiteral("html"),  QStringLiteral("head"),
      QStringLiteral("body")};
  return !uncounted.contains(name);
}

// Elements whose content is text up to their end tag, never markup.
bool holdsRawText(const QString &name) {
  return name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("textarea") ||
         name == QLatin1String("title");
}

bool isNameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

struct Tag {
  qsizetype end = 0; // one past the closing '>', or the end of the text
  QString name;      // lower case; empty for comments, declarations and processing instructions
  bool closing = false;
  bool selfClosing = false;
};

// The markup item that starts with the '<' at `start`, or nothing when that '<' is text.
std::optional<Tag> tagAt(const QString &html, qsizetype start) {
  const qsizetype n = html.size();
  if (QStringView(html).mid(start).startsWith(QLatin1String("<!--"))) {
    const qsizetype close = html.indexOf(QLatin1String("-->"), start + 4);
    return Tag{close < 0 ? n : close + 3, {}, false, false};
  }
  if (start + 1 < n && (html[start + 1] == u'!' || html[start + 1] == u'?')) {
    const qsizetype close = html.indexOf(QLatin1Char('>'), start);
    return Tag{close < 0 ? n : close + 1, {}, false, false};
  }
  Tag tag;
  qsizetype i = start + 1;
  if (i < n && html[i] == u'/') {
    tag.closing = true;
    ++i;
  }
  if (i >= n || !isNameStart(html[i])) {
    return std::nullopt;
  }
  const qsizetype nameStart = i;
  while (i < n && (html[i].isLetterOrNumber() || html[i] == u'-' || html[i] == u':')) {
    ++i;
  }
  tag.name = html.mid(nameStart, i - nameStart).toLower();
  QChar quote;
  for (; i < n; ++i) {
    const QChar c = html[i];
    if (!quote.isNull()) {
      quote = c == quote ? QChar() : quote;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'>') {
      tag.selfClosing = html[i - 1] == u'/';
      tag.end = i + 1;
      return tag;
    }
  }
  tag.end = n;
  return tag;
}

// Where the raw text of a `name` element that starts at `from` ends: at its end tag.
qsizetype rawTextEnd(const QString &html, qsizetype from, const QString &name) {
  const qsizetype close = html.indexOf(QLatin1String("</") + name, from, Qt::CaseInsensitive);
  return close < 0 ? html.size() : close;
}

}

QString limited(const QString &html, int maxDepth) {
  QString out;
  bool dropped = false;
  int depth = 0;
  qsizetype copied = 0; // html[copied, i) is still to be copied
  qsizetype i = 0;
  while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
    const std::optional<Tag> tag = tagAt(html, i);
    if (!tag) {
      ++i;
      continue;
    }
    bool keep = true;
    if (!tag->name.isEmpty() && countsTowardsDepth(tag->name) && !tag->selfClosing) {
      if (tag->closing) {
        keep = depth <= maxDepth;
        depth = std::max(0, depth - 1);
      } else {
        keep = depth < maxDepth;
        ++depth;
      }
    } else if (depth > maxDepth) {
      keep = tag->name == QLatin1String("br");
    }
    if (!keep) {
      out += QStringView(html).mid(copied, i - copied);
      copied = tag->end;
      dropped = true;
    }
    i = tag->end;
    if (!tag->closing && holdsRawText(tag->name)) {
      i = rawTextEnd(html, i, tag->name);
    }
  }
  if (!dropped) {
    return html;
  }
  out += QStringView(html).mid(copied);
  return out;
}

}
