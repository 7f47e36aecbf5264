// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLocalizationPack.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Converts catalogue JSON to and from a pack, and reads the flat form too. Both decoders start
// with parseObject(), which refuses malformed JSON and any root other than an object. decode()
// then fills a fresh pack field by field, and one field of the wrong type discards it all.
std::optional<QJsonObject> parseObject(const QByteArray &json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  return document.object();
}

// All or nothing: a single value that is not a string, null included, gives none. An empty object
// gives an empty map.
std::optional<QMap<QString, QString>> stringMap(const QJsonObject &object) {
  QMap<QString, QString> map;
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    if (!it.value().isString()) {
      return std::nullopt;
    }
    map.insert(it.key(), it.value().toString());
  }
  return map;
}

// True means "no type error", not "found": for a missing or null key `out` keeps its default.
bool readText(const QJsonObject &object, const QString &key, QString &out) {
  const QJsonValue value = object.value(key);
  if (value.isUndefined() || value.isNull()) {
    return true;
  }
  if (!value.isString()) {
    return false;
  }
  out = value.toString();
  return true;
}

bool readMap(const QJsonObject &object, const QString &key, QMap<QString, QString> &out) {
  const QJsonValue value = object.value(key);
  if (value.isUndefined() || value.isNull()) {
    return true;
  }
  if (!value.isObject()) {
    return false;
  }
  std::optional<QMap<QString, QString>> map = stringMap(value.toObject());
  if (!map) {
    return false;
  }
  // Assigned only after every entry has converted, so a failure leaves `out` untouched.
  out = std::move(*map);
  return true;
}

QJsonObject toObject(const QMap<QString, QString> &map) {
  QJsonObject object;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    object.insert(it.key(), it.value());
  }
  return object;
}

} // namespace

std::optional<VelkLocalizationPack> VelkLocalizationPack::decode(const QByteArray &json) {
  const std::optional<QJsonObject> object = parseObject(json);
  if (!object) {
    return std::nullopt;
  }
  VelkLocalizationPack pack;
  const QJsonValue rtl = object->value(QStringLiteral("isRTL"));
  // Checked by hand because toBool() would quietly turn a wrong type, such as the string "true",
  // into false.
  if (!rtl.isUndefined() && !rtl.isNull() && !rtl.isBool()) {
    return std::nullopt;
  }
  pack.isRTL = rtl.toBool(false);
  if (!readText(*object, QStringLiteral("code"), pack.code) ||
      !readText(*object, QStringLiteral("nativeName"), pack.nativeName) ||
      !readText(*object, QStringLiteral("englishName"), pack.englishName) ||
      !readMap(*object, QStringLiteral("strings"), pack.strings) ||
      !readMap(*object, QStringLiteral("templates"), pack.templates)) {
    return std::nullopt;
  }
  return pack;
}

QByteArray VelkLocalizationPack::encode() const {
  QJsonObject object;
  object.insert(QStringLiteral("code"), code);
  object.insert(QStringLiteral("nativeName"), nativeName);
  object.insert(QStringLiteral("englishName"), englishName);
  object.insert(QStringLiteral("isRTL"), isRTL);
  object.insert(QStringLiteral("strings"), toObject(strings));
  object.insert(QStringLiteral("templates"), toObject(templates));
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Unknown keys do not trouble decode(), so a flat {"Hello": "Hallo"} also decodes as a pack, with
// empty maps. The reverse fails: output of encode() has a boolean isRTL, which stringMap()
// refuses.
std::optional<QMap<QString, QString>> VelkLocalizationPack::decodeFlat(const QByteArray &json) {
  const std::optional<QJsonObject> object = parseObject(json);
  if (!object) {
    return std::nullopt;
  }
  return stringMap(*object);
}
