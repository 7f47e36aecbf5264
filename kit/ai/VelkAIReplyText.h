// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QNetworkReply>
#include <QString>

#include <optional>
#include <utility>

// Reading the answers of chat services, tolerantly: members of another kind are passed over.
namespace VelkAIReplyText {

// The reply text of a whole answer (OpenAI choices, Ollama chat or generate), trimmed.
std::optional<QString> nonStreamingContent(const QJsonObject &object);
// The fragment of one Ollama stream line.
std::optional<QString> ollamaStreamDelta(const QJsonObject &object);
// The fragment of one OpenAI-style stream event.
std::optional<QString> openAIStreamDelta(const QJsonObject &object);

// A JSON number, or a text that reads as one after trimming; only finite values.
std::optional<double> finiteDouble(const QJsonValue &value);
std::optional<double> finiteDouble(const QByteArray &text);

// The first element of "choices" when that is a non-empty array of objects.
std::optional<QJsonObject> firstChoice(const QJsonObject &object);

// The JSON object of `bytes`, or none.
std::optional<QJsonObject> parseObject(const QByteArray &bytes);

} // namespace VelkAIReplyText
