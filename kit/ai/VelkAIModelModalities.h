// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

// The kinds of content a model takes and gives.
struct VelkAIModelModalities {
  QStringList input;
  QStringList output;

  QJsonObject toJson() const;
  static std::optional<VelkAIModelModalities> fromJson(const QJsonObject &object, const QString &path = {},
                                                       std::optional<VelkAIDecodeError> *error = nullptr);
  bool operator==(const VelkAIModelModalities &) const = default;
};
