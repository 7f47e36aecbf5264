// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/ContentXMLParts.h"

namespace ContentXMLParts {
namespace {

QString between(const QString &text, QStringView from, QStringView to) {
  const qsizetype start = text.indexOf(from);
  const qsizetype end = start < 0 ? -1 : text.indexOf(to, start + from.size());
  return end < 0 ? QString() : text.mid(start + from.size(), end - start - from.size());
}

}

QString pool(const QByteArray &contentXML) {
  return between(QString::fromUtf8(contentXML), u"<content><![CDATA[", u"]]></content>");
}

QString elements(const QByteArray &contentXML) { return between(QString::fromUtf8(contentXML), u"<elements", u"</elements>"); }

QStringList paragraphs(const QByteArray &contentXML) {
  const QString text = QString::fromUtf8(contentXML);
  const QString close = QStringLiteral("</paragraph>");
  QStringList found;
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
