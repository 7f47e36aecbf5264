// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/AnySendableValue.h"

#include <QJsonObject>
#include <QString>

// A tool offered to the model: its function name, what it does, and its parameter schema.
struct VelkAgentToolDefinition {
  QString name;
  QString description;
  AnySendableValue::Object parametersJSON;

  // The tool's entry in an OpenAI-style "tools" list.
  QJsonObject toOpenAIDictionary() const;
  bool operator==(const VelkAgentToolDefinition &) const = default;
};

// A tool call the model asked for.
struct VelkAgentToolCall {
  QString id;
  QString name;
  AnySendableValue::Object arguments;
  bool operator==(const VelkAgentToolCall &) const = default;
};

// What the host's tool reports back; `requiresHumanAction` stops the loop after this step.
struct VelkAgentToolResult {
  bool ok = false;
  QString output;
  bool requiresHumanAction = false;
  bool operator==(const VelkAgentToolResult &) const = default;
};
