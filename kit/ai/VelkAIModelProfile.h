// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"
#include "kit/ai/VelkAILocalModelFacts.h"
#include "kit/ai/VelkAILocalizedList.h"
#include "kit/ai/VelkAILocalizedText.h"
#include "kit/ai/VelkAIModelCapabilities.h"
#include "kit/ai/VelkAIModelModalities.h"
#include "kit/ai/VelkAIModelPerformance.h"
#include "kit/ai/VelkAIModelPricing.h"
#include "kit/ai/VelkAIRamFit.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// One model of the catalogue; its identity is `id`.
struct VelkAIModelProfile {
  QString id;
  QString providerId;
  // Kept apart from `id`; the catalogue's model lookup accepts either one.
  QString apiModelId;
  // Further names under which the catalogue's model lookup finds this model.
  QStringList aliases;
  QString displayName;
  QString family;
  QString vendor;
  QString tier;
  // Stored as written, so toJson() returns the original spelling; isLocal() ignores case only
  // while comparing.
  QString deployment;
  QString status;
  // In this and the next two, an empty optional is distinct from an empty text, also when profiles
  // are compared.
  std::optional<QString> releaseDate;
  std::optional<QString> knowledgeCutoff;
  std::optional<QString> license;
  // The zeros and false values here serve a profile built in code; fromJson() assigns over them
  // from the catalogue.
  qint64 contextWindow = 0;
  qint64 maxOutputTokens = 0;
  qint64 defaultMaxOutputTokens = 0;
  double defaultTemperature = 0;
  bool supportsTemperature = false;
  bool usesMaxCompletionTokens = false;
  VelkAIModelModalities modalities;
  VelkAIModelCapabilities capabilities;
  QStringList reasoningEffortLevels;
  std::optional<VelkAIModelPricing> pricing;
  std::optional<VelkAIModelPerformance> performance;
  // Used by ramFit() for local models only. Its JSON key is "localSpecs".
  std::optional<VelkAILocalModelFacts> localFacts;
  QStringList recommendedFor;
  QStringList tags;
  qint64 sortOrder = 0;
  VelkAILocalizedText summary;
  VelkAILocalizedList strengths;
  VelkAILocalizedList limitations;

  // `deployment` lower-cased is exactly "local" (nothing trimmed).
  bool isLocal() const;
  // The host's memory in gigabytes against the model's minimum and recommended amounts.
  VelkAIRamFit ramFit(double hostRamGB) const;

  QJsonObject toJson() const;
  static std::optional<VelkAIModelProfile> fromJson(const QJsonObject &object, const QString &path = {},
                                                    std::optional<VelkAIDecodeError> *error = nullptr);
  // Compares all members including the nested records, not just `id`, so two states of the same
  // model are unequal.
  bool operator==(const VelkAIModelProfile &) const = default;
};
