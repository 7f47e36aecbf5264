// SPDX-License-Identifier: LicenseRef-Proprietary
// Template members of VelkCreditsJsonReader; included by its header only.
#pragma once

#include <QJsonArray>

template <typename T> std::optional<QList<T>> VelkCreditsJsonReader::recordList(const QString &key, const QJsonArray &array) {
  QList<T> out;
  for (qsizetype i = 0; i < array.size() && ok(); ++i) {
    const QString itemKey = key + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
    if (!array.at(i).isObject()) {
      fail(itemKey, QStringLiteral("expected an object"));
      break;
    }
    VelkCreditsDecoded<T> item = T::fromJson(array.at(i).toObject(), childPath(itemKey));
    if (auto *error = std::get_if<VelkCreditsDecodeError>(&item)) {
      m_error = *error;
      break;
    }
    out.append(std::get<T>(std::move(item)));
  }
  if (!ok()) {
    return std::nullopt;
  }
  return out;
}

template <typename T> std::optional<QList<T>> VelkCreditsJsonReader::optionalRecordList(const QString &key) {
  std::optional<QJsonArray> array = optionalArray(key);
  if (!array) {
    return std::nullopt;
  }
  return recordList<T>(key, *array);
}

template <typename T> QList<T> VelkCreditsJsonReader::requiredRecordList(const QString &key) {
  const QJsonArray array = requiredArray(key);
  return recordList<T>(key, array).value_or(QList<T>{});
}

template <typename T> std::optional<T> VelkCreditsJsonReader::optionalRecord(const QString &key) {
  std::optional<QJsonObject> object = optionalObject(key);
  if (!object) {
    return std::nullopt;
  }
  VelkCreditsDecoded<T> item = T::fromJson(*object, childPath(key));
  if (auto *error = std::get_if<VelkCreditsDecodeError>(&item)) {
    m_error = *error;
    return std::nullopt;
  }
  return std::get<T>(std::move(item));
}
