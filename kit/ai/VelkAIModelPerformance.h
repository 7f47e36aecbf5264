// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Speed estimates and scores of one model, on scales the catalogue's authors choose.
struct VelkAIModelPerformance {
  // Kept as the text the catalogue gives; no set of allowed values is enforced here.
  QString speedTier;
  // This and the figures below are empty when unknown, which is not the same as a known zero.
  std::optional<qint64> tokensPerSecEstimate;
  std::optional<qint64> ttftMsEstimate;
  std::optional<qint64> qualityScore;
  std::optional<qint64> codingScore;
  std::optional<qint64> agenticScore;
  std::optional<qint64> visionScore;
  std::optional<qint64> reasoningScore;

  QJsonObject toJson() const;
  static std::optional<VelkAIModelPerformance> fromJson(const QJsonObject &object, const QString &path = {},
                                                        std::optional<VelkAIDecodeError> *error = nullptr);
  // Compares member by member, so an absent score and a score of 0 make two records unequal.
  bool operator==(const VelkAIModelPerformance &) const = default;
};
