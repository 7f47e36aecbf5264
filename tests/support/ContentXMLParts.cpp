// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/ContentXMLParts.h"

namespace ContentXMLParts {
namespace {

// Sets test content into a complete template and cuts parts back out by plain text search, without
// an XML parser. The search gives the first match, and an empty string both when a marker is
// missing and when nothing lies between the two.
QString between(const QString &text, QStringView from, QStringView to) {
  const qsizetype start = text.indexOf(from);
  const qsizetype end = start < 0 ? -1 : text.indexOf(to, start + from.size());
  return end < 0 ? QString() : text.mid(start + from.size(), end - start - from.size());
}

}

// Both arguments go in unescaped: the pool must not contain "]]>", which would end its CDATA
// section, and the paragraphs must be well-formed XML already.
QByteArray inWritersFrame(const QByteArray &pool, const QByteArray &paragraphs) {
  return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n<content><![CDATA[") +
         pool +
         QByteArrayLiteral(
             "]]></content>\n"
             "<properties>\n<pageFormat mediaSizeName=\"1\" leftMargin=\"70.87\" rightMargin=\"42.52\" topMargin=\"42.52\" "
             "bottomMargin=\"42.52\" paperOrientation=\"1\" headerFOffset=\"20.00\" footerFOffset=\"20.00\" />\n</properties>\n"
             "<elements resolver=\"hvl-default\">\n") +
         paragraphs +
         QByteArrayLiteral("</elements>\n<styles>\n"
                           "<style name=\"default\" description=\"Geçerli\" family=\"Dialog\" size=\"12\" bold=\"false\" "
                           "italic=\"false\" foreground=\"-13421773\" />\n"
                           "<style name=\"hvl-default\" description=\"Gövde\" family=\"Times New Roman\" size=\"12\" />\n"
                           "</styles>\n</template>\n");
}

QString pool(const QByteArray &contentXML) {
  return between(QString::fromUtf8(contentXML), u"<content><![CDATA[", u"]]></content>");
}

// The opening marker has no closing bracket, so the result starts with the tag's attributes.
QString elements(const QByteArray &contentXML) { return between(QString::fromUtf8(contentXML), u"<elements", u"</elements>"); }

QStringList paragraphs(const QByteArray &contentXML) {
  const QString text = QString::fromUtf8(contentXML);
  const QString close = QStringLiteral("</paragraph>");
  QStringList found;
  // Each piece keeps its own tags. The search resumes one character after the last start, and an
  // unclosed paragraph ends it with the pieces found so far.
  for (qsizetype start = text.indexOf(u"<paragraph"); start >= 0; start = text.indexOf(u"<paragraph", start + 1)) {
    const qsizetype end = text.indexOf(close, start);
    if (end < 0) {
      break;
    }
    found.append(text.mid(start, end + close.size() - start));
  }
  return found;
}

}
