// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "StoreSupport.h"

#include "kit/ai/VelkAIModelCatalogStore.h"
#include "kit/ai/VelkAIModelRegistry.h"
#include "kit/aiviews/VelkAIUnifiedSettingsUIState.h"

// The card's state over the credits store of `CreditsStoreTest` and a catalogue store that
// shows the kit's bundled catalogue; the fake gateway also plays the local Ollama and LM
// Studio servers, so a refresh can discover models.
class AICardTest : public CreditsStoreTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Has the local servers report these models, then refreshes the catalogue with discovery.
  void discover(const QStringList &ollamaNames, const QStringList &lmStudioIds = {});
  const VelkUnifiedModelRowItem &rowWithId(const QString &id) const;

  QTemporaryDir cacheFolder;
  std::unique_ptr<VelkAIModelRegistry> registry;
  std::unique_ptr<VelkAIModelCatalogStore> catalog;
  std::unique_ptr<VelkAIUnifiedSettingsUIState> card;
  QList<VelkAIConfig> edits;
};
