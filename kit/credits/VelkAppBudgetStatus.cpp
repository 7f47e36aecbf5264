// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkAppBudgetStatus.h"

namespace {

// Turns the gateway's budget record into a value type and back, and works out how much of each cap
// is used. A ratio the gateway sent wins; without one, spending is divided by a positive cap, so
// 30 spent of 120 gives 0.25. A missing or zero cap gives no ratio, which also avoids dividing by
// zero.
std::optional<double> effectiveRatio(std::optional<double> ratio, double spent, std::optional<double> limit) {
  if (ratio) {
    return ratio;
  }
  if (limit && *limit > 0) {
    return spent / *limit;
  }
  return std::nullopt;
}

// An absent value leaves its key out instead of writing null, so absence survives a round trip.
void putOptional(QJsonObject &object, const QString &key, const std::optional<double> &value) {
  if (value) {
    object.insert(key, *value);
  }
}

} // namespace

std::optional<double> VelkAppBudgetStatus::effectiveDailyRatio() const {
  return effectiveRatio(dailyRatio, spentTodayCredits, dailyLimitCredits);
}

std::optional<double> VelkAppBudgetStatus::effectiveMonthlyRatio() const {
  return effectiveRatio(monthlyRatio, spentMonthCredits, monthlyLimitCredits);
}

// A cap of zero or less counts as no cap, the same rule effectiveRatio applies before it divides.
bool VelkAppBudgetStatus::hasAnyLimit() const {
  return (dailyLimitCredits && *dailyLimitCredits > 0) || (monthlyLimitCredits && *monthlyLimitCredits > 0);
}

VelkCreditsDecoded<VelkAppBudgetStatus> VelkAppBudgetStatus::fromJson(const QJsonObject &object, const QString &path) {
  VelkCreditsJsonReader in(object, path);
  VelkAppBudgetStatus out;
  out.app = in.requiredText(QStringLiteral("app"));
  out.dailyLimitCredits = in.optionalDouble(QStringLiteral("daily_limit_credits"));
  out.monthlyLimitCredits = in.optionalDouble(QStringLiteral("monthly_limit_credits"));
  // Missing spending reads as 0, so a positive cap without a sent ratio then yields 0, not an
  // absent ratio.
  out.spentTodayCredits = in.optionalDouble(QStringLiteral("spent_today_credits")).value_or(0);
  out.spentMonthCredits = in.optionalDouble(QStringLiteral("spent_month_credits")).value_or(0);
  out.dailyRatio = in.optionalDouble(QStringLiteral("daily_ratio"));
  out.monthlyRatio = in.optionalDouble(QStringLiteral("monthly_ratio"));
  out.nearLimit = in.optionalBool(QStringLiteral("near_limit")).value_or(false);
  out.exceeded = in.optionalBool(QStringLiteral("exceeded")).value_or(false);
  out.lowBalanceThresholdCredits = in.optionalDouble(QStringLiteral("low_balance_threshold_credits"));
  // One check after all the reads is enough, because the reader holds the error; a partly filled
  // record is never returned.
  if (!in.ok()) {
    return *in.error();
  }
  return out;
}

QJsonObject VelkAppBudgetStatus::toJson() const {
  QJsonObject object;
  object.insert(QStringLiteral("app"), app);
  putOptional(object, QStringLiteral("daily_limit_credits"), dailyLimitCredits);
  putOptional(object, QStringLiteral("monthly_limit_credits"), monthlyLimitCredits);
  object.insert(QStringLiteral("spent_today_credits"), spentTodayCredits);
  object.insert(QStringLiteral("spent_month_credits"), spentMonthCredits);
  putOptional(object, QStringLiteral("daily_ratio"), dailyRatio);
  putOptional(object, QStringLiteral("monthly_ratio"), monthlyRatio);
  object.insert(QStringLiteral("near_limit"), nearLimit);
  object.insert(QStringLiteral("exceeded"), exceeded);
  putOptional(object, QStringLiteral("low_balance_threshold_credits"), lowBalanceThresholdCredits);
  return object;
}
