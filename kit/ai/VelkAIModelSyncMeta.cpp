// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelSyncMeta.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

// Turns the synchronisation state into its JSON object and back. Writing sets the source address
// and the origin directly and leaves the optional fields to putOptional. Reading pulls the fields
// through one reader, asks it once whether they were all acceptable, and only then maps the origin
// text to its enum case. Both directions must use the same member names, or a saved state no
// longer reads back.
QJsonObject VelkAIModelSyncMeta::toJson() const {
  QJsonObject object{{QStringLiteral("sourceUrl"), sourceUrl},
                     {QStringLiteral("origin"), VelkAICatalogOrigins::rawValue(origin)}};
  VelkAIJsonWriter::putOptional(object, "etag", etag);
  VelkAIJsonWriter::putOptional(object, "lastSyncedAt", lastSyncedAt);
  VelkAIJsonWriter::putOptional(object, "lastCheckedAt", lastCheckedAt);
  VelkAIJsonWriter::putOptional(object, "catalogVersion", catalogVersion);
  return object;
}

std::optional<VelkAIModelSyncMeta> VelkAIModelSyncMeta::fromJson(const QJsonObject &object, const QString &path,
                                                                 std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIModelSyncMeta meta;
  meta.etag = reader.optionalText("etag");
  meta.lastSyncedAt = reader.optionalText("lastSyncedAt");
  meta.lastCheckedAt = reader.optionalText("lastCheckedAt");
  meta.sourceUrl = reader.text("sourceUrl");
  meta.catalogVersion = reader.optionalText("catalogVersion");
  const QString origin = reader.text("origin");
  if (!reader.ok()) {
    return std::nullopt;
  }
  const std::optional<VelkAICatalogOrigin> parsed = VelkAICatalogOrigins::fromRawValue(origin);
  // A text that names no known origin rejects the whole record, instead of leaving the default of
  // bundled in place.
  if (!parsed) {
    reader.fail(VelkAIDecodeError::Kind::invalidValue, "origin");
    return std::nullopt;
  }
  meta.origin = *parsed;
  return meta;
}
