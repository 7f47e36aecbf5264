// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// Strict reading of one record: every required key present, not null and of its kind;
// optional keys absent, null or of their kind. The first fault is kept and every later read
// answers a blank value, so a record is read field after field and checked once at the end.
class VelkAIJsonReader {
public:
  VelkAIJsonReader(const QJsonObject &object, QString path, std::optional<VelkAIDecodeError> *sink = nullptr);
  ~VelkAIJsonReader();
  VelkAIJsonReader(const VelkAIJsonReader &) = delete;
  VelkAIJsonReader &operator=(const VelkAIJsonReader &) = delete;

  QString text(const char *key);
  std::optional<QString> optionalText(const char *key);
  qint64 integer(const char *key);
  std::optional<qint64> optionalInteger(const char *key);
  double decimal(const char *key);
  std::optional<double> optionalDecimal(const char *key);
  bool flag(const char *key);
  std::optional<bool> optionalFlag(const char *key);
  // A JSON array of texts as a list; none when the value is not one.
  static std::optional<QStringList> textsOf(const QJsonValue &value);
  QStringList textList(const char *key);
  std::optional<QStringList> optionalTextList(const char *key);
  // A nested record, read by `read` (a function of the object and its path).
  template <typename T, typename Read> T record(const char *key, Read read);
  template <typename T, typename Read> std::optional<T> optionalRecord(const char *key, Read read);
  template <typename T, typename Read> QList<T> recordList(const char *key, Read read);

  // Marks the record faulty (for checks beyond the kinds, such as an enumeration's texts).
  void fail(VelkAIDecodeError::Kind kind, const char *key);
  bool ok() const { return !m_error.has_value(); }
  const std::optional<VelkAIDecodeError> &error() const { return m_error; }
  QString pathOf(const char *key) const;

private:
  // The value under `key` when it is present and not null; records `missing` otherwise.
  std::optional<QJsonValue> required(const char *key);
  std::optional<QJsonValue> optional(const char *key);
  void take(const std::optional<VelkAIDecodeError> &inner);

  QJsonObject m_object;
  QString m_path;
  std::optional<VelkAIDecodeError> m_error;
  std::optional<VelkAIDecodeError> *m_sink;
};

#include "kit/ai/VelkAIJsonReader.tpp"
