// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAgentStepRecord.h"

#include <QJsonValue>

namespace VelkAgentDates {

// Converts step records to and from JSON and holds the date and id helpers that chat messages
// share. Writing normalises dates to UTC, and reading reports malformed input as an empty
// optional, which makes the enclosing record fail as a whole.
QString write(const QDateTime &moment) { return moment.toUTC().toString(Qt::ISODateWithMs); }

std::optional<QDateTime> read(const QJsonValue &value) {
  if (!value.isString()) {
    return std::nullopt;
  }
  const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
  return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
}

std::optional<QUuid> readUuid(const QJsonValue &value) {
  // 36 is 32 hex digits plus four hyphens. The 38-character form in braces, which QUuid would
  // parse, is refused here.
  if (!value.isString() || value.toString().size() != 36) {
    return std::nullopt;
  }
  const QUuid id = QUuid::fromString(value.toString());
  // QUuid returns the null id for text it cannot parse, so a null id counts as a failed read.
  return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

} // namespace VelkAgentDates

QJsonObject VelkAgentStepRecord::toJson() const {
  return QJsonObject{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
                     {QStringLiteral("toolName"), toolName},
                     {QStringLiteral("summary"), summary},
                     {QStringLiteral("ok"), ok},
                     {QStringLiteral("timestamp"), VelkAgentDates::write(timestamp)}};
}

std::optional<VelkAgentStepRecord> VelkAgentStepRecord::fromJson(const QJsonObject &object) {
  const std::optional<QUuid> id = VelkAgentDates::readUuid(object.value(QStringLiteral("id")));
  const QJsonValue toolName = object.value(QStringLiteral("toolName"));
  const QJsonValue summary = object.value(QStringLiteral("summary"));
  const QJsonValue ok = object.value(QStringLiteral("ok"));
  const std::optional<QDateTime> timestamp = VelkAgentDates::read(object.value(QStringLiteral("timestamp")));
  // Empty strings pass for the tool name and summary; only their type is checked.
  if (!id || !toolName.isString() || !summary.isString() || !ok.isBool() || !timestamp) {
    return std::nullopt;
  }
  return VelkAgentStepRecord{*id, toolName.toString(), summary.toString(), ok.toBool(), *timestamp};
}
