// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelPricing.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

// Decides whether a model costs nothing and converts its prices to and from JSON. An absent price
// counts as zero: input 0 with no output price is free, input 0 with output 0.6 is not. The free
// tier flag is not consulted, so a priced model that offers a free tier is still not free.
bool VelkAIModelPricing::isFree() const { return (!inputPer1M || *inputPer1M == 0) && (!outputPer1M || *outputPer1M == 0); }

QJsonObject VelkAIModelPricing::toJson() const {
  QJsonObject object{{QStringLiteral("currency"), currency}, {QStringLiteral("freeTierAvailable"), freeTierAvailable}};
  VelkAIJsonWriter::putOptional(object, "inputPer1M", inputPer1M);
  VelkAIJsonWriter::putOptional(object, "outputPer1M", outputPer1M);
  VelkAIJsonWriter::putOptional(object, "cachedInputPer1M", cachedInputPer1M);
  VelkAIJsonWriter::putOptional(object, "cacheWritePer1M", cacheWritePer1M);
  VelkAIJsonWriter::putOptional(object, "batchInputPer1M", batchInputPer1M);
  VelkAIJsonWriter::putOptional(object, "batchOutputPer1M", batchOutputPer1M);
  return object;
}

// Prices are read as optional decimals, so an absent one stays apart from 0 in the record even
// though isFree() treats both alike. Currency and the free tier flag go through the reader's
// non-optional calls. The reader's verdict covers all the fields together.
std::optional<VelkAIModelPricing> VelkAIModelPricing::fromJson(const QJsonObject &object, const QString &path,
                                                               std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIModelPricing pricing;
  pricing.currency = reader.text("currency");
  pricing.inputPer1M = reader.optionalDecimal("inputPer1M");
  pricing.outputPer1M = reader.optionalDecimal("outputPer1M");
  pricing.cachedInputPer1M = reader.optionalDecimal("cachedInputPer1M");
  pricing.cacheWritePer1M = reader.optionalDecimal("cacheWritePer1M");
  pricing.batchInputPer1M = reader.optionalDecimal("batchInputPer1M");
  pricing.batchOutputPer1M = reader.optionalDecimal("batchOutputPer1M");
  pricing.freeTierAvailable = reader.flag("freeTierAvailable");
  return reader.ok() ? std::optional(pricing) : std::nullopt;
}
