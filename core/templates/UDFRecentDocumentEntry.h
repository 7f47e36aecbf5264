// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

// One recently used document as recents.json keeps it.
struct UDFRecentDocumentEntry {
  QString path;
  QString displayName;
  QDateTime lastOpenedAt;
  bool isSigned = false;
  qint64 wordCount = 0;
  qint64 fileSizeBytes = 0;

  // Entries are identified by their path; the id is not stored.
  const QString &id() const { return path; }

  // "lastOpenedAt" is written as seconds, with fraction, since 2001-01-01 00:00:00 UTC.
  QJsonObject toJson() const;
  // Strict: all six keys present with their JSON types; other keys are ignored.
  static std::optional<UDFRecentDocumentEntry> fromJson(const QJsonValue &value);

  // Seconds since 2001-01-01 00:00:00 UTC, negative before it, and back.
  static double secondsSinceReferenceDate(const QDateTime &moment);
  static QDateTime fromSecondsSinceReferenceDate(double seconds);

  bool operator==(const UDFRecentDocumentEntry &) const = default;
};
