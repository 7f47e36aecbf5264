// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorScriptText.h"

#include <QJsonArray>
#include <QJsonDocument>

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

QString jsStringForInlineScript(const QString &text) {
  QString literal = jsString(text);
  literal.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
  return literal;
}

}
