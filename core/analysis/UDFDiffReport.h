// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/analysis/UDFDiffLine.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

// The result of one line comparison of an older (left) and a newer (right) document.
struct UDFDiffReport {
  QString leftTitle;
  QString rightTitle;
  std::vector<UDFDiffLine> lines;
  int addedCount = 0;
  int removedCount = 0;
  int unchangedCount = 0;

  bool operator==(const UDFDiffReport &) const = default;

  bool hasChanges() const { return addedCount > 0 || removedCount > 0; }
  QString markdownSummary() const;

  QJsonObject toJson() const;
  static std::optional<UDFDiffReport> fromJson(const QJsonObject &json);
};
