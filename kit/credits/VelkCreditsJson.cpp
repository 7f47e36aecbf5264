// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <cmath>

namespace {

// Turns JSON bytes and object keys into typed values, recording a decode error where the JSON has
// the wrong shape. A body is first parsed to an object, and a reader is then built on that object
// or on one nested in it. Optional reads fetch through present(); required ones check for the key
// and then run the matching optional read. All reads of one reader share m_error: once it is
// filled, later reads yield nothing or an empty value, so results count only if ok() still holds
// at the end.
QString typeProblem(const char *expected) { return QStringLiteral("expected ") + QLatin1String(expected); }

} // namespace

std::optional<qint64> velkCreditsJsonInt64(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  // Integers that JSON wrote without a fraction keep their exact value in Qt's document.
  const QVariant variant = value.toVariant();
  // This exact path matters for large figures: 9007199254740993 stays as it is here, while a
  // double would turn it into 9007199254740992.
  if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int) {
    return variant.toLongLong();
  }
  const double number = value.toDouble();
  // 2^63 itself is out of range; every double below it converts exactly.
  if (!std::isfinite(number) || std::trunc(number) != number || number < -9223372036854775808.0 ||
      number >= 9223372036854775808.0) {
    return std::nullopt;
  }
  return static_cast<qint64>(number);
}

VelkCreditsDecoded<QJsonObject> velkCreditsParseObject(const QByteArray &body) {
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    return VelkCreditsDecodeError{{}, QStringLiteral("not valid JSON (") + parseError.errorString() + QLatin1Char(')')};
  }
  if (!document.isObject()) {
    // Valid JSON such as [] or 5 ends up here. The path stays empty because the problem concerns
    // the whole body, not a key.
    return VelkCreditsDecodeError{{}, typeProblem("an object")};
  }
  return document.object();
}

VelkCreditsJsonReader::VelkCreditsJsonReader(const QJsonObject &object, QString path)
    : m_object(object), m_path(std::move(path)) {}

// With path `a`, key `b` becomes `a.b`; at the top level the key stands alone, without a leading
// dot.
QString VelkCreditsJsonReader::childPath(const QString &key) const {
  return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
}

// Later calls change nothing, so a follow-up problem cannot hide the one that came first.
void VelkCreditsJsonReader::fail(const QString &key, const QString &problem) {
  if (!m_error) {
    m_error = VelkCreditsDecodeError{childPath(key), problem};
  }
}

// Undefined has two meanings here: the key is missing or null, or an earlier read has already
// failed. Callers that must tell them apart ask ok().
QJsonValue VelkCreditsJsonReader::present(const QString &key) {
  if (!ok()) {
    return QJsonValue(QJsonValue::Undefined);
  }
  const QJsonValue value = m_object.value(key);
  return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

QJsonValue VelkCreditsJsonReader::required(const QString &key) {
  const QJsonValue value = present(key);
  if (value.isUndefined() && ok()) {
    fail(key, QStringLiteral("missing key"));
  }
  return value;
}

// Like the other optional reads, this returns nullopt both for an absent key, which is no error,
// and for a wrong type, which is one. The result alone does not tell which it was.
std::optional<QString> VelkCreditsJsonReader::optionalText(const QString &key) {
  const QJsonValue value = present(key);
  if (value.isUndefined()) {
    return std::nullopt;
  }
  if (!value.isString()) {
    fail(key, typeProblem("a text"));
    return std::nullopt;
  }
  return value.toString();
}

std::optional<qint64> VelkCreditsJsonReader::optionalInt64(const QString &key) {
  const QJsonValue value = present(key);
  if (value.isUndefined()) {
    return std::nullopt;
  }
  std::optional<qint64> number = velkCreditsJsonInt64(value);
  if (!number) {
    fail(key, typeProblem("a 64-bit integer"));
  }
  return number;
}

std::optional<double> VelkCreditsJsonReader::optionalDouble(const QString &key) {
  const QJsonValue value = present(key);
  if (value.isUndefined()) {
    return std::nullopt;
  }
  if (!value.isDouble()) {
    fail(key, typeProblem("a number"));
    return std::nullopt;
  }
  return value.toDouble();
}

std::optional<bool> VelkCreditsJsonReader::optionalBool(const QString &key) {
  const QJsonValue value = present(key);
  if (value.isUndefined()) {
    return std::nullopt;
  }
  if (!value.isBool()) {
    fail(key, typeProblem("true or false"));
    return std::nullopt;
  }
  return value.toBool();
}

std::optional<QJsonObject> VelkCreditsJsonReader::optionalObject(const QString &key) {
  const QJsonValue value = present(key);
  if (value.isUndefined()) {
    return std::nullopt;
  }
  if (!value.isObject()) {
    fail(key, typeProblem("an object"));
    return std::nullopt;
  }
  return value.toObject();
}

std::optional<QJsonArray> VelkCreditsJsonReader::optionalArray(const QString &key) {
  const QJsonValue value = present(key);
  if (value.isUndefined()) {
    return std::nullopt;
  }
  if (!value.isArray()) {
    fail(key, typeProblem("a list"));
    return std::nullopt;
  }
  return value.toArray();
}

// The member pointer names the optional read to run, so each type check is written once and serves
// both kinds of read. On failure the result is T{}, and a 0 or an empty text then looks like a
// real value until ok() is checked.
template <typename T>
T VelkCreditsJsonReader::requiredOf(const QString &key, std::optional<T> (VelkCreditsJsonReader::*read)(const QString &)) {
  if (required(key).isUndefined()) {
    return T{};
  }
  return (this->*read)(key).value_or(T{});
}

QString VelkCreditsJsonReader::requiredText(const QString &key) { return requiredOf(key, &VelkCreditsJsonReader::optionalText); }

qint64 VelkCreditsJsonReader::requiredInt64(const QString &key) { return requiredOf(key, &VelkCreditsJsonReader::optionalInt64); }

double VelkCreditsJsonReader::requiredDouble(const QString &key) {
  return requiredOf(key, &VelkCreditsJsonReader::optionalDouble);
}

QJsonArray VelkCreditsJsonReader::requiredArray(const QString &key) {
  return requiredOf(key, &VelkCreditsJsonReader::optionalArray);
}

QStringList VelkCreditsJsonReader::requiredTextList(const QString &key) {
  const QJsonArray array = requiredArray(key);
  QStringList out;
  // If requiredArray failed, the array is empty and the loop does not run. A number at index 2 of
  // `models` is reported as `models[2]`, and the two texts before it stay in the returned list.
  for (qsizetype i = 0; i < array.size() && ok(); ++i) {
    if (!array.at(i).isString()) {
      fail(key + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), typeProblem("a text"));
      break;
    }
    out.append(array.at(i).toString());
  }
  return out;
}
