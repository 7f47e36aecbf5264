// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLFragment.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace UDFXMLFragment {

namespace {

// Adds the stretch from `start` to `end` when it holds anything.
void add(std::vector<Stretch> &stretches, qsizetype start, qsizetype end) {
  if (end > start) {
    stretches.push_back({start, end - start});
  }
}

// Adds the attribute values of the start tag from `begin` (its "<"); returns the index just
// after its ">", or -1 when it does not end. A quote outside a value opens one: names hold none.
qsizetype startTag(QStringView xml, qsizetype begin, std::vector<Stretch> &stretches) {
  for (qsizetype at = begin + 1; at < xml.size(); ++at) {
    const QChar c = xml[at];
    if (c == u'>') {
      return at + 1;
    }
    if (c == u'"' || c == u'\'') {
      const qsizetype close = xml.indexOf(c, at + 1);
      if (close < 0) {
        return -1;
      }
      add(stretches, at + 1, close);
      at = close;
    }
  }
  return -1;
}

// Adds the inside of markup that runs from `begin` past `opening` to `closing`; returns the
// index after it, or -1.
qsizetype enclosed(QStringView xml, qsizetype begin, QStringView opening, QStringView closing, std::vector<Stretch> *stretches) {
  const qsizetype close = xml.indexOf(closing, begin + opening.size());
  if (close < 0) {
    return -1;
  }
  if (stretches) {
    add(*stretches, begin + opening.size(), close);
  }
  return close + closing.size();
}

} // namespace

std::vector<Stretch> textStretches(QStringView xml) {
  std::vector<Stretch> stretches;
  qsizetype at = 0;
  while (at >= 0 && at < xml.size()) {
    const qsizetype tag = xml.indexOf(u'<', at);
    add(stretches, at, tag < 0 ? xml.size() : tag);
    if (tag < 0) {
      break;
    }
    const QStringView rest = xml.sliced(tag);
    if (rest.startsWith(u"<![CDATA[")) {
      at = enclosed(xml, tag, u"<![CDATA[", u"]]>", &stretches);
    } else if (rest.startsWith(u"<!--")) {
      at = enclosed(xml, tag, u"<!--", u"-->", &stretches);
    } else if (rest.startsWith(u"<?")) {
      at = enclosed(xml, tag, u"<?", u"?>", nullptr);
    } else if (rest.startsWith(u"</")) {
      at = enclosed(xml, tag, u"</", u">", nullptr);
    } else {
      at = startTag(xml, tag, stretches);
    }
  }
  return stretches;
}

QString plainText(const QString &xml) {
  QStringList pieces;
  QStringList open;
  QXmlStreamReader reader(xml);
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement:
      open.append(reader.name().toString());
      for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        pieces.append(attribute.name().toString() + QStringLiteral(": ") + attribute.value().toString());
      }
      break;
    case QXmlStreamReader::EndElement:
      open.removeLast();
      break;
    case QXmlStreamReader::Characters:
      if (!reader.isWhitespace()) {
        pieces.append(open.isEmpty() ? reader.text().toString() : open.last() + QStringLiteral(": ") + reader.text().toString());
      }
      break;
    case QXmlStreamReader::Comment:
      pieces.append(reader.text().toString());
      break;
    default:
      break;
    }
  }
  if (reader.hasError()) {
    return {};
  }
  return pieces.join(u'\n');
}

bool isWellFormed(const QString &xml) {
  QXmlStreamReader reader(xml);
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd()) {
    reader.readNext();
  }
  return !reader.hasError();
}

} // namespace UDFXMLFragment
