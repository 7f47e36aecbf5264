// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIProviderProfile.h"

#include "kit/ai/VelkAIHttp.h"
#include "kit/ai/VelkAIJsonReader.h"

#include <QUrl>

// Holds the JSON form of one catalogue provider and two judgements about it: whether it is local,
// and whether its base address may carry a key. The deployment text is compared without regard to
// case, so "Local" counts as local. Writing and reading list the same member names separately, so
// a field added to one must be added to the other. Reading fills a profile through one reader and
// asks for its verdict at the end.
bool VelkAIProviderProfile::isLocal() const { return deployment.toLower() == QLatin1String("local"); }

// Blanks alone count as no address, because the text is trimmed for that test. The text is then
// parsed as it stands, and StrictMode makes a malformed address invalid instead of repairing it.
bool VelkAIProviderProfile::hasTrustworthyBaseUrl() const {
  // A provider without an address of its own receives no key from it.
  return defaultBaseUrl.trimmed().isEmpty() || VelkAIHttp::mayCarryCredential(QUrl(defaultBaseUrl, QUrl::StrictMode));
}

QJsonObject VelkAIProviderProfile::toJson() const {
  // QJsonObject keeps its members sorted by key, so the order of this list does not show in the
  // output.
  return QJsonObject{
      {QStringLiteral("id"), id},
      {QStringLiteral("name"), name},
      {QStringLiteral("shortName"), shortName},
      {QStringLiteral("deployment"), deployment},
      {QStringLiteral("apiFormat"), apiFormat},
      {QStringLiteral("defaultBaseUrl"), defaultBaseUrl},
      {QStringLiteral("chatPath"), chatPath},
      {QStringLiteral("modelsPath"), modelsPath},
      {QStringLiteral("authType"), authType},
      {QStringLiteral("authHeader"), authHeader},
      {QStringLiteral("requiresApiKey"), requiresApiKey},
      {QStringLiteral("apiKeyPrefix"), apiKeyPrefix},
      {QStringLiteral("website"), website},
      {QStringLiteral("apiKeyUrl"), apiKeyUrl},
      {QStringLiteral("docsUrl"), docsUrl},
      {QStringLiteral("status"), status},
      {QStringLiteral("accentColor"), accentColor},
      {QStringLiteral("sortOrder"), sortOrder},
      {QStringLiteral("description"), description.toJson()},
  };
}

std::optional<VelkAIProviderProfile> VelkAIProviderProfile::fromJson(const QJsonObject &object, const QString &path,
                                                                     std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIProviderProfile provider;
  provider.id = reader.text("id");
  provider.name = reader.text("name");
  provider.shortName = reader.text("shortName");
  provider.deployment = reader.text("deployment");
  provider.apiFormat = reader.text("apiFormat");
  provider.defaultBaseUrl = reader.text("defaultBaseUrl");
  provider.chatPath = reader.text("chatPath");
  provider.modelsPath = reader.text("modelsPath");
  provider.authType = reader.text("authType");
  provider.authHeader = reader.text("authHeader");
  provider.requiresApiKey = reader.flag("requiresApiKey");
  provider.apiKeyPrefix = reader.text("apiKeyPrefix");
  provider.website = reader.text("website");
  provider.apiKeyUrl = reader.text("apiKeyUrl");
  provider.docsUrl = reader.text("docsUrl");
  provider.status = reader.text("status");
  provider.accentColor = reader.text("accentColor");
  provider.sortOrder = reader.integer("sortOrder");
  // The nested object is decoded by its own fromJson, handed to the reader as the decoder.
  provider.description = reader.record<VelkAILocalizedText>("description", VelkAILocalizedText::fromJson);
  // After a failed read the partly filled profile is dropped, so callers get a complete one or
  // none.
  return reader.ok() ? std::optional(provider) : std::nullopt;
}
