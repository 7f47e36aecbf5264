// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// A JSON-like value for tool arguments and parameter schemas. Integers are held as numbers.
class AnySendableValue {
public:
  enum class Kind { string, number, boolean, array, object, null };
  using Array = std::vector<AnySendableValue>;
  using Object = std::map<QString, AnySendableValue>;

  AnySendableValue() = default; // null
  static AnySendableValue string(QString text);
  static AnySendableValue number(double value);
  static AnySendableValue boolean(bool value);
  static AnySendableValue array(Array elements);
  static AnySendableValue object(Object members);
  static AnySendableValue null() { return AnySendableValue(); }

  Kind kind() const { return m_kind; }
  const QString &text() const { return m_text; }
  double numberValue() const { return m_number; }
  bool flag() const { return m_flag; }
  const Array &elements() const { return m_array; }
  const Object &members() const { return m_object; }

  // The value as Qt's JSON value, ready for the JSON writer.
  QJsonValue toFoundation() const;
  static AnySendableValue fromFoundation(const QJsonValue &value);
  static Object objectFromFoundation(const QJsonObject &object);
  static QJsonObject objectToFoundation(const Object &object);

  std::optional<QString> stringValue() const;
  std::optional<bool> boolValue() const;
  // Never from a number that is not finite or does not fit in 64 bits.
  std::optional<qint64> intValue() const;

  // The tagged form: {"<case>":{"_0":payload}}, {"null":{}}.
  QJsonObject toJson() const;
  static std::optional<AnySendableValue> fromJson(const QJsonValue &value, QString *error = nullptr);

  bool operator==(const AnySendableValue &other) const;

private:
  Kind m_kind = Kind::null;
  QString m_text;
  double m_number = 0;
  bool m_flag = false;
  Array m_array;
  Object m_object;
};
