// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIReplyText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <charconv>
#include <cmath>

namespace VelkAIReplyText {
namespace {

// Keeps an empty text apart from a missing one: "" gives an empty string, while a number, null or
// absent member gives nothing, so callers can try the next shape.
std::optional<QString> textOf(const QJsonValue &value) {
  return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The "text" texts of an array of objects; none when the value is no such array.
std::optional<QStringList> partTexts(const QJsonValue &value) {
  if (!value.isArray()) {
    return std::nullopt;
  }
  QStringList parts;
  for (const QJsonValue &part : value.toArray()) {
    // One element that is no object rejects the whole array, whereas an object without a "text"
    // string is merely skipped.
    if (!part.isObject()) {
      return std::nullopt;
    }
    if (std::optional<QString> text = textOf(part.toObject().value(QStringLiteral("text")))) {
      parts.append(*text);
    }
  }
  return parts;
}

// Serves both an Ollama answer and a single OpenAI choice, since each keeps its text under
// message.content.
std::optional<QString> messageContent(const QJsonObject &holder) {
  const QJsonValue message = holder.value(QStringLiteral("message"));
  if (!message.isObject()) {
    return std::nullopt;
  }
  return textOf(message.toObject().value(QStringLiteral("content")));
}

} // namespace

std::optional<QJsonObject> firstChoice(const QJsonObject &object) {
  const QJsonValue choices = object.value(QStringLiteral("choices"));
  if (!choices.isArray() || choices.toArray().isEmpty()) {
    return std::nullopt;
  }
  // Each element is checked although only the first is used: a list of one object and the number 5
  // gives nothing.
  for (const QJsonValue &choice : choices.toArray()) {
    if (!choice.isObject()) {
      return std::nullopt;
    }
  }
  return choices.toArray().first().toObject();
}

// Tries the OpenAI shape, then Ollama chat, then Ollama generate. A text content in the first
// choice ends the search even when it is blank, but parts that join to nothing let it go on.
std::optional<QString> nonStreamingContent(const QJsonObject &object) {
  if (std::optional<QJsonObject> choice = firstChoice(object)) {
    const QJsonValue message = choice->value(QStringLiteral("message"));
    if (message.isObject()) {
      const QJsonValue content = message.toObject().value(QStringLiteral("content"));
      if (content.isString()) {
        return content.toString().trimmed();
      }
      if (std::optional<QStringList> parts = partTexts(content)) {
        // Parts of a whole answer are set on separate lines; stream parts are joined without a
        // separator, as a fragment may end inside a word.
        const QString joined = parts->join(u'\n').trimmed();
        if (!joined.isEmpty()) {
          return joined;
        }
      }
    }
  }
  if (std::optional<QString> content = messageContent(object)) {
    return content->trimmed();
  }
  if (std::optional<QString> response = textOf(object.value(QStringLiteral("response")))) {
    return response->trimmed();
  }
  return std::nullopt;
}

// The fragment is not trimmed, because a space at its edge may be the one between two words of the
// reply.
std::optional<QString> ollamaStreamDelta(const QJsonObject &object) {
  if (std::optional<QString> content = messageContent(object)) {
    return content;
  }
  return textOf(object.value(QStringLiteral("response")));
}

std::optional<QString> openAIStreamDelta(const QJsonObject &object) {
  const std::optional<QJsonObject> choice = firstChoice(object);
  if (!choice) {
    return std::nullopt;
  }
  const QJsonValue delta = choice->value(QStringLiteral("delta"));
  if (delta.isObject()) {
    const QJsonValue content = delta.toObject().value(QStringLiteral("content"));
    if (content.isString()) {
      return content.toString();
    }
    if (std::optional<QStringList> parts = partTexts(content)) {
      const QString joined = parts->join(QString());
      // Parts without any text give no fragment, while a plain text content is passed on even when
      // empty.
      return joined.isEmpty() ? std::nullopt : std::optional<QString>(joined);
    }
  }
  // Reached when there is no delta object or its content is neither text nor parts, as in an event
  // that carries only a role.
  if (std::optional<QString> content = messageContent(*choice)) {
    return content;
  }
  return textOf(choice->value(QStringLiteral("text")));
}

std::optional<double> finiteDouble(const QJsonValue &value) {
  if (value.isDouble()) {
    const double number = value.toDouble();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  if (value.isString()) {
    return finiteDouble(value.toString().toUtf8());
  }
  return std::nullopt;
}

std::optional<double> finiteDouble(const QByteArray &text) {
  const QByteArray trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    return std::nullopt;
  }
  const char *begin = trimmed.constData();
  const char *end = begin + trimmed.size();
  // from_chars takes a minus sign but no plus, so one plus is stepped over: "+1.5" reads as 1.5.
  if (*begin == '+') {
    ++begin;
  }
  double number = 0;
  // from_chars ignores the locale, so a Turkish numeric locale cannot change the reading.
  const auto [stop, error] = std::from_chars(begin, end, number);
  // The whole text must be used up: "12 ms" stops after the 2 and gives nothing. from_chars also
  // reads "inf" and "nan", which the finite test turns away.
  if (error != std::errc() || stop != end || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

std::optional<QJsonObject> parseObject(const QByteArray &bytes) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  // A top-level array is valid JSON but still gives nothing.
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  return document.object();
}

} // namespace VelkAIReplyText
