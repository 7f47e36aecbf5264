// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAgentToolDefinition.h"

// Nests the name, description and parameter schema under "function", converting the schema from
// AnySendableValue to plain JSON on the way.
QJsonObject VelkAgentToolDefinition::toOpenAIDictionary() const {
  return QJsonObject{{QStringLiteral("type"), QStringLiteral("function")},
                     {QStringLiteral("function"),
                      QJsonObject{{QStringLiteral("name"), name},
                                  {QStringLiteral("description"), description},
                                  {QStringLiteral("parameters"), AnySendableValue::objectToFoundation(parametersJSON)}}}};
}
