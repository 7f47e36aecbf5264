// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelProfile.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

// Answers whether a model runs locally and how it fits a host's memory, and converts the whole
// profile to and from JSON. The memory check rests on the local test, so the deployment text
// decides whether the memory figures are looked at. Both JSON directions hand nested records to
// their own types and must agree on key names. Reading yields a complete profile or nothing.
bool VelkAIModelProfile::isLocal() const { return deployment.toLower() == QLatin1String("local"); }

// Tests the recommended amount first, then the minimum; both limits are inclusive. With neither
// figure given the limits are 8 and 12, so a host with 16 is comfortable, one with 10 is tight and
// one with 6 exceeds.
VelkAIRamFit VelkAIModelProfile::ramFit(double hostRamGB) const {
  // A local model without memory facts is also reported as cloud, since there is nothing to
  // measure the host against.
  if (!isLocal() || !localFacts) {
    return VelkAIRamFit::cloud;
  }
  const double minimum = localFacts->minRamGb.value_or(8.0);
  // The default follows the model's own minimum, not the general 8: a minimum of 20 without a
  // recommendation gives 30.
  const double recommended = localFacts->recommendedRamGb.value_or(minimum * 1.5);
  if (hostRamGB >= recommended) {
    return VelkAIRamFit::comfortable;
  }
  return hostRamGB >= minimum ? VelkAIRamFit::tight : VelkAIRamFit::exceeds;
}

// The fields in the initializer list are written even when empty or zero. The optional ones follow
// separately, so that a nested record that is not there leaves no key behind.
QJsonObject VelkAIModelProfile::toJson() const {
  using VelkAIJsonWriter::texts;
  QJsonObject object{
      {QStringLiteral("id"), id},
      {QStringLiteral("providerId"), providerId},
      {QStringLiteral("apiModelId"), apiModelId},
      {QStringLiteral("aliases"), texts(aliases)},
      {QStringLiteral("displayName"), displayName},
      {QStringLiteral("family"), family},
      {QStringLiteral("vendor"), vendor},
      {QStringLiteral("tier"), tier},
      {QStringLiteral("deployment"), deployment},
      {QStringLiteral("status"), status},
      {QStringLiteral("contextWindow"), contextWindow},
      {QStringLiteral("maxOutputTokens"), maxOutputTokens},
      {QStringLiteral("defaultMaxOutputTokens"), defaultMaxOutputTokens},
      {QStringLiteral("defaultTemperature"), defaultTemperature},
      {QStringLiteral("supportsTemperature"), supportsTemperature},
      {QStringLiteral("usesMaxCompletionTokens"), usesMaxCompletionTokens},
      {QStringLiteral("modalities"), modalities.toJson()},
      {QStringLiteral("capabilities"), capabilities.toJson()},
      {QStringLiteral("reasoningEffortLevels"), texts(reasoningEffortLevels)},
      {QStringLiteral("recommendedFor"), texts(recommendedFor)},
      {QStringLiteral("tags"), texts(tags)},
      {QStringLiteral("sortOrder"), sortOrder},
      {QStringLiteral("summary"), summary.toJson()},
      {QStringLiteral("strengths"), strengths.toJson()},
      {QStringLiteral("limitations"), limitations.toJson()},
  };
  VelkAIJsonWriter::putOptional(object, "releaseDate", releaseDate);
  VelkAIJsonWriter::putOptional(object, "knowledgeCutoff", knowledgeCutoff);
  VelkAIJsonWriter::putOptional(object, "license", license);
  // Without this test, calling toJson() through an empty optional would be undefined behaviour;
  // the same holds for the two records below.
  if (pricing) {
    object.insert(QStringLiteral("pricing"), pricing->toJson());
  }
  if (performance) {
    object.insert(QStringLiteral("performance"), performance->toJson());
  }
  if (localFacts) {
    // The key differs from the member's name. fromJson() reads the same "localSpecs", and a cached
    // catalogue uses it too, so renaming the member must not change the key.
    object.insert(QStringLiteral("localSpecs"), localFacts->toJson());
  }
  return object;
}

// Fills the profile field by field through one reader and looks at its verdict only at the end.
// Values read before a failure are thrown away with the local profile.
std::optional<VelkAIModelProfile> VelkAIModelProfile::fromJson(const QJsonObject &object, const QString &path,
                                                               std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIModelProfile model;
  model.id = reader.text("id");
  model.providerId = reader.text("providerId");
  model.apiModelId = reader.text("apiModelId");
  model.aliases = reader.textList("aliases");
  model.displayName = reader.text("displayName");
  model.family = reader.text("family");
  model.vendor = reader.text("vendor");
  model.tier = reader.text("tier");
  model.deployment = reader.text("deployment");
  model.status = reader.text("status");
  model.releaseDate = reader.optionalText("releaseDate");
  model.knowledgeCutoff = reader.optionalText("knowledgeCutoff");
  model.license = reader.optionalText("license");
  model.contextWindow = reader.integer("contextWindow");
  model.maxOutputTokens = reader.integer("maxOutputTokens");
  model.defaultMaxOutputTokens = reader.integer("defaultMaxOutputTokens");
  model.defaultTemperature = reader.decimal("defaultTemperature");
  model.supportsTemperature = reader.flag("supportsTemperature");
  model.usesMaxCompletionTokens = reader.flag("usesMaxCompletionTokens");
  // Nested records are decoded by their own fromJson(), passed in as a function, so each type
  // alone knows its keys.
  model.modalities = reader.record<VelkAIModelModalities>("modalities", VelkAIModelModalities::fromJson);
  model.capabilities = reader.record<VelkAIModelCapabilities>("capabilities", VelkAIModelCapabilities::fromJson);
  model.reasoningEffortLevels = reader.textList("reasoningEffortLevels");
  // For these three an empty member means that the model has no such record, which ramFit() and
  // toJson() both test for.
  model.pricing = reader.optionalRecord<VelkAIModelPricing>("pricing", VelkAIModelPricing::fromJson);
  model.performance = reader.optionalRecord<VelkAIModelPerformance>("performance", VelkAIModelPerformance::fromJson);
  model.localFacts = reader.optionalRecord<VelkAILocalModelFacts>("localSpecs", VelkAILocalModelFacts::fromJson);
  model.recommendedFor = reader.textList("recommendedFor");
  model.tags = reader.textList("tags");
  model.sortOrder = reader.integer("sortOrder");
  model.summary = reader.record<VelkAILocalizedText>("summary", VelkAILocalizedText::fromJson);
  model.strengths = reader.record<VelkAILocalizedList>("strengths", VelkAILocalizedList::fromJson);
  model.limitations = reader.record<VelkAILocalizedList>("limitations", VelkAILocalizedList::fromJson);
  return reader.ok() ? std::optional(model) : std::nullopt;
}
