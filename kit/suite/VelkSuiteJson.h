// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteDate.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <optional>

// The JSON form shared by the suite's status records, tiles and their nested values. A record
// lists its keys once, in a static `fields(visitor, record)`; the writer and the reader below
// walk that list. Decoding is strict: a missing, null or mistyped key fails the whole record.
// A record that declares `static constexpr bool tolerant = true` instead keeps its default
// for a missing or null key (a present key of another type still fails) and has its bounds
// applied by `bounded()` afterwards.

template <class T>
concept VelkSuiteRawValued = requires(const T &t, QStringView raw) {
  { t.rawValue() } -> std::convertible_to<QString>;
  { T::fromRawValue(raw) } -> std::same_as<std::optional<T>>;
};

class VelkSuiteJsonWriter {
public:
  QJsonObject object;
  // False once a value has no JSON form (a number that is not finite).
  bool ok = true;

  void operator()(const char *key, const QDateTime &value) { put(key, VelkSuiteDate::format(value)); }
  void operator()(const char *key, std::int32_t value) { put(key, static_cast<qint64>(value)); }
  void operator()(const char *key, std::int64_t value) { put(key, static_cast<qint64>(value)); }
  void operator()(const char *key, bool value) { put(key, value); }
  void operator()(const char *key, double value);
  void operator()(const char *key, float value) { (*this)(key, static_cast<double>(value)); }
  void operator()(const char *key, const QString &value) { put(key, value); }
  void operator()(const char *key, const QStringList &value) { put(key, QJsonArray::fromStringList(value)); }
  void operator()(const char *key, const QList<std::int32_t> &value);

  template <VelkSuiteRawValued T> void operator()(const char *key, const T &value) { put(key, value.rawValue()); }

  template <class T> void operator()(const char *key, const std::optional<T> &value) {
    if (value)
      (*this)(key, *value);
  }

  template <class T>
  requires requires(VelkSuiteJsonWriter &w, const T &t) { T::fields(w, t); }
  void operator()(const char *key, const T &value) { put(key, encode(value)); }

  template <class T>
  requires requires(VelkSuiteJsonWriter &w, const T &t) { T::fields(w, t); }
  void operator()(const char *key, const QList<T> &values) {
    QJsonArray array;
    for (const T &value : values)
      array.append(encode(value));
    put(key, array);
  }

  template <class T> QJsonObject encode(const T &value) {
    VelkSuiteJsonWriter nested;
    T::fields(nested, value);
    ok = ok && nested.ok;
    return nested.object;
  }

private:
  void put(const char *key, const QJsonValue &value) { object.insert(QLatin1String(key), value); }
};

class VelkSuiteJsonReader {
public:
  explicit VelkSuiteJsonReader(const QJsonObject &object, bool tolerant = false) : m_object(object), m_tolerant(tolerant) {}
  bool ok() const { return m_ok; }

  void operator()(const char *key, QDateTime &value);
  void operator()(const char *key, std::int32_t &value);
  void operator()(const char *key, std::int64_t &value);
  void operator()(const char *key, bool &value);
  void operator()(const char *key, double &value);
  void operator()(const char *key, float &value);
  void operator()(const char *key, QString &value);
  void operator()(const char *key, QStringList &value);
  void operator()(const char *key, QList<std::int32_t> &value);

  template <VelkSuiteRawValued T> void operator()(const char *key, T &value) {
    const QJsonValue v = take(key);
    if (!v.isUndefined())
      assign(v.isString() ? T::fromRawValue(v.toString()) : std::nullopt, value);
  }

  // An optional key may be absent or null; present, it must decode.
  template <class T> void operator()(const char *key, std::optional<T> &value) {
    const QJsonValue v = m_object.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
      value.reset();
      return;
    }
    T inner{};
    VelkSuiteJsonReader single(QJsonObject{{QStringLiteral("v"), v}});
    single("v", inner);
    if (single.ok())
      value = inner;
    else
      m_ok = false;
  }

  template <class T>
  requires requires(VelkSuiteJsonReader &r, T &t) { T::fields(r, t); }
  void operator()(const char *key, T &value) {
    const QJsonValue v = take(key);
    if (!v.isUndefined())
      assign(v.isObject() ? decode<T>(v.toObject()) : std::nullopt, value);
  }

  template <class T>
  requires requires(VelkSuiteJsonReader &r, T &t) { T::fields(r, t); }
  void operator()(const char *key, QList<T> &values) {
    readList(key, values,
             [](const QJsonValue &element) { return element.isObject() ? decode<T>(element.toObject()) : std::nullopt; });
  }

  // A nested value always decodes strictly.
  template <class T> static std::optional<T> decode(const QJsonObject &object) {
    T value{};
    VelkSuiteJsonReader reader(object);
    T::fields(reader, value);
    if (!reader.ok())
      return std::nullopt;
    return value;
  }

private:
  // An array whose every element `element` decodes; one that does not fails the record.
  template <class T, class Element> void readList(const char *key, QList<T> &values, Element element) {
    const QJsonValue v = take(key);
    if (v.isUndefined())
      return;
    if (!v.isArray()) {
      m_ok = false;
      return;
    }
    QList<T> result;
    for (const QJsonValue &item : v.toArray()) {
      std::optional<T> decoded = element(item);
      if (!decoded) {
        m_ok = false;
        return;
      }
      result.append(*decoded);
    }
    values = result;
  }

  // The key's value, or undefined when absent or null: then the record fails, or, when
  // tolerant, the field keeps its default.
  QJsonValue take(const char *key);
  template <class T> void assign(std::optional<T> decoded, T &field) {
    if (decoded)
      field = *decoded;
    else
      m_ok = false;
  }

  QJsonObject m_object;
  bool m_tolerant = false;
  bool m_ok = true;
};

namespace VelkSuiteJson {

// A whole number of the JSON value within [low, high]; 1.0 counts, 1.5 does not.
std::optional<std::int64_t> integer(const QJsonValue &value, std::int64_t low, std::int64_t high);

template <class T> std::optional<QByteArray> encode(const T &record) {
  VelkSuiteJsonWriter writer;
  T::fields(writer, record);
  if (!writer.ok)
    return std::nullopt;
  return QJsonDocument(writer.object).toJson(QJsonDocument::Compact);
}

template <class T> std::optional<T> decode(const QByteArray &bytes) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return std::nullopt;
  if constexpr (requires { T::tolerant; }) {
    T record{};
    // The common head stays required.
    VelkSuiteJsonReader head(document.object());
    head("timestamp", record.timestamp);
    head("senderPID", record.senderPID);
    if (!head.ok())
      return std::nullopt;
    VelkSuiteJsonReader reader(document.object(), true);
    T::fields(reader, record);
    if (!reader.ok())
      return std::nullopt;
    return record.bounded();
  } else {
    return VelkSuiteJsonReader::decode<T>(document.object());
  }
}

} // namespace VelkSuiteJson
