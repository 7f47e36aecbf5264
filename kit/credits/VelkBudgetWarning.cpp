// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkBudgetWarning.h"

// Models one gateway warning, read from JSON, written back, and identified by its content. Two
// warnings with equal fields share an id, and an absent app gives the same id as an empty one, as
// in "a|b||c".
QString VelkBudgetWarning::id() const {
  const QLatin1Char bar('|');
  return kind + bar + severity + bar + app.value_or(QString()) + bar + message;
}

// Letter case is ignored, so "Critical" and "CRITICAL" count too.
bool VelkBudgetWarning::isCritical() const { return severity.toLower() == QLatin1String("critical"); }

VelkCreditsDecoded<VelkBudgetWarning> VelkBudgetWarning::fromJson(const QJsonObject &object, const QString &path) {
  VelkCreditsJsonReader in(object, path);
  VelkBudgetWarning out;
  out.kind = in.requiredText(QStringLiteral("kind"));
  out.severity = in.requiredText(QStringLiteral("severity"));
  out.app = in.optionalText(QStringLiteral("app"));
  out.message = in.requiredText(QStringLiteral("message"));
  if (!in.ok()) {
    return *in.error();
  }
  return out;
}

QJsonObject VelkBudgetWarning::toJson() const {
  QJsonObject object;
  object.insert(QStringLiteral("kind"), kind);
  object.insert(QStringLiteral("severity"), severity);
  // Unlike the id, the JSON keeps an absent app apart from an empty one.
  if (app) {
    object.insert(QStringLiteral("app"), *app);
  }
  object.insert(QStringLiteral("message"), message);
  return object;
}
