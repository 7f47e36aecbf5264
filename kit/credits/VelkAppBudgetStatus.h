// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsJson.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The spending caps and spending of one application, in credits.
struct VelkAppBudgetStatus {
  QString app;
  std::optional<double> dailyLimitCredits;
  std::optional<double> monthlyLimitCredits;
  double spentTodayCredits = 0;
  double spentMonthCredits = 0;
  std::optional<double> dailyRatio;
  std::optional<double> monthlyRatio;
  bool nearLimit = false;
  bool exceeded = false;
  std::optional<double> lowBalanceThresholdCredits;

  bool operator==(const VelkAppBudgetStatus &) const = default;

  const QString &id() const { return app; }
  // The gateway's ratio, else spending over a positive cap, else absent.
  std::optional<double> effectiveDailyRatio() const;
  std::optional<double> effectiveMonthlyRatio() const;
  bool hasAnyLimit() const;

  static VelkCreditsDecoded<VelkAppBudgetStatus> fromJson(const QJsonObject &object, const QString &path = {});
  QJsonObject toJson() const;
};
