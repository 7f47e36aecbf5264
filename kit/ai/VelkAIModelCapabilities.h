// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>

#include <optional>

// What a model can do: fifteen flags, all required in the catalogue.
struct VelkAIModelCapabilities {
  // Each flag needs its row in the table of VelkAIModelCapabilities.cpp: without one it is neither
  // written nor read, and stays false in a record made by fromJson.
  bool toolCalling = false;
  bool parallelToolCalling = false;
  bool vision = false;
  bool reasoning = false;
  bool structuredOutputs = false;
  bool jsonMode = false;
  bool streaming = false;
  bool systemPrompt = false;
  bool promptCaching = false;
  bool webSearch = false;
  bool computerUse = false;
  bool codeExecution = false;
  bool pdfInput = false;
  bool audioInput = false;
  bool audioOutput = false;

  QJsonObject toJson() const;
  // Gives none on a fault; the first one is stored in `error`, unless that is null or already
  // holds one.
  static std::optional<VelkAIModelCapabilities> fromJson(const QJsonObject &object, const QString &path = {},
                                                         std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAIModelCapabilities &) const = default;
};
