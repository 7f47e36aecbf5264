// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDiscoveredLocalModel.h"
#include "kit/ai/VelkAIModelCatalogDocument.h"
#include "kit/ai/VelkAIModelSyncMeta.h"

#include <QList>

// The catalogue, its sync state and the discovered local models held together by a caller.
struct VelkAIModelCatalogSnapshot {
  VelkAIModelCatalogDocument document;
  VelkAIModelSyncMeta meta;
  QList<VelkAIDiscoveredLocalModel> discoveredLocalModels;
  bool operator==(const VelkAIModelCatalogSnapshot &) const = default;
};
