// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkLogLevel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// One record of the runtime log, as stored in one line of a log file.
struct VelkLogEntry {
  QString id;        // upper-case UUID with hyphens
  QString timestamp; // UTC, e.g. 2026-12-13T09:05:01.042Z
  VelkLogLevel level = VelkLogLevel::info;
  QString category;
  QString message; // already masked
  QString version;
  QString build;

  bool operator==(const VelkLogEntry &) const = default;

  // One compact JSON object with the keys in sorted order, without the line feed. Non-ASCII
  // text stays UTF-8; "/" is written as "\/".
  QByteArray toJsonLine() const;

  // The record of one JSON line: all seven keys must be present as texts and the level must
  // be one of the four level texts; other keys are ignored.
  static std::optional<VelkLogEntry> fromJsonLine(QByteArrayView line);

  // "[timestamp] [LEVEL] [vversion#build] [category] message"
  QString plainTextLine() const;
};
