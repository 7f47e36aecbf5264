// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// Facts about a model that runs on the user's machine (its local-model record in the catalogue);
// every field is optional.
struct VelkAILocalModelFacts {
  std::optional<double> parameterSizeB;
  std::optional<double> activeParametersB;
  std::optional<QString> architecture;
  std::optional<QString> quantizationDefault;
  std::optional<QStringList> quantizations;
  std::optional<double> minRamGb;
  std::optional<double> recommendedRamGb;
  std::optional<double> diskSizeGb;
  std::optional<qint64> kvCacheMbPer4k;
  std::optional<bool> appleSiliconOptimized;
  std::optional<QString> ollamaTag;
  std::optional<QString> lmStudioId;
  std::optional<QString> mlxRepo;
  std::optional<QString> huggingFaceRepo;

  QJsonObject toJson() const;
  static std::optional<VelkAILocalModelFacts> fromJson(const QJsonObject &object, const QString &path = {},
                                                       std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAILocalModelFacts &) const = default;
};
