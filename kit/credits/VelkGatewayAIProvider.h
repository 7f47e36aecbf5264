// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsJson.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// One AI provider that the gateway offers. Every key is required.
struct VelkGatewayAIProvider {
  QString id;
  QString name;
  QString description;
  QString status;
  double priceMultiplier = 0;
  double holdUSD = 0;
  QStringList models;

  bool operator==(const VelkGatewayAIProvider &) const = default;

  static VelkCreditsDecoded<VelkGatewayAIProvider> fromJson(const QJsonObject &object, const QString &path = {});
  QJsonObject toJson() const;
};
