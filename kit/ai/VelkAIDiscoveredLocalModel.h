// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIModelProfile.h"

#include <QString>

#include <optional>

// A model found installed on a local Ollama or LM Studio server; its identity is `id`.
struct VelkAIDiscoveredLocalModel {
  QString id;         // provider id, "/", the model's name on the server
  QString providerId; // "ollama" or "lmstudio"
  QString apiModelId;
  QString displayName;
  std::optional<qint64> sizeBytes;
  std::optional<VelkAIModelProfile> catalogMatch;

  bool operator==(const VelkAIDiscoveredLocalModel &) const = default;
};
