// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkGatewayAIProvider.h"

#include <QJsonArray>

// Converts one provider entry to and from JSON under the same seven keys, and returns either the
// full record or the first error.
VelkCreditsDecoded<VelkGatewayAIProvider> VelkGatewayAIProvider::fromJson(const QJsonObject &object, const QString &path) {
  VelkCreditsJsonReader in(object, path);
  VelkGatewayAIProvider out;
  out.id = in.requiredText(QStringLiteral("id"));
  out.name = in.requiredText(QStringLiteral("name"));
  out.description = in.requiredText(QStringLiteral("description"));
  out.status = in.requiredText(QStringLiteral("status"));
  // Any JSON number passes, so 1 and 1.5 are both accepted and the text "1.5" is not. The sign and
  // size are not checked.
  out.priceMultiplier = in.requiredDouble(QStringLiteral("price_multiplier"));
  out.holdUSD = in.requiredDouble(QStringLiteral("hold_usd"));
  out.models = in.requiredTextList(QStringLiteral("models"));
  if (!in.ok()) {
    return *in.error();
  }
  return out;
}

// JSON has no NaN or infinity: Qt writes them as null, which fromJson would then report as a
// missing key.
QJsonObject VelkGatewayAIProvider::toJson() const {
  return QJsonObject{{QStringLiteral("id"), id},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("description"), description},
                     {QStringLiteral("status"), status},
                     {QStringLiteral("price_multiplier"), priceMultiplier},
                     {QStringLiteral("hold_usd"), holdUSD},
                     {QStringLiteral("models"), QJsonArray::fromStringList(models)}};
}
