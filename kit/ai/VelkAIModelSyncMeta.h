// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAICatalogOrigin.h"
#include "kit/ai/VelkAIDecodeError.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The state of the catalogue's synchronisation, kept as "sync-meta.json".
struct VelkAIModelSyncMeta {
  std::optional<QString> etag;
  std::optional<QString> lastSyncedAt;
  std::optional<QString> lastCheckedAt;
  QString sourceUrl;
  std::optional<QString> catalogVersion;
  // Stays bundled until something assigns it; fromJson either replaces it or returns no record.
  VelkAICatalogOrigin origin = VelkAICatalogOrigin::bundled;

  QJsonObject toJson() const;
  static std::optional<VelkAIModelSyncMeta> fromJson(const QJsonObject &object, const QString &path = {},
                                                     std::optional<VelkAIDecodeError> *error = nullptr);
  // Compares each field, so two states that differ only in lastCheckedAt are unequal.
  bool operator==(const VelkAIModelSyncMeta &) const = default;
};
