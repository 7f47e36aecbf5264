// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelModalities.h"

#include "kit/ai/VelkAIJsonReader.h"
#include "kit/ai/VelkAIJsonWriter.h"

// Converts a model's input and output lists to and from JSON. Both keys are written even when a
// list is empty, and reading asks the shared reader for its verdict only after both lists, so a
// failure gives no value instead of a half-filled one.
QJsonObject VelkAIModelModalities::toJson() const {
  return QJsonObject{{QStringLiteral("input"), VelkAIJsonWriter::texts(input)},
                     {QStringLiteral("output"), VelkAIJsonWriter::texts(output)}};
}

std::optional<VelkAIModelModalities> VelkAIModelModalities::fromJson(const QJsonObject &object, const QString &path,
                                                                     std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIModelModalities modalities{reader.textList("input"), reader.textList("output")};
  return reader.ok() ? std::optional(modalities) : std::nullopt;
}
