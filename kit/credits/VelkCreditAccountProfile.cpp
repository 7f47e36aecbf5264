// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditAccountProfile.h"

#include "kit/credits/VelkCreditsEndpoints.h"
#include "kit/credits/VelkCreditsMicros.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

// Converts the account record between JSON and a value type, and derives credit and dollar figures
// from its integer micros. Amounts stay in micros, and the credit unit says how many micros make
// one credit. fromJson fills gaps with defaults, while updatingBalance lays a newer available
// figure over a copy and recomputes the balance and the low-balance flag from it. This default
// threshold, in credits, applies there when the account names none.
constexpr double defaultLowBalanceCredits = 2000;

template <typename T> QJsonArray toArray(const QList<T> &items) {
  QJsonArray array;
  for (const T &item : items) {
    array.append(item.toJson());
  }
  return array;
}

// Folds NaN and infinity into the absent case, so callers need one test before they round to an
// integer.
std::optional<double> finite(std::optional<double> value) {
  if (value && std::isfinite(*value)) {
    return value;
  }
  return std::nullopt;
}

} // namespace

// The unit is a public field and may hold 0, so it is raised to at least 1 before dividing.
// 2,500,000 micros at 1000 a credit are 2500 credits.
double VelkCreditAccountProfile::creditsAvailable() const {
  return static_cast<double>(availableMicros) / static_cast<double>(std::max<qint64>(creditUnitMicros, 1));
}

double VelkCreditAccountProfile::creditsHeld() const {
  return static_cast<double>(heldMicros) / static_cast<double>(std::max<qint64>(creditUnitMicros, 1));
}

// Dollars do not depend on the credit unit: 2,500,000 micros are 2.5 whatever a credit is worth.
double VelkCreditAccountProfile::availableUSD() const { return static_cast<double>(availableMicros) / 1'000'000.0; }

VelkCreditAccountProfile VelkCreditAccountProfile::updatingBalance(std::optional<double> usd,
                                                                   std::optional<double> credits) const {
  const qint64 unit = std::max<qint64>(creditUnitMicros, 1);
  qint64 available = 0;
  // Both branches end in micros: 1.25 dollars give 1,250,000, and so do 1250 credits at a unit of
  // 1000.
  if (finite(usd)) {
    available = VelkCreditsMicros::rounded(*usd * 1'000'000.0);
  } else if (finite(credits)) {
    available = VelkCreditsMicros::rounded(*credits * static_cast<double>(unit));
  } else {
    return *this;
  }
  // A negative figure counts as nothing available.
  available = std::max<qint64>(available, 0);
  VelkCreditAccountProfile out = *this;
  out.availableMicros = available;
  // Keeps balance equal to available plus held: 1,250,000 and 250,000 give 1,500,000. The held
  // amount is carried over unchanged.
  out.balanceMicros = VelkCreditsMicros::add(available, heldMicros);
  out.creditUnitMicros = unit;
  const double threshold = lowBalanceThresholdCredits.value_or(defaultLowBalanceCredits);
  // Zero is low even when the threshold is 0. With the default, 1,250,000 micros at 1000 are 1250
  // credits, below 2000, so the flag is set.
  out.lowBalance = available == 0 || static_cast<double>(available) / static_cast<double>(unit) < threshold;
  return out;
}

VelkCreditsDecoded<VelkCreditAccountProfile> VelkCreditAccountProfile::fromJson(const QJsonObject &object, const QString &path) {
  VelkCreditsJsonReader in(object, path);
  VelkCreditAccountProfile out;
  out.userId = in.optionalText(QStringLiteral("user_id"));
  out.email = in.optionalText(QStringLiteral("email"));
  out.name = in.optionalText(QStringLiteral("name"));
  out.availableMicros = in.optionalInt64(QStringLiteral("available_micros")).value_or(0);
  out.heldMicros = in.optionalInt64(QStringLiteral("held_micros")).value_or(0);
  // Read after the held and available amounts, because their sum stands in for a missing balance.
  out.balanceMicros = in.optionalInt64(QStringLiteral("balance_micros"))
                          .value_or(VelkCreditsMicros::add(out.heldMicros, out.availableMicros));
  out.creditUnitMicros = std::max<qint64>(in.optionalInt64(QStringLiteral("credit_unit_micros")).value_or(1000), 1);
  out.lowBalance = in.optionalBool(QStringLiteral("low_balance")).value_or(false);
  out.portalUrl = in.optionalText(QStringLiteral("portal_url")).value_or(VelkCreditsEndpoints::defaultPortalURL());
  out.lowBalanceThresholdCredits = in.optionalDouble(QStringLiteral("low_balance_threshold_credits"));
  // Absent and empty lists stay distinct: toJson leaves out the key for the first and writes an
  // empty array for the second.
  out.appBudgets = in.optionalRecordList<VelkAppBudgetStatus>(QStringLiteral("app_budgets"));
  out.currentAppBudget = in.optionalRecord<VelkAppBudgetStatus>(QStringLiteral("current_app_budget"));
  out.budgetWarnings = in.optionalRecordList<VelkBudgetWarning>(QStringLiteral("budget_warnings"));
  if (!in.ok()) {
    return *in.error();
  }
  return out;
}

QJsonObject VelkCreditAccountProfile::toJson() const {
  QJsonObject object;
  auto putText = [&object](const char *key, const std::optional<QString> &value) {
    if (value) {
      object.insert(QLatin1String(key), *value);
    }
  };
  putText("user_id", userId);
  putText("email", email);
  putText("name", name);
  object.insert(QStringLiteral("balance_micros"), balanceMicros);
  object.insert(QStringLiteral("held_micros"), heldMicros);
  object.insert(QStringLiteral("available_micros"), availableMicros);
  object.insert(QStringLiteral("credit_unit_micros"), creditUnitMicros);
  object.insert(QStringLiteral("low_balance"), lowBalance);
  object.insert(QStringLiteral("portal_url"), portalUrl);
  if (lowBalanceThresholdCredits) {
    object.insert(QStringLiteral("low_balance_threshold_credits"), *lowBalanceThresholdCredits);
  }
  if (appBudgets) {
    object.insert(QStringLiteral("app_budgets"), toArray(*appBudgets));
  }
  if (currentAppBudget) {
    object.insert(QStringLiteral("current_app_budget"), currentAppBudget->toJson());
  }
  if (budgetWarnings) {
    object.insert(QStringLiteral("budget_warnings"), toArray(*budgetWarnings));
  }
  return object;
}
