// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsJson.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One warning about budgets or balance, as the gateway words it.
struct VelkBudgetWarning {
  QString kind;
  QString severity;
  std::optional<QString> app;
  QString message;

  bool operator==(const VelkBudgetWarning &) const = default;

  // kind|severity|app|message, the app empty when absent.
  QString id() const;
  bool isCritical() const;

  static VelkCreditsDecoded<VelkBudgetWarning> fromJson(const QJsonObject &object, const QString &path = {});
  QJsonObject toJson() const;
};
