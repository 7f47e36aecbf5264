// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsDecodeError.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// Typed reads from a JSON object for the credits records. A key that is missing or null is
// absent; a key holding the wrong JSON type is an error, never silently defaulted. The first
// error is kept and every later read is skipped, so a record reads its keys in one group and
// checks `ok()` once.
class VelkCreditsJsonReader {
public:
  VelkCreditsJsonReader(const QJsonObject &object, QString path = {});

  std::optional<QString> optionalText(const QString &key);
  std::optional<qint64> optionalInt64(const QString &key);
  std::optional<double> optionalDouble(const QString &key);
  std::optional<bool> optionalBool(const QString &key);
  std::optional<QJsonObject> optionalObject(const QString &key);
  std::optional<QJsonArray> optionalArray(const QString &key);

  QString requiredText(const QString &key);
  qint64 requiredInt64(const QString &key);
  double requiredDouble(const QString &key);
  QJsonArray requiredArray(const QString &key);

  // A list of texts under `key`, each element required to be a text.
  QStringList requiredTextList(const QString &key);

  // Decodes `T` from each element (objects only) under `key` with `T::fromJson`.
  template <typename T> std::optional<QList<T>> optionalRecordList(const QString &key);
  template <typename T> QList<T> requiredRecordList(const QString &key);
  template <typename T> std::optional<T> optionalRecord(const QString &key);

  bool ok() const { return !m_error.has_value(); }
  const std::optional<VelkCreditsDecodeError> &error() const { return m_error; }
  void fail(const QString &key, const QString &problem);

private:
  QJsonValue present(const QString &key); // undefined when missing or null
  QJsonValue required(const QString &key);
  template <typename T> T requiredOf(const QString &key, std::optional<T> (VelkCreditsJsonReader::*read)(const QString &));
  QString childPath(const QString &key) const;
  template <typename T> std::optional<QList<T>> recordList(const QString &key, const QJsonArray &array);

  QJsonObject m_object;
  QString m_path;
  std::optional<VelkCreditsDecodeError> m_error;
};

// A record or the reason it did not decode.
template <typename T> using VelkCreditsDecoded = std::variant<T, VelkCreditsDecodeError>;

// A JSON integer that fits a signed 64-bit value: integral numbers only (1.0 passes, 1.5 and
// 1e300 do not).
std::optional<qint64> velkCreditsJsonInt64(const QJsonValue &value);

// The object of a whole answer body, or an error when the body is no JSON object.
VelkCreditsDecoded<QJsonObject> velkCreditsParseObject(const QByteArray &body);

#include "kit/credits/VelkCreditsJson.tpp"
