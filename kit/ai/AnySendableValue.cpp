// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/AnySendableValue.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// 2^63: the first magnitude beyond the signed 64-bit range.
constexpr double int64Bound = 9223372036854775808.0;

// Must stay in the order of Kind: toJson uses the kind as an index into it, and fromJson casts the
// index back to a kind. The tag for Kind::boolean is "bool".
const std::array<const char *, 6> caseNames{"string", "number", "bool", "array", "object", "null"};

// Without a precision argument, to_chars writes the fewest digits that read back as the same
// double, so 0.1 gives "0.1" rather than a long expansion. The shortest form of any double fits
// the buffer easily.
QString shortestText(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString();
}

// Keeps the first message, so an error set deep in a nested value is not replaced further out. A
// caller that wants a message must therefore pass an empty string; null is accepted and means no
// message.
bool fail(QString *error, const QString &text) {
  if (error != nullptr && error->isEmpty()) {
    *error = text;
  }
  return false;
}

} // namespace

// This and the other factories start from a null value and set the kind plus the one field that
// belongs to it. The remaining fields keep their defaults, so an accessor for another kind returns
// an empty or zero value.
AnySendableValue AnySendableValue::string(QString text) {
  AnySendableValue v;
  v.m_kind = Kind::string;
  v.m_text = std::move(text);
  return v;
}

AnySendableValue AnySendableValue::number(double value) {
  AnySendableValue v;
  v.m_kind = Kind::number;
  v.m_number = value;
  return v;
}

AnySendableValue AnySendableValue::boolean(bool value) {
  AnySendableValue v;
  v.m_kind = Kind::boolean;
  v.m_flag = value;
  return v;
}

AnySendableValue AnySendableValue::array(Array elements) {
  AnySendableValue v;
  v.m_kind = Kind::array;
  v.m_array = std::move(elements);
  return v;
}

AnySendableValue AnySendableValue::object(Object members) {
  AnySendableValue v;
  v.m_kind = Kind::object;
  v.m_object = std::move(members);
  return v;
}

// Recurses through arrays and objects and adds no tags, unlike toJson. A null value leaves the
// switch and becomes an explicit JSON null.
QJsonValue AnySendableValue::toFoundation() const {
  switch (m_kind) {
  case Kind::string:
    return m_text;
  case Kind::number:
    return m_number;
  case Kind::boolean:
    return m_flag;
  case Kind::array: {
    QJsonArray out;
    for (const AnySendableValue &element : m_array) {
      out.append(element.toFoundation());
    }
    return out;
  }
  case Kind::object:
    return objectToFoundation(m_object);
  case Kind::null:
    break;
  }
  return QJsonValue(QJsonValue::Null);
}

QJsonObject AnySendableValue::objectToFoundation(const Object &object) {
  QJsonObject out;
  for (const auto &[key, value] : object) {
    out.insert(key, value.toFoundation());
  }
  return out;
}

// The inverse of toFoundation for plain JSON. Integers arrive as doubles, so beyond 2^53 they may
// round: 9007199254740993 becomes 9007199254740992.
AnySendableValue AnySendableValue::fromFoundation(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::String:
    return string(value.toString());
  case QJsonValue::Bool:
    return boolean(value.toBool());
  case QJsonValue::Double:
    return number(value.toDouble());
  case QJsonValue::Array: {
    Array elements;
    for (const QJsonValue &element : value.toArray()) {
      elements.push_back(fromFoundation(element));
    }
    return array(std::move(elements));
  }
  case QJsonValue::Object:
    return object(objectFromFoundation(value.toObject()));
  // Covers JSON null and also Undefined, which Qt returns for an absent member.
  default:
    return null();
  }
}

AnySendableValue::Object AnySendableValue::objectFromFoundation(const QJsonObject &object) {
  Object out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    out.emplace(it.key(), fromFoundation(it.value()));
  }
  return out;
}

// Gives text for strings, booleans and numbers; arrays, objects and null have none.
std::optional<QString> AnySendableValue::stringValue() const {
  switch (m_kind) {
  case Kind::string:
    return m_text;
  case Kind::boolean:
    return m_flag ? QStringLiteral("true") : QStringLiteral("false");
  case Kind::number:
    // Whole numbers are written as plain digits, because the shortest form may use an exponent:
    // 1e15 gives "1000000000000000" here, but "1e+15" through shortestText. The magnitude check
    // comes before the cast, which is undefined outside the 64-bit range.
    if (std::isfinite(m_number) && std::trunc(m_number) == m_number && std::fabs(m_number) < int64Bound) {
      return QString::number(static_cast<qint64>(m_number));
    }
    // Beyond 64 bits, fractions and non-finite values: the shortest text that reads back the same.
    return shortestText(m_number);
  default:
    return std::nullopt;
  }
}

// A string always gives an answer: "true", "1" and "yes" in any letter case are true, and
// everything else, such as "on" or "", is false. A number gives none, so the number 1 is no
// boolean although the string "1" is.
std::optional<bool> AnySendableValue::boolValue() const {
  if (m_kind == Kind::boolean) {
    return m_flag;
  }
  if (m_kind == Kind::string) {
    const QString lowered = m_text.toLower();
    return lowered == QLatin1String("true") || lowered == QLatin1String("1") || lowered == QLatin1String("yes");
  }
  return std::nullopt;
}

