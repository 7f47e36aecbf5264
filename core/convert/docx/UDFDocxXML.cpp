// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxXML.h"

namespace UDFDocxXML {
namespace {

// Escapes text for XML parts and cuts a run's text into text and break elements; a small helper
// strips the prefix from a name. Both ways of writing text end in appendEscaped, which replaces
// what this check refuses. The check sees one UTF-16 unit at a time and lets surrogates through,
// so pairing them is left to appendEscaped.
bool isXMLCharacter(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF); }

void appendEscaped(QString &out, QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // A matched pair is one character beyond U+FFFF and is copied whole; a half without its
    // partner falls to the default case and is replaced.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      out.append(text[i]).append(text[i + 1]);
      ++i;
      continue;
    }
    switch (c) {
    case u'&':
      out.append(QLatin1String("&amp;"));
      break;
    case u'<':
      out.append(QLatin1String("&lt;"));
      break;
    case u'>':
      out.append(QLatin1String("&gt;"));
      break;
    case u'"':
      out.append(QLatin1String("&quot;"));
      break;
    default:
      out.append(QChar::isSurrogate(c) || !isXMLCharacter(c) ? QChar(u'\uFFFD') : QChar(c));
    }
  }
}

void appendTextElement(QString &out, QStringView piece) {
  out.append(QLatin1String(R"(<w:t xml:space="preserve">)"));
  appendEscaped(out, piece);
  out.append(QLatin1String("</w:t>"));
}

}

QString escaped(QStringView text) {
  QString out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

QString runText(QStringView text) {
  if (text.isEmpty()) {
    return QStringLiteral(R"(<w:t xml:space="preserve"></w:t>)");
  }
  QString out;
  qsizetype start = 0;
  // Runs one step past the last character, so that the final piece is written by the same code as
  // the others.
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && text[i] != u'\n' && text[i] != u'\r') {
      continue;
    }
    if (i > start) {
      appendTextElement(out, text.sliced(start, i - start));
    }
    if (end) {
      break;
    }
    out.append(QLatin1String("<w:br/>"));
    // For "a", CR, LF, "b" the break is written at the CR and the LF is skipped, which gives one
    // break instead of two.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;
    }
    start = i + 1;
  }
  return out;
}

QStringView localName(QStringView qualifiedName) {
  const qsizetype colon = qualifiedName.indexOf(u':');
  return colon < 0 ? qualifiedName : qualifiedName.sliced(colon + 1);
}

}
