// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFJavaProperties.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

namespace UDFJavaProperties {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\f'; }

qsizetype skipBlanks(QStringView line, qsizetype at) {
  while (at < line.size() && isBlank(line[at])) {
    ++at;
  }
  return at;
}

// A line continues on the next when it ends in an odd number of backslashes: an even number
// are escaped backslashes.
bool continues(QStringView line) {
  qsizetype backslashes = 0;
  for (qsizetype at = line.size() - 1; at >= 0 && line[at] == u'\\'; --at) {
    ++backslashes;
  }
  return backslashes % 2 == 1;
}

// The logical lines: comment and blank lines left out, continued lines joined without the
// backslash and the next line's leading blanks.
QStringList logicalLines(const QString &text) {
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList lines;
  QString pending;
  bool continuing = false;
  for (const QStringView raw : QStringView(normalised).split(u'\n')) {
    const QStringView line = raw.sliced(skipBlanks(raw, 0));
    if (!continuing && (line.isEmpty() || line.front() == u'#' || line.front() == u'!')) {
      continue;
    }
    continuing = continues(line);
    pending += continuing ? line.chopped(1) : line;
    if (!continuing) {
      lines.append(std::exchange(pending, QString()));
    }
  }
  if (!pending.isEmpty()) {
    lines.append(pending);
  }
  return lines;
}

// Appends the character that the escape at `at` (just after its backslash) stands for; returns
// where reading goes on.
qsizetype appendEscaped(QStringView line, qsizetype at, QString &out) {
  if (at >= line.size()) {
    return at;
  }
  const QChar c = line[at];
  if (c == u'u') {
    const QStringView digits = line.sliced(at + 1).left(4);
    const bool hexadecimal = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](QChar digit) {
                               return digit.isDigit() || (digit.toLower() >= u'a' && digit.toLower() <= u'f');
                             });
    if (!hexadecimal) {
      out += QStringLiteral("\\u");
      return at + 1;
    }
    out += QChar(char16_t(digits.toUInt(nullptr, 16)));
    return at + 5;
  }
  switch (c.unicode()) {
  case u't':
    out += u'\t';
    break;
  case u'n':
    out += u'\n';
    break;
  case u'r':
    out += u'\r';
    break;
  case u'f':
    out += u'\f';
    break;
  default:
    out += c;
    break;
  }
  return at + 1;
}

// Reads from `at` up to the first unescaped character that `stops`, escapes resolved; returns
// where it stopped.
template <typename Stops> qsizetype readUnescaped(QStringView line, qsizetype at, QString &out, Stops stops) {
  while (at < line.size() && !stops(line[at])) {
    if (line[at] == u'\\') {
      at = appendEscaped(line, at + 1, out);
    } else {
      out += line[at++];
    }
  }
  return at;
}

// The key ends at the first unescaped "=", ":" or blank; blanks and one "=" or ":" then
// separate it from the value.
std::pair<QString, QString> pairOf(QStringView line) {
  QString key;
  qsizetype at = readUnescaped(line, 0, key, [](QChar c) { return c == u'=' || c == u':' || isBlank(c); });
  at = skipBlanks(line, at);
  if (at < line.size() && (line[at] == u'=' || line[at] == u':')) {
    at = skipBlanks(line, at + 1);
  }
  QString value;
  readUnescaped(line, at, value, [](QChar) { return false; });
  return {key, value};
}

}

bool looksLikeProperties(QByteArrayView data) {
  for (const char byte : data) {
    if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f') {
      return byte != '<';
    }
  }
  return true;
}

bool isXMLForm(QByteArrayView data) {
  QXmlStreamReader reader(data.toByteArray());
  return reader.readNextStartElement() && reader.name() == u"properties";
}

QMap<QString, QString> readXML(QByteArrayView data) {
  QMap<QString, QString> pairs;
  QXmlStreamReader reader(data.toByteArray());
  if (!reader.readNextStartElement() || reader.name() != u"properties") {
    return pairs;
  }
  while (reader.readNextStartElement()) {
    const QXmlStreamAttributes attributes = reader.attributes();
    if (reader.name() != u"entry" || !attributes.hasAttribute(QStringLiteral("key"))) {
      reader.skipCurrentElement();
      continue;
    }
    const QString key = attributes.value(QStringLiteral("key")).toString();
    const QString value = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (reader.hasError()) {
      break;
    }
    pairs.insert(key, value);
  }
  return pairs;
}

QMap<QString, QString> read(QByteArrayView data) {
  QMap<QString, QString> pairs;
  for (const QString &line : logicalLines(QString::fromLatin1(data))) {
    auto [key, value] = pairOf(line);
    pairs.insert(std::move(key), std::move(value));
  }
  return pairs;
}

}
