// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkBudgetSummaryModel.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/aiviews/VelkCreditsUIFormatter.h"

#include <cmath>

namespace {

// Turns a missing, NaN or infinite value into 0, so the comparisons and rounding below work on a
// finite number.
double finiteOrZero(std::optional<double> value) { return value && std::isfinite(*value) ? *value : 0.0; }

// Builds one period's line. A limit that is missing, not finite, zero or negative counts as
// uncapped: the row then shows the spent amount with the no-cap text in a secondary tone, and no
// percentage. A capped row with ratio 0.754 ends in "(75%)" and takes its tone from the ratio and
// the exceeded flag.
VelkSpendRowModel spendRow(const QString &label, double spent, std::optional<double> limit, std::optional<double> ratio,
                           bool exceeded, VelkLanguage language) {
  using VelkCreditsUIFormatter::formatCredits;
  VelkSpendRowModel row;
  row.label = label;
  row.capped = limit && std::isfinite(*limit) && *limit > 0;
  row.ratio = finiteOrZero(ratio);
  const QString unit = VelkCreditsUIFormatter::unitWord(language);
  if (!row.capped) {
    row.figures = formatCredits(spent, language) + u' ' + unit + QStringLiteral(" · ") +
                  velkText(QStringLiteral("No cap"), QStringLiteral("Limitsiz"), language);
    row.tone = VelkViewTone::textSecondary;
    return row;
  }
  row.figures = formatCredits(spent, language) + QStringLiteral(" / ") + formatCredits(*limit, language) + u' ' + unit +
                QStringLiteral(" (") + QString::number(VelkBudgetSummaryModel::percent(row.ratio)) + QStringLiteral("%)");
  row.tone = VelkViewTones::usage(row.ratio, exceeded);
  return row;
}

} // namespace

// The bounds are applied while the value is still a double, because converting one outside the int
// range is undefined behaviour. For example, 0.125 gives 12.5 and then 13, 12.0 gives 1200 and
// then 999, and -0.2 or NaN gives 0.
int VelkBudgetSummaryModel::percent(double ratio) {
  const double scaled = std::round(finiteOrZero(ratio) * 100);
  return scaled >= 999 ? 999 : scaled <= 0 ? 0 : static_cast<int>(scaled);
}

VelkBudgetSummaryModel VelkBudgetSummaryModel::make(const QString &appName, const std::optional<VelkAppBudgetStatus> &budget,
                                                    const QList<VelkBudgetWarning> &warnings, VelkLanguage language) {
  VelkBudgetSummaryModel model;
  model.title = velkText(appName + QStringLiteral(" Spending"), appName + QStringLiteral(" Harcaması"), language);
  if (budget) {
    // Exceeded is tested first, so a budget with both flags set shows the danger badge. With
    // neither flag the badge stays empty and its tone keeps the default.
    if (budget->exceeded) {
      model.badge = velkText(QStringLiteral("Cap Reached"), QStringLiteral("Limit Doldu"), language);
      model.badgeTone = VelkViewTone::danger;
    } else if (budget->nearLimit) {
      model.badge = velkText(QStringLiteral("Near Cap"), QStringLiteral("Limite Yakın"), language);
      model.badgeTone = VelkViewTone::warning;
    }
    const std::optional<double> daily = budget->effectiveDailyRatio();
    const std::optional<double> monthly = budget->effectiveMonthlyRatio();
    // The budget has one exceeded flag for both periods, so each row also needs its own ratio to
    // reach 1. With the flag set, a daily ratio of 1.1 and a monthly ratio of 0.4, only today's
    // row is marked as exceeded. A missing ratio counts as 0 and never marks its row.
    model.rows.append(spendRow(velkText(QStringLiteral("Today"), QStringLiteral("Bugün"), language), budget->spentTodayCredits,
                               budget->dailyLimitCredits, daily, budget->exceeded && finiteOrZero(daily) >= 1, language));
    model.rows.append(spendRow(velkText(QStringLiteral("This Month"), QStringLiteral("Bu Ay"), language),
                               budget->spentMonthCredits, budget->monthlyLimitCredits, monthly,
                               budget->exceeded && finiteOrZero(monthly) >= 1, language));
  } else {
    model.noBudgetText = velkText(QStringLiteral("No spending cap configured for ") + appName + QStringLiteral(" yet."),
                                  appName + QStringLiteral(" için henüz harcama limiti tanımlanmadı."), language);
  }
  // Warnings are added in the order given, whether or not a budget record exists.
  for (const VelkBudgetWarning &warning : warnings) {
    const bool critical = warning.isCritical();
    model.warnings.append({warning.id(), warning.message, critical, critical ? VelkViewTone::danger : VelkViewTone::warning});
  }
  return model;
}
