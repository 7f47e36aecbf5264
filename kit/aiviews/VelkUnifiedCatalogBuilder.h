// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/ai/VelkAIDiscoveredLocalModel.h"
#include "kit/ai/VelkAIModelCatalogDocument.h"
#include "kit/aiviews/VelkUnifiedModelRowItem.h"

#include <QList>

// Merges the gateway's managed models, the models local servers reported and the catalogue
// into the card's one model list, without duplicates, sorted by priority and then by name.
namespace VelkUnifiedCatalogBuilder {

// With this computer's physical memory, read from the kernel's figures.
QList<VelkUnifiedModelRowItem> buildRows(const VelkAIModelCatalogDocument &document,
                                         const QList<VelkAIDiscoveredLocalModel> &discoveredLocal, VelkLanguage language);
QList<VelkUnifiedModelRowItem> buildRows(const VelkAIModelCatalogDocument &document,
                                         const QList<VelkAIDiscoveredLocalModel> &discoveredLocal, VelkLanguage language,
                                         double hostMemoryGiB);

// This computer's physical memory in GiB (0 when the kernel's figures cannot be read).
double hostMemoryGiB();

} // namespace VelkUnifiedCatalogBuilder
