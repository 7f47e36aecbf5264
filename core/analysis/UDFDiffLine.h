// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

enum class UDFDiffLineKind { unchanged, added, removed };

QString rawValue(UDFDiffLineKind kind);
std::optional<UDFDiffLineKind> diffLineKindFromRawValue(const QString &raw);

// One line of a comparison. Line numbers count the normalised (non-blank) lines of each side.
struct UDFDiffLine {
  int id = 0; // 1-based position in the report
  UDFDiffLineKind kind = UDFDiffLineKind::unchanged;
  std::optional<int> leftLineNumber;  // absent for added lines
  std::optional<int> rightLineNumber; // absent for removed lines
  QString text;

  bool operator==(const UDFDiffLine &) const = default;

  QJsonObject toJson() const;
  static std::optional<UDFDiffLine> fromJson(const QJsonObject &json);
};
