// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelCapabilities.h"

#include "kit/ai/VelkAIJsonReader.h"

#include <array>
#include <utility>

namespace {

using Flag = bool VelkAIModelCapabilities::*;

// The flags with their keys, in catalogue order.
const std::array<std::pair<const char *, Flag>, 15> &flags() {
  // Writing and reading both run through this table, so a flag is spelled in one place. A new flag
  // needs its row and a higher count here and in the return type; a count above the number of rows
  // would leave null keys at the end.
  static const std::array<std::pair<const char *, Flag>, 15> table{{
      {"toolCalling", &VelkAIModelCapabilities::toolCalling},
      {"parallelToolCalling", &VelkAIModelCapabilities::parallelToolCalling},
      {"vision", &VelkAIModelCapabilities::vision},
      {"reasoning", &VelkAIModelCapabilities::reasoning},
      {"structuredOutputs", &VelkAIModelCapabilities::structuredOutputs},
      {"jsonMode", &VelkAIModelCapabilities::jsonMode},
      {"streaming", &VelkAIModelCapabilities::streaming},
      {"systemPrompt", &VelkAIModelCapabilities::systemPrompt},
      {"promptCaching", &VelkAIModelCapabilities::promptCaching},
      {"webSearch", &VelkAIModelCapabilities::webSearch},
      {"computerUse", &VelkAIModelCapabilities::computerUse},
      {"codeExecution", &VelkAIModelCapabilities::codeExecution},
      {"pdfInput", &VelkAIModelCapabilities::pdfInput},
      {"audioInput", &VelkAIModelCapabilities::audioInput},
      {"audioOutput", &VelkAIModelCapabilities::audioOutput},
  }};
  return table;
}

} // namespace

QJsonObject VelkAIModelCapabilities::toJson() const {
  QJsonObject object;
  for (const auto &[key, flag] : flags()) {
    // False flags are written as well, since fromJson refuses a record that lacks one.
    object.insert(QLatin1String(key), this->*flag);
  }
  return object;
}

std::optional<VelkAIModelCapabilities> VelkAIModelCapabilities::fromJson(const QJsonObject &object, const QString &path,
                                                                         std::optional<VelkAIDecodeError> *error) {
  VelkAIJsonReader reader(object, path, error);
  VelkAIModelCapabilities capabilities;
  // The loop needs no early exit: after a fault the reader answers false for the rest. The table's
  // order decides which fault is kept, so with toolCalling and vision both missing, toolCalling is
  // reported.
  for (const auto &[key, flag] : flags()) {
    capabilities.*flag = reader.flag(key);
  }
  return reader.ok() ? std::optional(capabilities) : std::nullopt;
}
