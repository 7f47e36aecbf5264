// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

#include <array>
#include <optional>

// The filter chips of the model list, in the order they are offered.
enum class VelkAIModelFilterCategory { all, quorvane, cloud, local, installed, reasoning, vision };

namespace VelkAIModelFilterCategories {

const std::array<VelkAIModelFilterCategory, 7> &allCases();
QString rawValue(VelkAIModelFilterCategory category);
// Exact, case-sensitive.
std::optional<VelkAIModelFilterCategory> fromRawValue(const QString &raw);
// The chip's title; the makers' name reads the same in every language.
QString title(VelkAIModelFilterCategory category, VelkLanguage language);

} // namespace VelkAIModelFilterCategories
