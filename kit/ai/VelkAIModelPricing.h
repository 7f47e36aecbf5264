// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Prices of one model, each in `currency` per one million tokens.
struct VelkAIModelPricing {
  QString currency;
  std::optional<double> inputPer1M;
  std::optional<double> outputPer1M;
  std::optional<double> cachedInputPer1M;
  std::optional<double> cacheWritePer1M;
  std::optional<double> batchInputPer1M;
  std::optional<double> batchOutputPer1M;
  bool freeTierAvailable = false;

  // Input and output cost nothing (or are not priced); the other prices play no part.
  bool isFree() const;

  QJsonObject toJson() const;
  static std::optional<VelkAIModelPricing> fromJson(const QJsonObject &object, const QString &path = {},
                                                    std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAIModelPricing &) const = default;
};
