// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <optional>

// How a model fits the host's memory.
enum class VelkAIRamFit { comfortable, tight, exceeds, cloud };

namespace VelkAIRamFits {
QString rawValue(VelkAIRamFit fit);
// Exact match of one of the four texts.
std::optional<VelkAIRamFit> fromRawValue(const QString &raw);
} // namespace VelkAIRamFits
