// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"
#include "kit/ai/VelkAIProvider.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One complete choice of chat service: the provider, the full URL of its chat endpoint (path
// included) and the model sent as "model".
struct VelkAIConfig {
  VelkAIProvider provider = VelkAIProvider::ollamaLocal;
  QString endpointURL;
  QString model;

  // An absent endpoint or model takes the provider's default at this moment; a given text,
  // the empty one included, is kept.
  static VelkAIConfig make(VelkAIProvider provider, std::optional<QString> endpointURL = std::nullopt,
                           std::optional<QString> model = std::nullopt);

  QJsonObject toJson() const;
  // Strict: "provider", "endpointURL" and "model" are required texts; other keys are ignored.
  static std::optional<VelkAIConfig> fromJson(const QJsonObject &object, std::optional<VelkAIDecodeError> *error = nullptr);

  // Texts compare as canonically equivalent Unicode.
  bool operator==(const VelkAIConfig &other) const;
};
