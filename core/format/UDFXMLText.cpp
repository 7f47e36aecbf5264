// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLText.h"

#include <algorithm>

namespace UDFXMLText {
namespace {

// Looks at one UTF-16 unit only. Surrogates pass here and are left to surrogateAwareLength;
// callers turn either failure into length 0.
bool isForbiddenControl(char16_t c) { return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF; }

// Length of the well-formed unit sequence starting at `i` (1, or 2 for a surrogate pair), or
// 0 when the unit at `i` is a lone surrogate.
qsizetype surrogateAwareLength(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  if (QChar::isHighSurrogate(c)) {
    // A high surrogate at the end of the view counts as lone, so a pair split over two calls
    // becomes two U+FFFD.
    return (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) ? 2 : 0;
  }
  return QChar::isLowSurrogate(c) ? 0 : 1;
}

}

// Copies unchanged text in whole runs: `runStart` marks the first unit not yet written. For "a<b",
// the "<" flushes "a", appends "&lt;" and moves `runStart` to 2; the last flush writes "b".
void appendEscapedAttribute(UDFTextWriter &out, QStringView value) {
  qsizetype runStart = 0;
  const qsizetype n = value.size();
  auto flush = [&](qsizetype end) {
    if (end > runStart) {
      out.append(value.mid(runStart, end - runStart));
    }
  };
  for (qsizetype i = 0; i < n;) {
    const char16_t c = value[i].unicode();
    QStringView replacement;
    switch (c) {
    case u'&':
      replacement = u"&amp;";
      break;
    case u'<':
      replacement = u"&lt;";
      break;
    case u'>':
      replacement = u"&gt;";
      break;
    case u'"':
      replacement = u"&quot;";
      break;
    case u'\t':
      replacement = u"&#9;";
      break;
    case u'\n':
      replacement = u"&#10;";
      break;
    case u'\r':
      replacement = u"&#13;";
      break;
    default:
      break;
    }
    if (!replacement.isNull()) {
      // The pending run must go out before the replacement, or the output would be out of order.
      flush(i);
      out.append(replacement);
      runStart = ++i;
      continue;
    }
    const qsizetype length = isForbiddenControl(c) ? 0 : surrogateAwareLength(value, i);
    if (length == 0) {
      flush(i);
      out.append(QChar(replacementCharacter));
      runStart = ++i;
      continue;
    }
    i += length;
  }
  flush(n);
}

QString escapedAttribute(QStringView value) {
  UDFTextWriter out;
  appendEscapedAttribute(out, value);
  return out.take();
}

// The count is measured on the pool, since a CR LF shrinks: "a\r\nb" has 4 units but returns 3.
// Offsets must advance by this result, not by the size of `text`.
qsizetype appendPoolPiece(UDFTextWriter &pool, QStringView text) {
  const qsizetype before = pool.size();
  qsizetype runStart = 0;
  const qsizetype n = text.size();
  auto flush = [&](qsizetype end) {
    if (end > runStart) {
      pool.append(text.mid(runStart, end - runStart));
    }
  };
  for (qsizetype i = 0; i < n;) {
    const char16_t c = text[i].unicode();
    if (c == u'\r') {
      flush(i);
      pool.append(QChar(u'\n'));
      // Steps over the LF of a CR LF as well, which would otherwise add a second line feed.
      i += (i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
      runStart = i;
      continue;
    }
    const qsizetype length = isForbiddenControl(c) ? 0 : surrogateAwareLength(text, i);
    if (length == 0) {
      flush(i);
      pool.append(QChar(replacementCharacter));
      runStart = ++i;
      continue;
    }
    i += length;
  }
  flush(n);
  return pool.size() - before;
}

// Writes neither the first "<![CDATA[" nor the last "]]>"; the caller has to supply both.
void appendCDATABody(UDFTextWriter &out, QStringView pool) {
  static constexpr QStringView terminator = u"]]>";
  qsizetype from = 0;
  for (qsizetype at = pool.indexOf(terminator); at >= 0; at = pool.indexOf(terminator, from)) {
    out.append(pool.mid(from, at - from));
    // The first "]]" is data, the next "]]>" closes the section, and the ">" opens the new one as
    // data. So "a]]>b" reads back as "a]]" followed by ">b".
    out.append(u"]]]]><![CDATA[>");
    from = at + terminator.size();
  }
  out.append(pool.mid(from));
}

QString withLoneSurrogatesReplaced(QStringView text) {
  // Nearly every text has no surrogate at all: one copy then.
  if (std::none_of(text.begin(), text.end(), [](QChar unit) { return unit.isSurrogate(); })) {
    return text.toString();
  }
  QString out;
  // Enough for the whole result, as a replacement is one unit for one unit.
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = surrogateAwareLength(text, i);
    if (length == 0) {
      out.append(QChar(replacementCharacter));
      ++i;
    } else {
      out.append(text.mid(i, length));
      i += length;
    }
  }
  return out;
}

// Uses the same test as the two append functions, so the answers agree. A carriage return does not
// count, although appendPoolPiece rewrites it.
bool holdsUncarriableCharacter(QStringView text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = isForbiddenControl(text[i].unicode()) ? 0 : surrogateAwareLength(text, i);
    if (length == 0) {
      return true;
    }
    i += length;
  }
  return false;
}

}
