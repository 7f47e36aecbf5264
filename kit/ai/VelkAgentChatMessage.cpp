// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAgentChatMessage.h"

#include <QJsonArray>

// Converts transcript messages to and from JSON. Writing hands the steps to VelkAgentStepRecord
// and the dates to VelkAgentDates; reading goes back through the same helpers, checks all
// top-level fields first and then the steps, and yields either a complete message or nothing. The
// role words written here are the ones reading accepts, so both directions must change together.
QString VelkAgentChatMessage::roleText(Role role) {
  return role == Role::assistant ? QStringLiteral("assistant") : QStringLiteral("user");
}

std::optional<VelkAgentChatMessage::Role> VelkAgentChatMessage::roleFromText(const QString &text) {
  if (text == QLatin1String("user")) {
    return Role::user;
  }
  if (text == QLatin1String("assistant")) {
    return Role::assistant;
  }
  return std::nullopt;
}

QJsonObject VelkAgentChatMessage::toJson() const {
  QJsonArray stepArray;
  for (const VelkAgentStepRecord &step : steps) {
    stepArray.append(step.toJson());
  }
  // The id is written without braces, which gives the 36 characters that readUuid insists on when
  // the message is loaded again.
  return QJsonObject{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
                     {QStringLiteral("role"), roleText(role)},
                     {QStringLiteral("text"), text},
                     {QStringLiteral("steps"), stepArray},
                     {QStringLiteral("isError"), isError},
                     {QStringLiteral("timestamp"), VelkAgentDates::write(timestamp)}};
}

std::optional<VelkAgentChatMessage> VelkAgentChatMessage::fromJson(const QJsonObject &object) {
  const std::optional<QUuid> id = VelkAgentDates::readUuid(object.value(QStringLiteral("id")));
  const QJsonValue role = object.value(QStringLiteral("role"));
  const std::optional<Role> parsedRole = role.isString() ? roleFromText(role.toString()) : std::nullopt;
  const QJsonValue text = object.value(QStringLiteral("text"));
  const QJsonValue stepValues = object.value(QStringLiteral("steps"));
  const QJsonValue isError = object.value(QStringLiteral("isError"));
  const std::optional<QDateTime> timestamp = VelkAgentDates::read(object.value(QStringLiteral("timestamp")));
  // A missing key reads as an undefined value and fails these tests just like a value of the wrong
  // type.
  if (!id || !parsedRole || !text.isString() || !stepValues.isArray() || !isError.isBool() || !timestamp) {
    return std::nullopt;
  }
  QList<VelkAgentStepRecord> steps;
  for (const QJsonValue &value : stepValues.toArray()) {
    std::optional<VelkAgentStepRecord> step = value.isObject() ? VelkAgentStepRecord::fromJson(value.toObject()) : std::nullopt;
    // One unreadable step rejects the whole message instead of being dropped; an empty list is
    // fine.
    if (!step) {
      return std::nullopt;
    }
    steps.append(*step);
  }
  return VelkAgentChatMessage{*id, *parsedRole, text.toString(), steps, isError.toBool(), *timestamp};
}
