// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxNumbering.h"

#include "core/convert/docx/UDFDocxXML.h"

#include <QXmlStreamReader>

namespace UDFDocxNumbering {

// Reads the numbering part in one pass, then joins its two halves. The loop gathers levels by
// abstract list and, separately, the abstract list each w:num names, with abstractId, numberId and
// level remembering where the current element belongs. Joining after the loop makes the order of
// the two halves in the part irrelevant.
Formats parse(QByteArrayView numberingXML) {
  QHash<QString, QHash<qint64, Level>> abstracts;
  QHash<QString, QString> numbers;
  QXmlStreamReader reader(QByteArray::fromRawData(numberingXML.data(), numberingXML.size()));
  reader.setNamespaceProcessing(false);
  QString abstractId;
  QString numberId;
  qint64 level = -1;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::DTD) {
      return {};
    }
    if (token != QXmlStreamReader::StartElement) {
      continue;
    }
    const QStringView name = UDFDocxXML::localName(reader.qualifiedName());
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString value = attributes.value(QLatin1String("w:val")).toString();
    if (name == u"abstractNum") {
      abstractId = attributes.value(QLatin1String("w:abstractNumId")).toString();
      numberId.clear();
      level = -1;
    } else if (name == u"lvl" && !abstractId.isEmpty()) {
      bool ok = false;
      level = attributes.value(QLatin1String("w:ilvl")).toLongLong(&ok);
      // A failed conversion yields 0, which would pass for the top level; with -1 the format and
      // label that follow are skipped.
      level = ok ? level : -1;
    } else if (name == u"numFmt" && level >= 0) {
      abstracts[abstractId][level].format = value;
    } else if (name == u"lvlText" && level >= 0) {
      abstracts[abstractId][level].text = value;
    } else if (name == u"num") {
      numberId = attributes.value(QLatin1String("w:numId")).toString();
      // Keeps a w:lvl inside this w:num from being taken for a level of the abstract list read
      // last.
      abstractId.clear();
    } else if (name == u"abstractNumId" && !numberId.isEmpty()) {
      numbers.insert(numberId, value);
    }
  }
  Formats formats;
  for (auto number = numbers.cbegin(); number != numbers.cend(); ++number) {
    // Numbers that share an abstract list each get its levels: number 5 naming a list with levels
    // 0 and 1 gives {5, 0} and {5, 1}. An unknown abstract list gives no entries.
    const QHash<qint64, Level> levels = abstracts.value(number.value());
    for (auto at = levels.cbegin(); at != levels.cend(); ++at) {
      formats.insert({number.key(), at.key()}, at.value());
    }
  }
  return formats;
}

}
