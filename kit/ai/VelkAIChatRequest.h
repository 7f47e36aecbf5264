// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIEndpoint.h"

#include <QByteArray>
#include <QNetworkRequest>

#include <chrono>

// The POST of a chat request: headers by provider, the body as given.
namespace VelkAIChatRequest {
QNetworkRequest build(const VelkAIEndpoint &endpoint, VelkAIProvider provider, bool streamed, std::chrono::milliseconds timeout);
// The two-message body of the client.
QByteArray promptBody(const QString &model, const QString &systemPrompt, const QString &userPrompt, VelkAIProvider provider,
                      bool streamed);
} // namespace VelkAIChatRequest
