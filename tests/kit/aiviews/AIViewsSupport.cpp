// SPDX-License-Identifier: LicenseRef-Proprietary
#include "AIViewsSupport.h"

// Makes catalogue entries with fixed filler values, so that a test spells out only what it varies;
// a local model is a cloud model with its deployment changed and its local facts added.
VelkAIModelProfile cloudModel(const QString &id, const QString &providerId, qint64 sortOrder) {
  VelkAIModelProfile model;
  model.id = id;
  model.providerId = providerId;
  // What follows the last slash: "google/gemini-2.5-flash" gives "gemini-2.5-flash", and an id
  // with no slash is kept whole.
  model.apiModelId = id.section(QLatin1Char('/'), -1);
  model.displayName = QStringLiteral("Model ") + id;
  model.family = QStringLiteral("family");
  model.vendor = QStringLiteral("Vendor");
  model.deployment = QStringLiteral("cloud");
  model.contextWindow = 8192;
  model.sortOrder = sortOrder;
  model.summary.en = QStringLiteral("summary");
  model.summary.tr = QStringLiteral("özet");
  return model;
}

VelkAIModelProfile localModel(const QString &id, const QString &ollamaTag, double minRamGb, qint64 sortOrder) {
  // The provider is fixed to Ollama here, to agree with the tag set below.
  VelkAIModelProfile model = cloudModel(id, QStringLiteral("ollama"), sortOrder);
  model.deployment = QStringLiteral("local");
  VelkAILocalModelFacts facts;
  facts.minRamGb = minRamGb;
  facts.ollamaTag = ollamaTag;
  model.localFacts = facts;
  return model;
}

VelkAIProviderProfile providerSpec(const QString &id, const QString &format, const QString &base, const QString &chatPath) {
  VelkAIProviderProfile provider;
  provider.id = id;
  provider.apiFormat = format;
  provider.defaultBaseUrl = base;
  provider.chatPath = chatPath;
  return provider;
}

VelkAIDiscoveredLocalModel discoveredModel(const QString &providerId, const QString &name,
                                           std::optional<VelkAIModelProfile> match, std::optional<qint64> size) {
  // The id is provider and name joined by a slash, so the same name reported by two providers
  // still gives two ids.
  return VelkAIDiscoveredLocalModel{providerId + u'/' + name,          providerId, name,
                                    name + QStringLiteral(" (local)"), size,       std::move(match)};
}
