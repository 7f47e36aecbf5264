// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelCatalogStore.h"

#include "kit/ai/VelkAIModelRegistry.h"

// Keeps the catalogue state that views read and republishes what the registry answers. Until a
// refresh runs it shows the bundled copy, with the meta marked as bundled and pointing at the
// default address. A refresh raises the syncing flag, publishes the registry's current copy, then
// the result of the check, then on request the local models, and lowers the flag last.
VelkAIModelCatalogStore::VelkAIModelCatalogStore(VelkAIModelRegistry *registry, QObject *parent)
    : QObject(parent), m_registry(registry), m_document(VelkAIModelRegistry::loadBundledFallback()) {
  m_meta.sourceUrl = VelkAIModelRegistry::defaultCatalogURL();
  m_meta.origin = VelkAICatalogOrigin::bundled;
}

VelkAIModelCatalogStore *VelkAIModelCatalogStore::shared() {
  static VelkAIModelCatalogStore *instance = new VelkAIModelCatalogStore(VelkAIModelRegistry::shared());
  return instance;
}

void VelkAIModelCatalogStore::setLocalServerBases(QString ollamaBaseURL, QString lmStudioBaseURL) {
  m_ollamaBaseURL = std::move(ollamaBaseURL);
  m_lmStudioBaseURL = std::move(lmStudioBaseURL);
}

void VelkAIModelCatalogStore::setDocument(VelkAIModelCatalogDocument document) {
  m_document = std::move(document);
  Q_EMIT documentChanged();
}

void VelkAIModelCatalogStore::setMeta(VelkAIModelSyncMeta meta) {
  m_meta = std::move(meta);
  Q_EMIT metaChanged();
}

void VelkAIModelCatalogStore::setIsSyncing(bool value) {
  m_isSyncing = value;
  Q_EMIT isSyncingChanged();
}

QCoro::Task<void> VelkAIModelCatalogStore::refresh(bool force, bool discoverLocal) {
  // The flag goes up before the first suspension, so a second call made during the wait ends here
  // without sending a signal.
  if (m_isSyncing || !m_registry) {
    co_return;
  }
  setIsSyncing(true);
  QPointer<VelkAIModelCatalogStore> self(this);
  QPointer<VelkAIModelRegistry> registry = m_registry;
  const VelkAIModelRegistry::Current current = registry->loadCurrent();
  // Published before the network is asked, so views need not wait for the answer to see the
  // registry's copy.
  setDocument(current.document);
  setMeta(current.meta);
  QCoro::Task<VelkAIModelRegistry::SyncResult> syncing = registry->syncIfNeeded(force);
  const VelkAIModelRegistry::SyncResult synced = co_await std::move(syncing);
  // The store may be destroyed while the coroutine is suspended, so members are touched again only
  // after this check.
  if (!self) {
    co_return;
  }
  setDocument(synced.document);
  setMeta(synced.meta);
  // The registry may have gone during the wait too; discovery is then skipped, but the flag is
  // still lowered below.
  if (discoverLocal && registry) {
    QCoro::Task<QList<VelkAIDiscoveredLocalModel>> discovering = registry->discoverLocalModels(m_ollamaBaseURL,
                                                                                               m_lmStudioBaseURL);
    QList<VelkAIDiscoveredLocalModel> found = co_await std::move(discovering);
    if (!self) {
      co_return;
    }
    m_discoveredLocalModels = std::move(found);
    Q_EMIT discoveredLocalModelsChanged();
  }
  setIsSyncing(false);
}
