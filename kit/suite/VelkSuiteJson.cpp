// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteJson.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace VelkSuiteJson {

// Turns JSON values into typed fields and back, one overload for each kind of field, while a
// record's `fields` list decides the keys. A failure does not stop the walk: it clears a flag that
// stays cleared, and the caller tests it at the end. Integers pass through the range check here,
// so an out-of-range number fails instead of wrapping.
std::optional<std::int64_t> integer(const QJsonValue &value, std::int64_t low, std::int64_t high) {
  if (!value.isDouble())
    return std::nullopt;
  // Qt keeps a JSON integer exact as a 64-bit value; only a number written with a fraction
  // or an exponent arrives as a double.
  const QVariant variant = value.toVariant();
  if (variant.metaType().id() == QMetaType::LongLong) {
    const qint64 whole = variant.toLongLong();
    if (whole < low || whole > high)
      return std::nullopt;
    return whole;
  }
  const double number = value.toDouble();
  if (!std::isfinite(number) || std::trunc(number) != number)
    return std::nullopt;
  // The upper test is exclusive because the largest 64-bit integer is not exact as a double: it
  // rounds to 2^63, which would overflow the cast below.
  if (number < static_cast<double>(low) || number >= static_cast<double>(high) + 1.0)
    return std::nullopt;
  return static_cast<std::int64_t>(number);
}

} // namespace VelkSuiteJson

namespace {
std::optional<std::int32_t> int32Of(const QJsonValue &value) {
  const auto whole = VelkSuiteJson::integer(value, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max());
  return whole ? std::optional<std::int32_t>(static_cast<std::int32_t>(*whole)) : std::nullopt;
}
} // namespace

// The value is still put in the object, but the cleared flag makes VelkSuiteJson::encode return
// nothing for the whole record.
void VelkSuiteJsonWriter::operator()(const char *key, double value) {
  if (!std::isfinite(value))
    ok = false;
  put(key, value);
}

void VelkSuiteJsonWriter::operator()(const char *key, const QList<std::int32_t> &value) {
  QJsonArray array;
  for (const std::int32_t pid : value)
    array.append(static_cast<qint64>(pid));
  put(key, array);
}

// Absent and null both come back as undefined, so callers need a single test before they assign.
QJsonValue VelkSuiteJsonReader::take(const char *key) {
  const QJsonValue v = m_object.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) {
    if (!m_tolerant)
      m_ok = false;
    return QJsonValue(QJsonValue::Undefined);
  }
  return v;
}

// A value of the wrong type is passed to assign as nullopt, which fails the record even when the
// reader is tolerant.
void VelkSuiteJsonReader::operator()(const char *key, QDateTime &value) {
  const QJsonValue v = take(key);
  if (!v.isUndefined())
    assign(v.isString() ? VelkSuiteDate::parse(v.toString()) : std::nullopt, value);
}

// 3000000000 is a valid JSON number but exceeds 32 bits, so it fails the record.
void VelkSuiteJsonReader::operator()(const char *key, std::int32_t &value) {
  const QJsonValue v = take(key);
  if (!v.isUndefined())
    assign(int32Of(v), value);
}

void VelkSuiteJsonReader::operator()(const char *key, std::int64_t &value) {
  const QJsonValue v = take(key);
  if (!v.isUndefined())
    assign(VelkSuiteJson::integer(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()), value);
}

void VelkSuiteJsonReader::operator()(const char *key, bool &value) {
  const QJsonValue v = take(key);
  if (!v.isUndefined())
    assign(v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt, value);
}

void VelkSuiteJsonReader::operator()(const char *key, double &value) {
  const QJsonValue v = take(key);
  if (!v.isUndefined())
    assign(v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt, value);
}

void VelkSuiteJsonReader::operator()(const char *key, float &value) {
  // Starting from the current value means that a missing or mistyped key leaves the field as it
  // was after the cast back.
  double wide = value;
  (*this)(key, wide);
  value = static_cast<float>(wide);
}

void VelkSuiteJsonReader::operator()(const char *key, QString &value) {
  const QJsonValue v = take(key);
  if (!v.isUndefined())
    assign(v.isString() ? std::optional<QString>(v.toString()) : std::nullopt, value);
}

// The field is replaced only once every element has decoded: ["a", 1] fails the record and leaves
// the old list.
void VelkSuiteJsonReader::operator()(const char *key, QStringList &value) {
  readList(key, value, [](const QJsonValue &element) {
    return element.isString() ? std::optional<QString>(element.toString()) : std::nullopt;
  });
}

void VelkSuiteJsonReader::operator()(const char *key, QList<std::int32_t> &value) { readList(key, value, int32Of); }
