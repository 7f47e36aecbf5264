// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAgentStepRecord.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One message of the chat transcript a host keeps and passes back as history. Its steps and
// error messages are never sent to the model.
struct VelkAgentChatMessage {
  enum class Role { user, assistant };

  QUuid id;
  Role role = Role::user;
  QString text;
  QList<VelkAgentStepRecord> steps;
  bool isError = false;
  QDateTime timestamp;

  static QString roleText(Role role);
  static std::optional<Role> roleFromText(const QString &text);

  QJsonObject toJson() const;
  // Strict: every key required with its type; a role other than "user" and "assistant" fails.
  static std::optional<VelkAgentChatMessage> fromJson(const QJsonObject &object);
  bool operator==(const VelkAgentChatMessage &) const = default;
};
