// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsJson.h"
#include "kit/credits/VelkGatewayAIProvider.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

// The gateway's list of AI providers. Every key is required; the credit unit is taken as sent.
struct VelkGatewayAIModelsResponse {
  qint64 creditUnitMicros = 0;
  QList<VelkGatewayAIProvider> providers;
  QStringList aliases;

  bool operator==(const VelkGatewayAIModelsResponse &) const = default;

  static VelkCreditsDecoded<VelkGatewayAIModelsResponse> fromJson(const QJsonObject &object, const QString &path = {});
  QJsonObject toJson() const;
};
