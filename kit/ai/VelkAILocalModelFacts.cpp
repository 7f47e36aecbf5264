// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAILocalModelFacts.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

// Turns the facts into a JSON object and back. An unset field is left out when writing, and an
// absent key is read as unset, so a record survives the round trip. Each key is spelled once in
// either method, so a new field has to be added to both under the same text.
QJsonObject VelkAILocalModelFacts::toJson() const {
  QJsonObject object;
  VelkAIJsonWriter::putOptional(object, "parameterSizeB", parameterSizeB);
  VelkAIJsonWriter::putOptional(object, "activeParametersB", activeParametersB);
  VelkAIJsonWriter::putOptional(object, "architecture", architecture);
  VelkAIJsonWriter::putOptional(object, "quantizationDefault", quantizationDefault);
  // Chooses the QStringList overload, which writes a JSON array.
  VelkAIJsonWriter::putOptional(object, "quantizations", quantizations);
  VelkAIJsonWriter::putOptional(object, "minRamGb", minRamGb);
  VelkAIJsonWriter::putOptional(object, "recommendedRamGb", recommendedRamGb);
  VelkAIJsonWriter::putOptional(object, "diskSizeGb", diskSizeGb);
  VelkAIJsonWriter::putOptional(object, "kvCacheMbPer4k", kvCacheMbPer4k);
  VelkAIJsonWriter::putOptional(object, "appleSiliconOptimized", appleSiliconOptimized);
  VelkAIJsonWriter::putOptional(object, "ollamaTag", ollamaTag);
  VelkAIJsonWriter::putOptional(object, "lmStudioId", lmStudioId);
  VelkAIJsonWriter::putOptional(object, "mlxRepo", mlxRepo);
  VelkAIJsonWriter::putOptional(object, "huggingFaceRepo", huggingFaceRepo);
  return object;
}

std::optional<VelkAILocalModelFacts> VelkAILocalModelFacts::fromJson(const QJsonObject &object, const QString &path,
                                                                     std::optional<VelkAIDecodeError> *error) {
  // `error` is filled when this reader is destroyed on return, and only if a fault was found.
  VelkAIJsonReader reader(object, path, error);
  VelkAILocalModelFacts facts;
  facts.parameterSizeB = reader.optionalDecimal("parameterSizeB");
  facts.activeParametersB = reader.optionalDecimal("activeParametersB");
  facts.architecture = reader.optionalText("architecture");
  facts.quantizationDefault = reader.optionalText("quantizationDefault");
  facts.quantizations = reader.optionalTextList("quantizations");
  facts.minRamGb = reader.optionalDecimal("minRamGb");
  facts.recommendedRamGb = reader.optionalDecimal("recommendedRamGb");
  facts.diskSizeGb = reader.optionalDecimal("diskSizeGb");
  // Read as a whole number: 4.5 here is a fault, while the decimal fields accept it.
  facts.kvCacheMbPer4k = reader.optionalInteger("kvCacheMbPer4k");
  facts.appleSiliconOptimized = reader.optionalFlag("appleSiliconOptimized");
  facts.ollamaTag = reader.optionalText("ollamaTag");
  facts.lmStudioId = reader.optionalText("lmStudioId");
  facts.mlxRepo = reader.optionalText("mlxRepo");
  facts.huggingFaceRepo = reader.optionalText("huggingFaceRepo");
  // An empty object gives a record with nothing set, not none. A single value of the wrong kind,
  // such as minRamGb given as a text, refuses the whole record.
  return reader.ok() ? std::optional(facts) : std::nullopt;
}
