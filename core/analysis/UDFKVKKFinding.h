// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/analysis/UDFKVKKCategory.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One distinct personal-data value found in a document.
struct UDFKVKKFinding {
  UDFKVKKCategory category = UDFKVKKCategory::tckn;
  QString value;         // the matched text, trimmed
  QString maskedPreview; // the value masked for display
  int occurrences = 0;

  bool operator==(const UDFKVKKFinding &) const = default;

  // The category's raw value, "::", then the value; computed, never stored.
  QString id() const { return UDFKVKK::rawValue(category) + QStringLiteral("::") + value; }

  QJsonObject toJson() const;
  static std::optional<UDFKVKKFinding> fromJson(const QJsonObject &json);
};
