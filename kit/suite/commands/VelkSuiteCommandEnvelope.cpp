// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCommandEnvelope.h"

#include "kit/suite/VelkSuiteDate.h"
#include "kit/suite/VelkSuiteJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTimeZone>

#include <limits>

namespace {

// The hyphenated 36-character form only; braces and other spellings are not the wire form.
std::optional<QUuid> readUuid(const QJsonValue &value) {
  // The length test shuts out the braced spelling, 38 characters long, which QUuid::fromString
  // would otherwise accept.
  if (!value.isString() || value.toString().size() != 36)
    return std::nullopt;
  const QUuid id = QUuid::fromString(value.toString());
  // fromString reports failure as a null id, but the all-zero text also parses to a null id.
  // Comparing the text tells the two apart, so only a failed parse is refused.
  if (id.isNull() && value.toString() != QUuid().toString(QUuid::WithoutBraces))
    return std::nullopt;
  return id;
}

// Only the sender's own form, "…Z"; an offset or a fraction of a second is not accepted.
std::optional<QDateTime> readTimestamp(const QJsonValue &value) {
  if (!value.isString() || !value.toString().endsWith(QLatin1Char('Z')))
    return std::nullopt;
  return VelkSuiteDate::parse(value.toString());
}

// Absent (or null) is fine; present, the value must have the right type. False when it has not.
bool readOptionalText(const QJsonObject &object, const char *key, std::optional<QString> &field) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull())
    return true;
  if (!value.isString())
    return false;
  // An empty string still fills the field, so it stays distinct from an absent key, which leaves
  // the field as the caller set it.
  field = value.toString();
  return true;
}

bool readOptionalPID(const QJsonObject &object, std::optional<std::int32_t> &field) {
  const QJsonValue value = object.value(QLatin1String("targetPID"));
  if (value.isUndefined() || value.isNull())
    return true;
  // The bounds are those of the field's own type, so a number within them survives the cast below.
  // Zero and negative ids lie inside them too; whether a process may be acted on is a separate
  // question, answered by isAcceptableTargetPID.
  const auto number = VelkSuiteJson::integer(value, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max());
  if (!number)
    return false;
  field = static_cast<std::int32_t>(*number);
  return true;
}

} // namespace

VelkSuiteCommandEnvelope VelkSuiteCommandEnvelope::make(VelkSuiteCommandKind kind, VelkSuiteApp from, VelkSuiteApp to,
                                                        std::optional<std::int32_t> targetPID, std::optional<QString> targetName,
                                                        std::optional<QString> payload) {
  // The values go in by position, in the order of the struct's fields, not of the parameters: kind
  // comes first above but fifth here. Swapping from and to, or the two texts, would still compile.
  return {QUuid::createUuid(), QDateTime::currentDateTimeUtc(), from, to, kind, targetPID, std::move(targetName),
          std::move(payload)};
}

QByteArray VelkSuiteCommandEnvelope::toJson() const {
  QJsonObject object;
  // Letters go out in upper case; readUuid takes either case, since QUuid parses hexadecimal
  // digits without regard to it.
  object.insert(QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper());
  object.insert(QStringLiteral("timestamp"), VelkSuiteDate::format(timestamp));
  object.insert(QStringLiteral("sourceApp"), sourceApp.rawValue());
  object.insert(QStringLiteral("targetApp"), targetApp.rawValue());
  object.insert(QStringLiteral("kind"), kind.rawValue());
  if (targetPID)
    object.insert(QStringLiteral("targetPID"), static_cast<qint64>(*targetPID));
  if (targetName)
    object.insert(QStringLiteral("targetName"), *targetName);
  if (payload)
    object.insert(QStringLiteral("payload"), *payload);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<VelkSuiteCommandEnvelope> VelkSuiteCommandEnvelope::fromJson(const QByteArray &bytes) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  // Valid JSON with an array at the top is refused here as well.
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return std::nullopt;
  const QJsonObject object = document.object();
  const auto id = readUuid(object.value(QStringLiteral("id")));
  const auto timestamp = readTimestamp(object.value(QStringLiteral("timestamp")));
  const auto source = VelkSuiteApp::fromJson(object.value(QStringLiteral("sourceApp")));
  const auto target = VelkSuiteApp::fromJson(object.value(QStringLiteral("targetApp")));
  const QJsonValue kindValue = object.value(QStringLiteral("kind"));
  const auto kind = kindValue.isString() ? VelkSuiteCommandKind::fromRawValue(kindValue.toString()) : std::nullopt;
  // All five required values are tested together before any is dereferenced below.
  if (!id || !timestamp || !source || !target || !kind)
    return std::nullopt;
  VelkSuiteCommandEnvelope envelope{*id, *timestamp, *source, *target, *kind, std::nullopt, std::nullopt, std::nullopt};
  // The optional fields start empty and are filled in place. One mistyped value discards the whole
  // envelope, so a caller never receives a half-read command.
  if (!readOptionalPID(object, envelope.targetPID) || !readOptionalText(object, "targetName", envelope.targetName) ||
      !readOptionalText(object, "payload", envelope.payload))
    return std::nullopt;
  return envelope;
}
