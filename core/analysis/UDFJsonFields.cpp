// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFJsonFields.h"

#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace UDFJsonFields {

namespace {

// Reads typed members of a JSON object, checking the stored type first so that a mismatch gives a
// failure and not Qt's default value. JSON has a single number type, so both integer readers share
// one check that takes only whole numbers within int range: 3.0 gives 3, while 3.5 and 3000000000
// give nothing.
std::optional<int> asInt(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  // The range tests must stay ahead of the cast, since converting an out-of-range double to int is
  // undefined behaviour.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max() ||
      number != static_cast<double>(static_cast<int>(number))) {
    return std::nullopt;
  }
  return static_cast<int>(number);
}

} // namespace

std::optional<int> requiredInt(const QJsonObject &json, QStringView key) { return asInt(json.value(key)); }

std::optional<QString> requiredString(const QJsonObject &json, QStringView key) {
  const QJsonValue value = json.value(key);
  if (!value.isString()) {
    return std::nullopt;
  }
  return value.toString();
}

std::optional<bool> requiredBool(const QJsonObject &json, QStringView key) {
  const QJsonValue value = json.value(key);
  if (!value.isBool()) {
    return std::nullopt;
  }
  return value.toBool();
}

std::optional<QStringList> requiredStringList(const QJsonObject &json, QStringView key) {
  const QJsonValue value = json.value(key);
  if (!value.isArray()) {
    return std::nullopt;
  }
  // An empty array gives an empty list, which is a success and differs from the absent result of a
  // failure.
  QStringList list;
  for (const QJsonValue element : value.toArray()) {
    if (!element.isString()) {
      return std::nullopt;
    }
    list.append(element.toString());
  }
  return list;
}

bool readOptionalInt(const QJsonObject &json, QStringView key, std::optional<int> &out) {
  const QJsonValue value = json.value(key);
  // Cleared first, so that a value the caller held before does not survive a missing or null
  // member.
  out.reset();
  if (value.isUndefined() || value.isNull()) {
    return true;
  }
  out = asInt(value);
  return out.has_value();
}

} // namespace UDFJsonFields
