// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIModelPricing.h"
#include "kit/ai/VelkAIRamFit.h"
#include "kit/aiviews/VelkAIModelFilterCategory.h"

#include <QString>
#include <QStringList>

#include <optional>

// One row of the AI settings card's model list: a managed gateway model, a catalogue model or
// a model only a local server reported. Its identity is `id`.
struct VelkUnifiedModelRowItem {
  QString id;
  QString apiModelId;
  QString displayName;
  QString providerId;
  QString vendor;
  bool isQuorvaneManaged = false;
  bool isManagedAutoRouter = false;
  bool isLocal = false;
  bool isInstalledLocally = false;
  qint64 contextWindow = 0;
  std::optional<VelkAIModelPricing> pricing;
  std::optional<double> minRamGb;
  std::optional<double> recommendedRamGb;
  std::optional<qint64> localSizeBytes;
  VelkAIRamFit ramFit = VelkAIRamFit::cloud;
  bool supportsVision = false;
  bool supportsReasoning = false;
  bool supportsTools = false;
  QString summaryText;
  QStringList tags;
  qint64 sortPriority = 0;
  std::optional<QString> ollamaTag;

  bool passes(VelkAIModelFilterCategory category) const;
  // The category, then the trimmed, lower-cased query as a substring of the name, API id,
  // vendor, provider, summary or a tag (lower-casing is the only folding).
  bool matches(VelkAIModelFilterCategory category, const QString &query) const;

  bool operator==(const VelkUnifiedModelRowItem &) const = default;
};
