// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkAppBudgetStatus.h"
#include "kit/credits/VelkBudgetWarning.h"
#include "kit/credits/VelkCreditsJson.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The signed-in account as the gateway describes it. Money in micros, credits in the
// account's unit (`creditUnitMicros` micros each).
struct VelkCreditAccountProfile {
  std::optional<QString> userId;
  std::optional<QString> email;
  std::optional<QString> name;
  qint64 balanceMicros = 0;
  qint64 heldMicros = 0;
  qint64 availableMicros = 0;
  qint64 creditUnitMicros = 1000;
  bool lowBalance = false;
  QString portalUrl;
  std::optional<double> lowBalanceThresholdCredits;
  std::optional<QList<VelkAppBudgetStatus>> appBudgets;
  std::optional<VelkAppBudgetStatus> currentAppBudget;
  std::optional<QList<VelkBudgetWarning>> budgetWarnings;

  bool operator==(const VelkCreditAccountProfile &) const = default;

  double creditsAvailable() const;
  double creditsHeld() const;
  double availableUSD() const;

  // A copy with the available figure a live answer reported: dollars win over credits;
  // absent or non-finite figures leave the profile as it is.
  VelkCreditAccountProfile updatingBalance(std::optional<double> availableUSD, std::optional<double> creditsAvailable) const;

  // Every key optional with its default; a key of the wrong type fails the whole profile.
  static VelkCreditsDecoded<VelkCreditAccountProfile> fromJson(const QJsonObject &object, const QString &path = {});
  QJsonObject toJson() const;
};
