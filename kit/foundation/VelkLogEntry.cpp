// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkLogEntry.h"

#include "kit/foundation/VelkJsonText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <array>
#include <utility>

// Converts a log record to and from one line of JSON, and to a line for people to read. The writer
// builds the object by hand from a fixed list of pairs, so that list sets the key order, with
// VelkJsonText quoting the values. The reader uses Qt's JSON parser and gives a record only once
// every field has passed its check. The level is stored as its raw text but shown as its label.
QByteArray VelkLogEntry::toJsonLine() const {
  // Keys in sorted order; every value is a text.
  const std::array<std::pair<const char *, QString>, 7> fields{{
      {"build", build},
      {"category", category},
      {"id", id},
      {"level", VelkLogLevels::rawValue(level)},
      {"message", message},
      {"timestamp", timestamp},
      {"version", version},
  }};
  QByteArray out;
  // The message is the one field counted; a low estimate costs only a reallocation.
  out.reserve(160 + message.size());
  out.append('{');
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      out.append(',');
    }
    out.append('"').append(fields[i].first).append("\":");
    out.append(VelkJsonText::quoted(fields[i].second));
  }
  out.append('}');
  return out;
}

std::optional<VelkLogEntry> VelkLogEntry::fromJsonLine(QByteArrayView line) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  // Checked before converting, because toString() gives an empty text for a value that is not a
  // string, and a missing key would then pass as an empty field.
  for (const char *key : {"id", "timestamp", "level", "category", "message", "version", "build"}) {
    if (!object.value(QLatin1String(key)).isString()) {
      return std::nullopt;
    }
  }
  const std::optional<VelkLogLevel> level = VelkLogLevels::fromRawValue(object.value(QLatin1String("level")).toString());
  if (!level) {
    return std::nullopt;
  }
  return VelkLogEntry{object.value(QLatin1String("id")).toString(),
                      object.value(QLatin1String("timestamp")).toString(),
                      *level,
                      object.value(QLatin1String("category")).toString(),
                      object.value(QLatin1String("message")).toString(),
                      object.value(QLatin1String("version")).toString(),
                      object.value(QLatin1String("build")).toString()};
}

QString VelkLogEntry::plainTextLine() const {
  return QLatin1Char('[') + timestamp + QLatin1String("] [") + VelkLogLevels::label(level) + QLatin1String("] [v") + version +
         QLatin1Char('#') + build + QLatin1String("] [") + category + QLatin1String("] ") + message;
}
