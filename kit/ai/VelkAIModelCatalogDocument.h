// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"
#include "kit/ai/VelkAIModelProfile.h"
#include "kit/ai/VelkAIProviderProfile.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The AI model catalogue: its providers and models in catalogue order.
struct VelkAIModelCatalogDocument {
  qint64 schemaVersion = 0;
  QString catalogVersion;
  QString updatedAt;
  qint64 ttlSeconds = 0;
  QString source;
  QList<VelkAIProviderProfile> providers;
  QList<VelkAIModelProfile> models;

  // The first provider whose id equals `id` ignoring letter case (not trimmed).
  std::optional<VelkAIProviderProfile> provider(const QString &id) const;
  // The first model that the trimmed, lower-cased text names by id, API name or alias.
  std::optional<VelkAIModelProfile> model(const QString &idOrAlias) const;
  // The models that pass every filter given; an empty text counts as no filter.
  QList<VelkAIModelProfile> filteredModels(const std::optional<QString> &providerId, const std::optional<QString> &deployment,
                                           const std::optional<QString> &recommendedFor, bool requiringToolCalling,
                                           bool requiringVision) const;

  QJsonObject toJson() const;
  static std::optional<VelkAIModelCatalogDocument> fromJson(const QJsonObject &object, const QString &path = {},
                                                            std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAIModelCatalogDocument &) const = default;
};
