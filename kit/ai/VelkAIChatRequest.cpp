// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIChatRequest.h"

#include "kit/ai/VelkAIHttp.h"
#include "kit/credits/VelkCreditsAccountManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace VelkAIChatRequest {

// Builds the two halves of a chat call, the request with its headers and the JSON body, for the
// caller to send together. Both take the provider and the streamed flag, and these must match
// between the two calls, or the headers announce another kind of answer than the body asks for.
QNetworkRequest build(const VelkAIEndpoint &endpoint, VelkAIProvider provider, bool streamed, std::chrono::milliseconds timeout) {
  QNetworkRequest request = VelkAIHttp::request(endpoint.url, timeout);
  request.setRawHeader("Content-Type", "application/json");
  // The local Ollama server streams one JSON object per line rather than server-sent events, so it
  // is not asked for an event stream.
  if (streamed && provider != VelkAIProvider::ollamaLocal) {
    request.setRawHeader("Accept", "text/event-stream");
  }
  if (endpoint.bearer) {
    request.setRawHeader("Authorization", "Bearer " + VelkAIHttp::headerValue(*endpoint.bearer));
  }
  if (endpoint.sendsAppHeader) {
    request.setRawHeader("X-Zarnow-App", VelkAIHttp::headerValue(VelkCreditsAccountManager::currentAppHeader()));
  }
  return request;
}

QByteArray promptBody(const QString &model, const QString &systemPrompt, const QString &userPrompt, VelkAIProvider provider,
                      bool streamed) {
  QJsonObject body{
      {QStringLiteral("model"), model},
      {QStringLiteral("messages"),
       QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("system")}, {QStringLiteral("content"), systemPrompt}},
                  QJsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), userPrompt}}}}};
  if (streamed) {
    body.insert(QStringLiteral("stream"), true);
  } else if (provider == VelkAIProvider::ollamaLocal) {
    // Ollama streams unless told otherwise, so a single answer needs an explicit false. For other
    // providers the member is left out.
    body.insert(QStringLiteral("stream"), false);
  }
  return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace VelkAIChatRequest
