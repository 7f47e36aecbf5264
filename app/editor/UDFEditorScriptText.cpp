// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorScriptText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace UDFEditorScriptText {

QString jsString(const QString &text) {
  // The JSON writer of a one-element array, brackets removed.
  const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  QString literal = QString::fromUtf8(json);
  if (literal.size() <= 2) {
    return QStringLiteral("\"\"");
  }
  literal = literal.mid(1, literal.size() - 2);
  literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
  literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
  return literal;
}

QString jsonForScriptElement(const QJsonObject &object) {
  // Outside its strings JSON holds no "<" and neither separator, so each escape lands in a string.
  QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
  json.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
  json.replace(QChar(0x2028), QLatin1String("\\u2028"));
  json.replace(QChar(0x2029), QLatin1String("\\u2029"));
  return json;
}

}
