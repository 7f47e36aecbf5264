// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelPerformance.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

// Converts a model's speed and score figures to and from JSON. The speed tier is written
// unconditionally, while the numeric figures go through the writer's optional path. Reading uses
// the same key names, so a key renamed on one side must be renamed on the other.
QJsonObject VelkAIModelPerformance::toJson() const {
  QJsonObject object{{QStringLiteral("speedTier"), speedTier}};
  VelkAIJsonWriter::putOptional(object, "tokensPerSecEstimate", tokensPerSecEstimate);
  VelkAIJsonWriter::putOptional(object, "ttftMsEstimate", ttftMsEstimate);
  VelkAIJsonWriter::putOptional(object, "qualityScore", qualityScore);
  VelkAIJsonWriter::putOptional(object, "codingScore", codingScore);
  VelkAIJsonWriter::putOptional(object, "agenticScore", agenticScore);
  VelkAIJsonWriter::putOptional(object, "visionScore", visionScore);
  VelkAIJsonWriter::putOptional(object, "reasoningScore", reasoningScore);
  return object;
}

// Each read reports to the one reader, which holds the path and the error slot. The fields are
// filled without checking in between, and the verdict at the end decides whether the caller gets
// the whole record or nothing.
std::optional<VelkAIModelPerformance> VelkAIModelPerformance::fromJson(const QJsonObject &object, const QString &path,
                                                                       std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIModelPerformance performance;
  performance.speedTier = reader.text("speedTier");
  performance.tokensPerSecEstimate = reader.optionalInteger("tokensPerSecEstimate");
  performance.ttftMsEstimate = reader.optionalInteger("ttftMsEstimate");
  performance.qualityScore = reader.optionalInteger("qualityScore");
  performance.codingScore = reader.optionalInteger("codingScore");
  performance.agenticScore = reader.optionalInteger("agenticScore");
  performance.visionScore = reader.optionalInteger("visionScore");
  performance.reasoningScore = reader.optionalInteger("reasoningScore");
  return reader.ok() ? std::optional(performance) : std::nullopt;
}
