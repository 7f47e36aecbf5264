// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>

// Writing records: every required field, and an optional one only when it is set.
namespace VelkAIJsonWriter {

inline QJsonArray texts(const QStringList &list) { return QJsonArray::fromStringList(list); }

template <typename T> void putOptional(QJsonObject &object, const char *key, const std::optional<T> &value) {
  if (value) {
    object.insert(QLatin1String(key), *value);
  }
}

inline void putOptional(QJsonObject &object, const char *key, const std::optional<QStringList> &value) {
  if (value) {
    object.insert(QLatin1String(key), texts(*value));
  }
}

template <typename T> QJsonArray records(const QList<T> &list) {
  QJsonArray array;
  for (const T &element : list) {
    array.append(element.toJson());
  }
  return array;
}

} // namespace VelkAIJsonWriter
