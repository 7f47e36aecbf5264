// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One text of the catalogue in Turkish and English.
struct VelkAILocalizedText {
  QString tr;
  QString en;

  // Turkish for Turkish, English for every other language; the other one when that is empty.
  QString resolved(VelkLanguage language) const;

  QJsonObject toJson() const;
  static std::optional<VelkAILocalizedText> fromJson(const QJsonObject &object, const QString &path = {},
                                                     std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAILocalizedText &) const = default;
};
