// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkReleaseLogRecord.h"

#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace {

// A value read from JSON: absent/null gives the fallback, a wrong type gives nothing.
template <typename T> using Field = std::optional<T>;

// The two outcomes must stay apart: the fallback counts as a successful read, while an empty
// optional makes fromJson refuse the whole record.
Field<QString> readText(const QJsonObject &object, const char *key, const QString &fallback) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) {
    return fallback;
  }
  return value.isString() ? Field<QString>(value.toString()) : std::nullopt;
}

Field<std::int64_t> readInteger(const QJsonObject &object, const char *key, std::int64_t fallback) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) {
    return fallback;
  }
  if (!value.isDouble()) {
    return std::nullopt;
  }
  // toInteger refuses fractions and values outside the 64-bit range by returning its default.
  constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
  const qint64 number = value.toInteger(sentinel);
  // The sentinel is also a legal value, so the double decides which case this is: 1.5 yields the
  // sentinel but differs from it and is refused, while a stored -9223372036854775808 equals it and
  // is kept.
  if (number == sentinel && value.toDouble() != static_cast<double>(sentinel)) {
    return std::nullopt;
  }
  return number;
}

// All or nothing: ["a", 1] gives no list at all rather than a list holding just "a".
Field<QStringList> textList(const QJsonValue &value) {
  if (!value.isArray()) {
    return std::nullopt;
  }
  QStringList lines;
  for (const QJsonValue &line : value.toArray()) {
    if (!line.isString()) {
      return std::nullopt;
    }
    lines.append(line.toString());
  }
  return lines;
}

// Null is accepted in place of the list but not inside it, since textList wants a string in each
// position.
Field<QStringList> readTextList(const QJsonObject &object, const char *key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) {
    return QStringList();
  }
  return textList(value);
}

// A null map reads as empty, but a null under one of its language codes refuses the whole map.
Field<QMap<QString, QString>> readTextMap(const QJsonObject &object, const char *key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) {
    return QMap<QString, QString>();
  }
  if (!value.isObject()) {
    return std::nullopt;
  }
  QMap<QString, QString> map;
  const QJsonObject inner = value.toObject();
  for (auto it = inner.begin(); it != inner.end(); ++it) {
    if (!it.value().isString()) {
      return std::nullopt;
    }
    map.insert(it.key(), it.value().toString());
  }
  return map;
}

Field<QMap<QString, QStringList>> readListMap(const QJsonObject &object, const char *key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) {
    return QMap<QString, QStringList>();
  }
  if (!value.isObject()) {
    return std::nullopt;
  }
  QMap<QString, QStringList> map;
  const QJsonObject inner = value.toObject();
  for (auto it = inner.begin(); it != inner.end(); ++it) {
    // Uses textList rather than readTextList, so a language code holding null is refused instead
    // of becoming an empty list.
    const Field<QStringList> lines = textList(it.value());
    if (!lines) {
      return std::nullopt;
    }
    map.insert(it.key(), *lines);
  }
  return map;
}

// The language codes tried in order before the plain texts.
QStringList languageChain(VelkLanguage language) {
  // For pt-PT this gives pt-PT, pt-BR, en. For English the code "en" appears twice, which costs a
  // repeated lookup and changes no result.
  QStringList codes{language.rawValue()};
  if (const std::optional<VelkLanguage> parent = language.fallbackParent()) {
    codes.append(parent->rawValue());
  }
  codes.append(VelkLanguage(VelkLanguage::en).rawValue());
  return codes;
}

}

// Records that share these four fields share an id; fromVersion, fromBuild and the texts play no
// part in it.
QString VelkReleaseLogRecord::id() const {
  return timestamp + QLatin1Char('-') + app + QLatin1Char('-') + toVersion + QLatin1Char('-') + QString::number(toBuild);
}

QString VelkReleaseLogRecord::shortDate() const { return timestamp.left(10); }

