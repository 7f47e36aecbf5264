// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// One executed tool step: the tool, a one-line summary with secret-looking arguments masked,
// and whether it did its work.
struct VelkAgentStepRecord {
  QUuid id;
  QString toolName;
  QString summary;
  bool ok = false;
  QDateTime timestamp;

  // Dates are ISO 8601 in UTC with milliseconds.
  QJsonObject toJson() const;
  static std::optional<VelkAgentStepRecord> fromJson(const QJsonObject &object);
  bool operator==(const VelkAgentStepRecord &) const = default;
};

namespace VelkAgentDates {
QString write(const QDateTime &moment);
std::optional<QDateTime> read(const QJsonValue &value);
std::optional<QUuid> readUuid(const QJsonValue &value);
} // namespace VelkAgentDates
