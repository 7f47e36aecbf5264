// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/aiviews/VelkUnifiedModelRowItem.h"
#include "kit/aiviews/VelkViewTone.h"

#include <QString>

#include <optional>

// A small capsule of a model row: its text and tone.
struct VelkModelRowChip {
  QString text;
  VelkViewTone tone = VelkViewTone::textSecondary;
  bool operator==(const VelkModelRowChip &) const = default;
};

// The chips of one model row.
namespace VelkModelRowChips {

// "Free · Local", "Smart · Economical", "Credits / API", or a tier by the input price.
VelkModelRowChip priceTier(const VelkUnifiedModelRowItem &row, VelkLanguage language);
// The minimum memory ("8+ GB RAM", tinted by the fit), else the download size, else none.
std::optional<VelkModelRowChip> memory(const VelkUnifiedModelRowItem &row);
// Vision and deep thinking, either, or none.
std::optional<VelkModelRowChip> capability(const VelkUnifiedModelRowItem &row, VelkLanguage language);

} // namespace VelkModelRowChips
