// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// One released version of an application in the release history.
struct VelkReleaseLogRecord {
  QString timestamp; // ISO 8601; only the date part is shown
  QString app;
  QString fromVersion;
  QString toVersion;
  std::int64_t fromBuild = 0;
  std::int64_t toBuild = 0;
  QString bumpKind; // a bump-kind text, not checked
  QString section;  // changelog heading such as "Added"
  QString summary;
  QStringList details;
  QMap<QString, QString> summaryI18n;     // language code -> summary
  QMap<QString, QStringList> detailsI18n; // language code -> detail lines
  QString gitCommit;

  bool operator==(const VelkReleaseLogRecord &) const = default;

  // timestamp-app-toVersion-toBuild
  QString id() const;
  // The first 10 characters of the timestamp (its date), or all of a shorter one.
  QString shortDate() const;

  // The first non-empty summary under the language, its fallback parent (pt-PT -> pt-BR,
  // zh-Hant -> zh-Hans) and English, else `summary` even when empty.
  QString localizedSummary(VelkLanguage language) const;
  // The same chain over the detail lists, where only a list with lines counts.
  QStringList localizedDetails(VelkLanguage language) const;

  // Missing or null keys take their defaults; a key holding a value of the wrong type makes
  // the whole record unreadable. Unknown keys are ignored.
  static std::optional<VelkReleaseLogRecord> fromJson(const QJsonObject &object);
  // All thirteen keys, always.
  QJsonObject toJson() const;
};
