// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDiscoveredLocalModel.h"
#include "kit/ai/VelkAIModelCatalogDocument.h"

#include <QString>

// Small catalogue entries for the views' tests: every field a row reads, nothing else.
VelkAIModelProfile cloudModel(const QString &id, const QString &providerId = QStringLiteral("openai"), qint64 sortOrder = 1);
VelkAIModelProfile localModel(const QString &id, const QString &ollamaTag, double minRamGb, qint64 sortOrder = 1);
VelkAIProviderProfile providerSpec(const QString &id, const QString &format, const QString &base, const QString &chatPath);
VelkAIDiscoveredLocalModel discoveredModel(const QString &providerId, const QString &name,
                                           std::optional<VelkAIModelProfile> match = std::nullopt,
                                           std::optional<qint64> size = std::nullopt);
