// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkModelRowChips.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/aiviews/VelkCreditsUIFormatter.h"

#include <cmath>

namespace VelkModelRowChips {

// Turns the facts of one model row into its small capsules: a price tier, which is present
// whatever the row holds, and a memory and a capability chip, which may be absent. The functions
// share no state and read just the row and the language. Their tests run from the special case to
// the general one and the first match returns, so a local row is settled before its pricing is
// looked at.
VelkModelRowChip priceTier(const VelkUnifiedModelRowItem &row, VelkLanguage language) {
  const auto chip = [&](const char16_t *en, const char16_t *tr) {
    return VelkModelRowChip{velkText(QString::fromUtf16(en), QString::fromUtf16(tr), language),
                            row.isLocal ? VelkViewTone::success : VelkViewTone::textSecondary};
  };
  if (row.isLocal) {
    return chip(u"Free · Local", u"Ücretsiz · Yerel");
  }
  if (row.isManagedAutoRouter) {
    return chip(u"Smart · Economical", u"Akıllı · Ekonomik");
  }
  if (!row.pricing) {
    return chip(u"Credits / API", u"Kredi / Anahtar");
  }
  const std::optional<double> input = row.pricing->inputPer1M;
  const std::optional<double> output = row.pricing->outputPer1M;
  // A missing price counts as zero here, so pricing with neither figure is free. An input of 0
  // with an output of 2 is not free and ends in the next tier.
  if ((!input || *input == 0) && (!output || *output == 0)) {
    return chip(u"Free", u"Ücretsiz");
  }
  // From here the input price alone decides, and each bound belongs to the cheaper tier: 0.35 is
  // very economical, 1.25 economical, 4 standard and 4.01 premium.
  if (!input || *input <= 0.35) {
    return chip(u"Very Economical", u"Çok Ekonomik");
  }
  if (*input <= 1.25) {
    return chip(u"Economical", u"Ekonomik");
  }
  if (*input <= 4) {
    return chip(u"Standard", u"Standart");
  }
  return chip(u"Premium", u"Üst Düzey");
}

std::optional<VelkModelRowChip> memory(const VelkUnifiedModelRowItem &row) {
  // A minimum that is not finite or not positive is treated as unknown, so it falls through to the
  // download size instead of being printed.
  if (row.minRamGb && std::isfinite(*row.minRamGb) && *row.minRamGb > 0) {
    VelkViewTone tone = VelkViewTone::textSecondary;
    switch (row.ramFit) {
    case VelkAIRamFit::comfortable:
      tone = VelkViewTone::success;
      break;
    case VelkAIRamFit::tight:
      tone = VelkViewTone::warning;
      break;
    case VelkAIRamFit::exceeds:
      tone = VelkViewTone::danger;
      break;
    case VelkAIRamFit::cloud:
      tone = VelkViewTone::textSecondary;
      break;
    }
    // Rounded half away from zero; any size writes as digits, however large.
    return VelkModelRowChip{VelkCreditsUIFormatter::fixed(std::round(*row.minRamGb), 0) + QStringLiteral("+ GB RAM"), tone};
  }
  // A size of 0 or less counts as unknown and gives no chip.
  if (row.localSizeBytes && *row.localSizeBytes >= 1) {
    return VelkModelRowChip{VelkCreditsUIFormatter::formatBytes(*row.localSizeBytes), VelkViewTone::success};
  }
  return std::nullopt;
}

std::optional<VelkModelRowChip> capability(const VelkUnifiedModelRowItem &row, VelkLanguage language) {
  if (row.supportsVision && row.supportsReasoning) {
    return VelkModelRowChip{
        velkText(QStringLiteral("Vision & Deep Thinking"), QStringLiteral("Görsel & Derin Düşünme"), language),
        VelkViewTone::accent};
  }
  if (row.supportsVision) {
    return VelkModelRowChip{velkText(QStringLiteral("Vision"), QStringLiteral("Görsel"), language), VelkViewTone::textSecondary};
  }
  if (row.supportsReasoning) {
    return VelkModelRowChip{velkText(QStringLiteral("Deep Thinking"), QStringLiteral("Derin Düşünme"), language),
                            VelkViewTone::accent};
  }
  return std::nullopt;
}

} // namespace VelkModelRowChips
