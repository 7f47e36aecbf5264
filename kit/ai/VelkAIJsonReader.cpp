// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIJsonReader.h"

#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace {

// A whole JSON number within the signed 64-bit range; fractions are refused.
std::optional<qint64> wholeNumber(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  // toInteger answers its default for a fraction or a number out of range, so the minimum serves
  // as the mark for "refused": 3.0 gives 3, 3.5 gives the mark.
  const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
  if (exact != std::numeric_limits<qint64>::min()) {
    return exact;
  }
  // The mark is itself a legal value; comparing the double tells a real -2^63 from a refused
  // number.
  const double number = value.toDouble();
  if (number == -9223372036854775808.0) {
    return std::numeric_limits<qint64>::min();
  }
  return std::nullopt;
}

// The converted value, or none; a present value that does not convert marks the key faulty.
template <typename Convert>
auto converted(VelkAIJsonReader &reader, const std::optional<QJsonValue> &value, const char *key, Convert convert)
    -> decltype(convert(QJsonValue())) {
  // No fault is recorded here: required() has already noted a missing key, and for an optional key
  // absence is allowed.
  if (!value) {
    return std::nullopt;
  }
  auto out = convert(*value);
  if (!out) {
    reader.fail(VelkAIDecodeError::Kind::wrongKind, key);
  }
  return out;
}

// Nothing is coerced: the number 5 under a text key gives none, which converted() turns into
// wrongKind.
std::optional<QString> asText(const QJsonValue &value) {
  return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<double> asDecimal(const QJsonValue &value) {
  return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

std::optional<bool> asFlag(const QJsonValue &value) {
  return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

} // namespace

VelkAIJsonReader::VelkAIJsonReader(const QJsonObject &object, QString path, std::optional<VelkAIDecodeError> *sink)
    : m_object(object), m_path(std::move(path)), m_sink(sink) {}

VelkAIJsonReader::~VelkAIJsonReader() {
  // The fault reaches the sink only when the reader is destroyed, so the sink must outlive it. A
  // fault already in the sink stays, so the earliest one is reported.
  if (m_sink && m_error && !*m_sink) {
    *m_sink = m_error;
  }
}

QString VelkAIJsonReader::pathOf(const char *key) const {
  // Path "models" and key "id" give "models.id"; at the top level the key stands alone.
  const QString name = QString::fromLatin1(key);
  return m_path.isEmpty() ? name : m_path + u'.' + name;
}

void VelkAIJsonReader::fail(VelkAIDecodeError::Kind kind, const char *key) { take(VelkAIDecodeError{kind, pathOf(key)}); }

// Takes a fault whose path is already complete, so a nested record's fault keeps its own path.
// Later faults are ignored.
void VelkAIJsonReader::take(const std::optional<VelkAIDecodeError> &inner) {
  if (inner && !m_error) {
    m_error = inner;
  }
}

std::optional<QJsonValue> VelkAIJsonReader::required(const char *key) {
  // After a fault the key is not even looked up, so the keys that follow are not reported as
  // missing.
  if (!ok()) {
    return std::nullopt;
  }
  const QJsonValue value = m_object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) {
    fail(VelkAIDecodeError::Kind::missing, key);
    return std::nullopt;
  }
  return value;
}

std::optional<QJsonValue> VelkAIJsonReader::optional(const char *key) {
  if (!ok()) {
    return std::nullopt;
  }
  const QJsonValue value = m_object.value(QLatin1String(key));
  // An explicit null counts as absent and is no fault, whereas required() records `missing` for
  // it.
  if (value.isUndefined() || value.isNull()) {
    return std::nullopt;
  }
  return value;
}

// The empty text is also a legal value, so only ok() tells it from a fault; the same goes for 0
// and false in the other required reads.
QString VelkAIJsonReader::text(const char *key) { return converted(*this, required(key), key, asText).value_or(QString()); }

std::optional<QString> VelkAIJsonReader::optionalText(const char *key) { return converted(*this, optional(key), key, asText); }

qint64 VelkAIJsonReader::integer(const char *key) { return converted(*this, required(key), key, wholeNumber).value_or(0); }

std::optional<qint64> VelkAIJsonReader::optionalInteger(const char *key) {
  return converted(*this, optional(key), key, wholeNumber);
}

double VelkAIJsonReader::decimal(const char *key) { return converted(*this, required(key), key, asDecimal).value_or(0.0); }

std::optional<double> VelkAIJsonReader::optionalDecimal(const char *key) {
  return converted(*this, optional(key), key, asDecimal);
}

bool VelkAIJsonReader::flag(const char *key) { return converted(*this, required(key), key, asFlag).value_or(false); }

std::optional<bool> VelkAIJsonReader::optionalFlag(const char *key) { return converted(*this, optional(key), key, asFlag); }

std::optional<QStringList> VelkAIJsonReader::textsOf(const QJsonValue &value) {
  if (!value.isArray()) {
    return std::nullopt;
  }
  QStringList out;
  for (const QJsonValue &element : value.toArray()) {
    if (!element.isString()) {
      // One wrong element refuses the whole list: ["a", 1] gives none, while [] gives an empty
      // list.
      return std::nullopt;
    }
    out.append(element.toString());
  }
  return out;
}

QStringList VelkAIJsonReader::textList(const char *key) {
  return converted(*this, required(key), key, textsOf).value_or(QStringList());
}

std::optional<QStringList> VelkAIJsonReader::optionalTextList(const char *key) {
  return converted(*this, optional(key), key, textsOf);
}
