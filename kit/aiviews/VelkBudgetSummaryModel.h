// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/aiviews/VelkSpendRowModel.h"
#include "kit/aiviews/VelkWarningRowModel.h"
#include "kit/credits/VelkAppBudgetStatus.h"
#include "kit/credits/VelkBudgetWarning.h"

#include <QList>
#include <QString>

#include <optional>

// What the read-only budget summary shows for one application.
struct VelkBudgetSummaryModel {
  QString title;
  std::optional<QString> badge;
  VelkViewTone badgeTone = VelkViewTone::warning;
  // Without a budget record: the line saying no cap exists, and no rows.
  std::optional<QString> noBudgetText;
  QList<VelkSpendRowModel> rows;
  QList<VelkWarningRowModel> warnings;

  static VelkBudgetSummaryModel make(const QString &appName, const std::optional<VelkAppBudgetStatus> &budget,
                                     const QList<VelkBudgetWarning> &warnings, VelkLanguage language);
  // r × 100 rounded half away from zero, at most 999 (and never below 0).
  static int percent(double ratio);

  bool operator==(const VelkBudgetSummaryModel &) const = default;
};
