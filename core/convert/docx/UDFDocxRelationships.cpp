// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxRelationships.h"

#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace UDFDocxRelationships {

// Reads a relationships part into a map from id to target, and turns a target into the package
// entry name it stands for. The two steps are separate: parse stores targets as written, so each
// still has to go through resolveTarget before it can be compared with lower-cased entry names.
QHash<QString, QString> parse(QByteArrayView part) {
  QHash<QString, QString> map;
  QXmlStreamReader reader(QByteArray::fromRawData(part.data(), part.size()));
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::DTD) {
      break;
    }
    // Matching the end of the lower-cased name accepts a prefixed element and still passes over
    // the root, whose name ends in "relationships".
    if (token != QXmlStreamReader::StartElement ||
        !reader.qualifiedName().toString().toLower().endsWith(QLatin1String("relationship"))) {
      continue;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    if (!attributes.hasAttribute(QLatin1String("Id")) || !attributes.hasAttribute(QLatin1String("Target")) ||
        attributes.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) {
      continue;
    }
    map.insert(attributes.value(QLatin1String("Id")).toString(), attributes.value(QLatin1String("Target")).toString());
  }
  return map;
}

std::optional<QString> resolveTarget(const QString &target) {
  const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
  QStringList path;
  if (!decoded.startsWith(QLatin1Char('/'))) {
    path.append(QStringLiteral("word"));
  }
  for (const QString &segment : decoded.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (segment == QLatin1String(".")) {
      continue;
    }
    if (segment == QLatin1String("..")) {
      // With "../../x" the first ".." removes "word" and the second finds nothing left to remove.
      if (path.isEmpty()) {
        return std::nullopt;
      }
      path.removeLast();
      continue;
    }
    path.append(segment);
  }
  if (path.isEmpty()) {
    return std::nullopt;
  }
  return path.join(QLatin1Char('/')).toLower();
}

}
