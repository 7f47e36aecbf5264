// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelCatalogDocument.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

namespace {

// An unset or empty filter lets every value through; otherwise the whole value must match,
// ignoring case.
bool passes(const std::optional<QString> &filter, const QString &value) {
  return !filter || filter->isEmpty() || value.compare(*filter, Qt::CaseInsensitive) == 0;
}

} // namespace

// Compares `id` as given, without the trimming that model() does. The first match wins if an id
// occurs twice.
std::optional<VelkAIProviderProfile> VelkAIModelCatalogDocument::provider(const QString &id) const {
  for (const VelkAIProviderProfile &entry : providers) {
    if (entry.id.compare(id, Qt::CaseInsensitive) == 0) {
      return entry;
    }
  }
  return std::nullopt;
}

std::optional<VelkAIModelProfile> VelkAIModelCatalogDocument::model(const QString &idOrAlias) const {
  // Normalized once for all comparisons: " My-Model " is looked up as "my-model".
  const QString key = idOrAlias.trimmed().toLower();
  // Without this check, blank input would match an entry whose apiModelId or alias is empty.
  if (key.isEmpty()) {
    return std::nullopt;
  }
  // Each entry is tried in full, aliases included, before the next, so an alias of an earlier
  // model wins over the id of a later one.
  for (const VelkAIModelProfile &entry : models) {
    if (entry.id.toLower() == key || entry.apiModelId.toLower() == key) {
      return entry;
    }
    for (const QString &alias : entry.aliases) {
      if (alias.toLower() == key) {
        return entry;
      }
    }
  }
  return std::nullopt;
}

QList<VelkAIModelProfile> VelkAIModelCatalogDocument::filteredModels(const std::optional<QString> &providerId,
                                                                     const std::optional<QString> &deployment,
                                                                     const std::optional<QString> &recommendedFor,
                                                                     bool requiringToolCalling, bool requiringVision) const {
  QList<VelkAIModelProfile> out;
  for (const VelkAIModelProfile &entry : models) {
    // contains() respects case, unlike passes(): "Coding" does not find "coding".
    const bool recommended = !recommendedFor || recommendedFor->isEmpty() || entry.recommendedFor.contains(*recommendedFor);
    // All conditions must hold together. A false `requiring` argument means the capability does
    // not matter, not that it must be absent. Matches keep the order of `models`.
    if (passes(providerId, entry.providerId) && passes(deployment, entry.deployment) && recommended &&
        (!requiringToolCalling || entry.capabilities.toolCalling) && (!requiringVision || entry.capabilities.vision)) {
      out.append(entry);
    }
  }
  return out;
}

// Every field is written, also when empty or zero, because fromJson requires all seven keys.
QJsonObject VelkAIModelCatalogDocument::toJson() const {
  return QJsonObject{
      {QStringLiteral("schemaVersion"), schemaVersion},
      {QStringLiteral("catalogVersion"), catalogVersion},
      {QStringLiteral("updatedAt"), updatedAt},
      {QStringLiteral("ttlSeconds"), ttlSeconds},
      {QStringLiteral("source"), source},
      {QStringLiteral("providers"), VelkAIJsonWriter::records(providers)},
      {QStringLiteral("models"), VelkAIJsonWriter::records(models)},
  };
}

std::optional<VelkAIModelCatalogDocument> VelkAIModelCatalogDocument::fromJson(const QJsonObject &object, const QString &path,
                                                                               std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIModelCatalogDocument document;
  // Any whole number is accepted; this method does not compare it with a supported version.
  document.schemaVersion = reader.integer("schemaVersion");
  document.catalogVersion = reader.text("catalogVersion");
  document.updatedAt = reader.text("updatedAt");
  document.ttlSeconds = reader.integer("ttlSeconds");
  document.source = reader.text("source");
  // Each element goes through the profile's own fromJson. If a field above was faulty, the reader
  // already holds that fault and it is the one reported.
  document.providers = reader.recordList<VelkAIProviderProfile>("providers", VelkAIProviderProfile::fromJson);
  document.models = reader.recordList<VelkAIModelProfile>("models", VelkAIModelProfile::fromJson);
  // No half-read document is handed out: ttlSeconds given as the text "60" is enough to return
  // none.
  return reader.ok() ? std::optional(document) : std::nullopt;
}
