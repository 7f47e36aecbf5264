// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkOffloadProgressBannerModel.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkByteFormatter.h"
#include "kit/suite/VelkSaturating.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns one progress record, the language and three flags into the texts, colours, sizes and
// button choice of the banner. The methods are const and compute their result anew from the stored
// inputs, so they can be called in any order. The bar and the percentage both go through
// shownFraction, and the current step borrows accentColor, which keeps these parts of the banner
// in agreement. The two size tables fill Metrics by position, so a field added or moved there must
// be matched in both rows.
constexpr VelkOffloadProgressBannerModel::Metrics fullMetrics{8, 14, 10, 11, 14, 9.5, 12.5, 10.5, 11.5, 10.5, 7, 10.5, 1};
constexpr VelkOffloadProgressBannerModel::Metrics compactMetrics{6, 10, 8, 10, 12, 9, 11, 9.5, 10.5, 9.5, 5, 9.5, 2};

} // namespace

VelkOffloadProgressBannerModel::VelkOffloadProgressBannerModel(VelkMemoryOffloadLiveProgress progress, VelkLanguage language,
                                                               bool compact, bool hasCancel, bool hasDismiss)
    : m_progress(std::move(progress)), m_language(language), m_compact(compact), m_hasCancel(hasCancel),
      m_hasDismiss(hasDismiss) {}

const VelkOffloadProgressBannerModel::Metrics &VelkOffloadProgressBannerModel::metrics() const {
  return m_compact ? compactMetrics : fullMetrics;
}

// Completion wins over pressure, so a finished run is shown as a success even if its last pressure
// was critical. The match is exact and case-sensitive; other values, an empty one included, give
// violet.
QColor VelkOffloadProgressBannerModel::accentColor() const {
  if (m_progress.isCompletedSummary)
    return VelkGlassTokens::success();
  if (m_progress.livePressure == QLatin1String("critical"))
    return VelkGlassTokens::danger();
  if (m_progress.livePressure == QLatin1String("warning"))
    return VelkGlassTokens::warning();
  return VelkGlassTokens::accentViolet();
}

double VelkOffloadProgressBannerModel::shownFraction() const {
  return VelkSaturating::clamp(m_progress.fractionCompleted, 0.0, 1.0);
}

QString VelkOffloadProgressBannerModel::percentText() const {
  // A fraction of 0.125 gives 12.5 and shows as 13%. Rounding also means 0.996 already reads 100%
  // while the run may still be going.
  return QString::number(static_cast<int>(std::round(shownFraction() * 100.0))) + QLatin1Char('%');
}

qreal VelkOffloadProgressBannerModel::fillWidth(qreal barWidth) const {
  const double fraction = shownFraction();
  // On a bar 200 wide, 0.01 would fill 2 points and is raised to 6, while 0.5 fills 100.
  return std::max(fraction * barWidth, fraction > 0 ? 6.0 : 0.0);
}

QString VelkOffloadProgressBannerModel::badgeText() const {
  if (m_progress.isCompletedSummary)
    return velkText(QStringLiteral("DONE"), QStringLiteral("TAMAMLANDI"), m_language);
  // Step 2 of 4 reads "STEP 2/4"; the numbers are taken from the record unchecked.
  const QString figures = QString::number(m_progress.stepIndex) + QLatin1Char('/') + QString::number(m_progress.totalSteps);
  return velkText(QStringLiteral("STEP ") + figures, QStringLiteral("ADIM ") + figures, m_language);
}

QString VelkOffloadProgressBannerModel::titleText() const {
  return velkText(m_progress.phaseTitleEN, m_progress.phaseTitleTR, m_language);
}

QString VelkOffloadProgressBannerModel::detailText() const {
  return velkText(m_progress.detailEN, m_progress.detailTR, m_language);
}

// A target of zero or less hides the figures, which avoids a line that ends in "/ 0".
bool VelkOffloadProgressBannerModel::showsByteFigures() const { return m_progress.isRunning && m_progress.targetBytes > 0; }

QString VelkOffloadProgressBannerModel::byteFiguresText() const {
  return VelkByteFormatter::format(m_progress.allocatedBytes) + QStringLiteral(" / ") +
         VelkByteFormatter::format(m_progress.targetBytes);
}

QString VelkOffloadProgressBannerModel::cancelText() const {
  return velkText(QStringLiteral("Cancel"), QStringLiteral("İptal"), m_language);
}

// The running state decides first, so a running banner never offers dismiss and a stopped one
// never offers cancel, whichever callbacks are set.
VelkOffloadProgressBannerModel::Button VelkOffloadProgressBannerModel::button() const {
  if (m_progress.isRunning)
    return m_hasCancel ? Button::cancel : Button::none;
  return m_hasDismiss ? Button::dismiss : Button::none;
}

std::array<VelkOffloadProgressBannerModel::Step, 4> VelkOffloadProgressBannerModel::steps() const {
  const std::array<std::pair<const char *, const char *>, 4> titles{{{"1. Measure RAM", "1. Bellek Ölçümü"},
                                                                     {"2. Freeze Idle Apps", "2. Pasifleri Dondur"},
                                                                     {"3. Swap Wave", "3. Swap Dalgası"},
                                                                     {"4. Release & Verify", "4. İade & Sonuç"}}};
  std::array<Step, 4> steps;
  const std::int64_t current = m_progress.stepIndex;
  // Steps count from 1 and the arrays from 0, hence the i - 1. While step 3 runs, 1 and 2 are
  // done, 3 is current and 4 is pending. If the run stops there without a completed summary, 3
  // falls back to pending.
  for (std::int64_t i = 1; i <= 4; ++i) {
    Step &step = steps[static_cast<size_t>(i - 1)];
    // The titles are UTF-8 literals with Turkish letters, so they need fromUtf8 rather than a
    // Latin-1 conversion.
    step.title = velkText(QString::fromUtf8(titles[static_cast<size_t>(i - 1)].first),
                          QString::fromUtf8(titles[static_cast<size_t>(i - 1)].second), m_language);
    step.isCurrent = m_progress.isRunning && i == current;
    if (m_progress.isCompletedSummary || i < current)
      step.state = StepState::done;
    else if (step.isCurrent)
      step.state = StepState::current;
    else
      step.state = StepState::pending;

    switch (step.state) {
    case StepState::done:
      step.color = VelkGlassTokens::success();
      // A done step can still be the current one when a completed summary is also marked running;
      // it then keeps the stronger background.
      step.backgroundOpacity = step.isCurrent ? 0.22 : 0.14;
      step.symbolName = QStringLiteral("checkmark.circle.fill");
      step.semibold = true;
      break;
    case StepState::current:
      step.color = accentColor();
      step.backgroundOpacity = 0.22;
      step.symbolName = QStringLiteral("bolt.circle.fill");
      step.semibold = true;
      break;
    case StepState::pending:
      step.color = VelkGlassTokens::textMuted();
      step.backgroundOpacity = 0.06;
      step.symbolName = QStringLiteral("circle");
      step.semibold = false;
      break;
    }
  }
  return steps;
}
