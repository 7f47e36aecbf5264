// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkGatewayAIModelsResponse.h"

#include <QJsonArray>

// Converts the gateway's provider list to and from JSON, leaving each provider to its own record
// type. One reader serves all three keys, so an error it holds makes the whole answer fail.
VelkCreditsDecoded<VelkGatewayAIModelsResponse> VelkGatewayAIModelsResponse::fromJson(const QJsonObject &object,
                                                                                      const QString &path) {
  VelkCreditsJsonReader in(object, path);
  VelkGatewayAIModelsResponse out;
  out.creditUnitMicros = in.requiredInt64(QStringLiteral("credit_unit_micros"));
  out.providers = in.requiredRecordList<VelkGatewayAIProvider>(QStringLiteral("providers"));
  out.aliases = in.requiredTextList(QStringLiteral("aliases"));
  if (!in.ok()) {
    return *in.error();
  }
  return out;
}

// Empty lists are written as empty arrays, not left out, because decoding treats a missing key as
// an error.
QJsonObject VelkGatewayAIModelsResponse::toJson() const {
  QJsonArray list;
  for (const VelkGatewayAIProvider &provider : providers) {
    list.append(provider.toJson());
  }
  return QJsonObject{{QStringLiteral("credit_unit_micros"), creditUnitMicros},
                     {QStringLiteral("providers"), list},
                     {QStringLiteral("aliases"), QJsonArray::fromStringList(aliases)}};
}
