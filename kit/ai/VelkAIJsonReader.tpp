// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonArray>

template <typename T, typename Read> T VelkAIJsonReader::record(const char *key, Read read) {
  std::optional<QJsonValue> value = required(key);
  if (!value) {
    return T{};
  }
  if (!value->isObject()) {
    fail(VelkAIDecodeError::Kind::wrongKind, key);
    return T{};
  }
  std::optional<VelkAIDecodeError> inner;
  std::optional<T> decoded = read(value->toObject(), pathOf(key), &inner);
  take(inner);
  return decoded.value_or(T{});
}

template <typename T, typename Read> std::optional<T> VelkAIJsonReader::optionalRecord(const char *key, Read read) {
  std::optional<QJsonValue> value = optional(key);
  if (!value) {
    return std::nullopt;
  }
  if (!value->isObject()) {
    fail(VelkAIDecodeError::Kind::wrongKind, key);
    return std::nullopt;
  }
  std::optional<VelkAIDecodeError> inner;
  std::optional<T> decoded = read(value->toObject(), pathOf(key), &inner);
  take(inner);
  return decoded;
}

template <typename T, typename Read> QList<T> VelkAIJsonReader::recordList(const char *key, Read read) {
  std::optional<QJsonValue> value = required(key);
  QList<T> out;
  if (!value) {
    return out;
  }
  if (!value->isArray()) {
    fail(VelkAIDecodeError::Kind::wrongKind, key);
    return out;
  }
  const QJsonArray array = value->toArray();
  for (qsizetype i = 0; i < array.size() && ok(); ++i) {
    const QString path = pathOf(key) + u'[' + QString::number(i) + u']';
    if (!array.at(i).isObject()) {
      take(VelkAIDecodeError{VelkAIDecodeError::Kind::wrongKind, path});
      break;
    }
    std::optional<VelkAIDecodeError> inner;
    std::optional<T> decoded = read(array.at(i).toObject(), path, &inner);
    take(inner);
    if (decoded) {
      out.append(std::move(*decoded));
    }
  }
  return out;
}
