// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

// One list of texts of the catalogue in Turkish and English.
struct VelkAILocalizedList {
  QStringList tr;
  QStringList en;

  // Turkish for Turkish, English for every other language; the other one when that is empty.
  QStringList resolved(VelkLanguage language) const;

  QJsonObject toJson() const;
  static std::optional<VelkAILocalizedList> fromJson(const QJsonObject &object, const QString &path = {},
                                                     std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAILocalizedList &) const = default;
};
