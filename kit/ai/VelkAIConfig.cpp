// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIConfig.h"

#include "kit/ai/VelkAIJsonReader.h"

namespace {

// Builds configurations, converts them to and from JSON, and compares them. toJson() writes the
// same three keys that fromJson() demands. Comparison goes through canonicallyEqual(), which tries
// plain equality first and only then decomposes both texts: "é" as one code point equals "e" plus
// a combining accent.
bool canonicallyEqual(const QString &a, const QString &b) {
  return a == b || a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

} // namespace

VelkAIConfig VelkAIConfig::make(VelkAIProvider provider, std::optional<QString> endpointURL, std::optional<QString> model) {
  return VelkAIConfig{provider, endpointURL.value_or(provider.defaultEndpoint()), model.value_or(provider.defaultModel())};
}

QJsonObject VelkAIConfig::toJson() const {
  return QJsonObject{{QStringLiteral("provider"), provider.rawValue()},
                     {QStringLiteral("endpointURL"), endpointURL},
                     {QStringLiteral("model"), model}};
}

std::optional<VelkAIConfig> VelkAIConfig::fromJson(const QJsonObject &object, std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, QString(), error);
  // All three are read before ok() is asked, so one test covers them; the texts must not be used
  // until it passes.
  const QString raw = reader.text("provider");
  const QString endpoint = reader.text("endpointURL");
  const QString model = reader.text("model");
  if (!reader.ok()) {
    return std::nullopt;
  }
  const std::optional<VelkAIProvider> provider = VelkAIProvider::fromRawValue(raw);
  if (!provider) {
    reader.fail(VelkAIDecodeError::Kind::invalidValue, "provider");
    return std::nullopt;
  }
  return VelkAIConfig{*provider, endpoint, model};
}

// URLs are compared as texts, not normalized: one that ends in "/" differs from the same one
// without it.
bool VelkAIConfig::operator==(const VelkAIConfig &other) const {
  return provider == other.provider && canonicallyEqual(endpointURL, other.endpointURL) && canonicallyEqual(model, other.model);
}