std::optional<qint64> AnySendableValue::intValue() const {
  if (m_kind == Kind::number) {
    // Rounds toward zero: 3.9 gives 3 and -3.9 gives -3. The range check below admits -2^63, which
    // fits exactly, but not 2^63.
    const double truncated = std::trunc(m_number);
    // A conversion outside the range is undefined behaviour, not a large number.
    if (!std::isfinite(truncated) || truncated >= int64Bound || truncated < -int64Bound) {
      return std::nullopt;
    }
    return static_cast<qint64>(truncated);
  }
  if (m_kind == Kind::string) {
    // Accepts an optional sign and ASCII digits only, so " 12", "1.5" and "" give nothing. Built
    // once and reused by later calls.
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    if (!form.match(m_text).hasMatch()) {
      return std::nullopt;
    }
    // from_chars reads a leading minus but not a plus, so the plus is removed first.
    const QByteArray digits = (m_text.startsWith(u'+') ? m_text.mid(1) : m_text).toLatin1();
    qint64 parsed = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), parsed);
    // Text beyond the range, such as "9223372036854775808", sets the error. The end check refuses
    // leftovers the pattern lets through, since its "$" also matches before a final line break.
    if (error != std::errc() || end != digits.constData() + digits.size()) {
      return std::nullopt;
    }
    return parsed;
  }
  return std::nullopt;
}

// Every nested value carries its own tag: an array holding true becomes
// {"array":{"_0":[{"bool":{"_0":true}}]}}.
QJsonObject AnySendableValue::toJson() const {
  const QString name = QLatin1String(caseNames[static_cast<size_t>(m_kind)]);
  QJsonValue payload;
  switch (m_kind) {
  case Kind::array: {
    QJsonArray out;
    for (const AnySendableValue &element : m_array) {
      out.append(element.toJson());
    }
    payload = out;
    break;
  }
  case Kind::object: {
    QJsonObject out;
    for (const auto &[key, value] : m_object) {
      out.insert(key, value.toJson());
    }
    payload = out;
    break;
  }
  case Kind::null:
    return QJsonObject{{name, QJsonObject()}};
  // Strings, numbers and booleans have the same payload as in the plain form.
  default:
    payload = toFoundation();
  }
  return QJsonObject{{name, QJsonObject{{QStringLiteral("_0"), payload}}}};
}

// Reads the form toJson writes, strictly: the payload must match its tag, and one bad element
// rejects the whole value.
std::optional<AnySendableValue> AnySendableValue::fromJson(const QJsonValue &value, QString *error) {
  const QJsonObject outer = value.toObject();
  if (!value.isObject()) {
    fail(error, QStringLiteral("Expected a tagged value object."));
    return std::nullopt;
  }
  std::optional<Kind> kind;
  int found = 0;
  // Counts the known tags only, so other members of the object are ignored. None or several known
  // tags are an error.
  for (size_t i = 0; i < caseNames.size(); ++i) {
    if (outer.contains(QLatin1String(caseNames[i]))) {
      kind = static_cast<Kind>(i);
      ++found;
    }
  }
  if (found != 1) {
    fail(error, QStringLiteral("Invalid number of keys found, expected one."));
    return std::nullopt;
  }
  const QJsonValue inner = outer.value(QLatin1String(caseNames[static_cast<size_t>(*kind)]));
  if (!inner.isObject()) {
    fail(error, QStringLiteral("Expected an object for the value's payload."));
    return std::nullopt;
  }
  // Returned before the payload is looked at, because a null is written without "_0".
  if (*kind == Kind::null) {
    return null();
  }
  // A missing "_0" gives an undefined value, which fails each type check below and ends in the
  // wrong-kind message.
  const QJsonValue payload = inner.toObject().value(QStringLiteral("_0"));
  switch (*kind) {
  case Kind::string:
    if (payload.isString()) {
      return string(payload.toString());
    }
    break;
  case Kind::number:
    if (payload.isDouble()) {
      return number(payload.toDouble());
    }
    break;
  case Kind::boolean:
    if (payload.isBool()) {
      return boolean(payload.toBool());
    }
    break;
  case Kind::array:
    if (payload.isArray()) {
      Array elements;
      for (const QJsonValue &element : payload.toArray()) {
        // The same error string is passed down, so the innermost message reaches the caller.
        std::optional<AnySendableValue> decoded = fromJson(element, error);
        if (!decoded) {
          return std::nullopt;
        }
        elements.push_back(std::move(*decoded));
      }
      return array(std::move(elements));
    }
    break;
  case Kind::object:
    if (payload.isObject()) {
      Object members;
      const QJsonObject object = payload.toObject();
      for (auto it = object.begin(); it != object.end(); ++it) {
        std::optional<AnySendableValue> decoded = fromJson(it.value(), error);
        if (!decoded) {
          return std::nullopt;
        }
        members.emplace(it.key(), std::move(*decoded));
      }
      // Qualified because the local variable object hides the factory of that name.
      return AnySendableValue::object(std::move(members));
    }
    break;
  case Kind::null:
    break;
  }
  fail(error, QStringLiteral("Payload of the wrong kind."));
  return std::nullopt;
}

// Only the field belonging to the shared kind is compared. Numbers compare exactly, and a NaN
// equals nothing, not even itself.
bool AnySendableValue::operator==(const AnySendableValue &other) const {
  if (m_kind != other.m_kind) {
    return false;
  }
  switch (m_kind) {
  case Kind::string:
    return m_text == other.m_text;
  case Kind::number:
    return m_number == other.m_number;
  case Kind::boolean:
    return m_flag == other.m_flag;
  case Kind::array:
    return m_array == other.m_array;
  case Kind::object:
    return m_object == other.m_object;
  case Kind::null:
    return true;
  }
  return false;
}
