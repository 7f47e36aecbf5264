// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"
#include "kit/ai/VelkAILocalizedText.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One provider of the catalogue (a remote service or a local server); its identity is `id`.
struct VelkAIProviderProfile {
  QString id;
  QString name;
  QString shortName;
  QString deployment;
  QString apiFormat;
  QString defaultBaseUrl;
  QString chatPath;
  QString modelsPath;
  QString authType;
  QString authHeader;
  bool requiresApiKey = false;
  QString apiKeyPrefix;
  QString website;
  QString apiKeyUrl;
  QString docsUrl;
  QString status;
  QString accentColor;
  qint64 sortOrder = 0;
  VelkAILocalizedText description;

  bool isLocal() const;
  // The base address may receive the user's key: https, or plain http to this machine only
  // (a provider without an address passes).
  bool hasTrustworthyBaseUrl() const;

  QJsonObject toJson() const;
  static std::optional<VelkAIProviderProfile> fromJson(const QJsonObject &object, const QString &path = {},
                                                       std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAIProviderProfile &) const = default;
};