QString VelkReleaseLogRecord::localizedSummary(VelkLanguage language) const {
  for (const QString &code : languageChain(language)) {
    // QMap::value gives an empty text for an absent code, so a missing translation and an empty
    // one both move on to the next code.
    const QString text = summaryI18n.value(code);
    if (!text.isEmpty()) {
      return text;
    }
  }
  return summary;
}

QStringList VelkReleaseLogRecord::localizedDetails(VelkLanguage language) const {
  for (const QString &code : languageChain(language)) {
    // A list holding one empty text is not an empty list, so it ends the search.
    const QStringList lines = detailsI18n.value(code);
    if (!lines.isEmpty()) {
      return lines;
    }
  }
  return details;
}

std::optional<VelkReleaseLogRecord> VelkReleaseLogRecord::fromJson(const QJsonObject &object) {
  // Each field is read before any is judged. The fallbacks differ in places from the member
  // initializers: toBuild is 100 here but 0 in a default-constructed record, so reading an empty
  // object does not give a record equal to a default one.
  const auto timestamp = readText(object, "timestamp", {});
  const auto app = readText(object, "app", {});
  const auto fromVersion = readText(object, "fromVersion", QStringLiteral("0.0.0"));
  const auto toVersion = readText(object, "toVersion", QStringLiteral("1.0.0"));
  const auto fromBuild = readInteger(object, "fromBuild", 0);
  const auto toBuild = readInteger(object, "toBuild", 100);
  const auto bumpKind = readText(object, "bumpKind", QStringLiteral("patch"));
  const auto section = readText(object, "section", QStringLiteral("Changed"));
  const auto summary = readText(object, "summary", {});
  const auto details = readTextList(object, "details");
  const auto summaryI18n = readTextMap(object, "summary_i18n");
  const auto detailsI18n = readListMap(object, "details_i18n");
  const auto gitCommit = readText(object, "gitCommit", {});
  // These test whether each read succeeded, not what it holds: an empty text or a build of 0
  // passes.
  if (!timestamp || !app || !fromVersion || !toVersion || !fromBuild || !toBuild || !bumpKind || !section || !summary ||
      !details || !summaryI18n || !detailsI18n || !gitCommit) {
    return std::nullopt;
  }
  // Aggregate initialization goes by position, so this order must match the member declarations.
  // Swapping two texts here, or two neighbouring text members there, would still compile and
  // silently mix up the fields.
  return VelkReleaseLogRecord{*timestamp, *app,     *fromVersion, *toVersion,   *fromBuild,   *toBuild,  *bumpKind,
                              *section,   *summary, *details,     *summaryI18n, *detailsI18n, *gitCommit};
}

QJsonObject VelkReleaseLogRecord::toJson() const {
  // An empty map is written as an empty object, which readTextMap and readListMap turn back into
  // an empty map.
  QJsonObject summaries;
  for (auto it = summaryI18n.cbegin(); it != summaryI18n.cend(); ++it) {
    summaries.insert(it.key(), it.value());
  }
  QJsonObject detailLists;
  for (auto it = detailsI18n.cbegin(); it != detailsI18n.cend(); ++it) {
    detailLists.insert(it.key(), QJsonArray::fromStringList(it.value()));
  }
  return QJsonObject{
      {QStringLiteral("timestamp"), timestamp},
      {QStringLiteral("app"), app},
      {QStringLiteral("fromVersion"), fromVersion},
      {QStringLiteral("toVersion"), toVersion},
      {QStringLiteral("fromBuild"), static_cast<qint64>(fromBuild)},
      {QStringLiteral("toBuild"), static_cast<qint64>(toBuild)},
      {QStringLiteral("bumpKind"), bumpKind},
      {QStringLiteral("section"), section},
      {QStringLiteral("summary"), summary},
      {QStringLiteral("details"), QJsonArray::fromStringList(details)},
      {QStringLiteral("summary_i18n"), summaries},
      {QStringLiteral("details_i18n"), detailLists},
      {QStringLiteral("gitCommit"), gitCommit},
  };
}
