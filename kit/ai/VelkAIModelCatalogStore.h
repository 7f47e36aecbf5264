// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDiscoveredLocalModel.h"
#include "kit/ai/VelkAIModelCatalogDocument.h"
#include "kit/ai/VelkAIModelSyncMeta.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

class VelkAIModelRegistry;

// The catalogue as views see it: the current document, its sync state, the models found on
// local servers and whether a refresh runs. It calls the registry and publishes what it
// answers; every assignment is announced, also of an equal value.
class VelkAIModelCatalogStore final : public QObject {
  Q_OBJECT
public:
  // Shows the kit's own copy of the catalogue until the first refresh.
  explicit VelkAIModelCatalogStore(VelkAIModelRegistry *registry, QObject *parent = nullptr);

  static VelkAIModelCatalogStore *shared();

  const VelkAIModelCatalogDocument &document() const { return m_document; }
  const VelkAIModelSyncMeta &meta() const { return m_meta; }
  const QList<VelkAIDiscoveredLocalModel> &discoveredLocalModels() const { return m_discoveredLocalModels; }
  bool isSyncing() const { return m_isSyncing; }

  // The local servers asked by a refresh that discovers; tests point them elsewhere.
  void setLocalServerBases(QString ollamaBaseURL, QString lmStudioBaseURL);

  // Publishes the current catalogue, then the outcome of a check, then (when asked) the local
  // models. A call while one runs does nothing.
  QCoro::Task<void> refresh(bool force, bool discoverLocal);

Q_SIGNALS:
  void documentChanged();
  void metaChanged();
  void discoveredLocalModelsChanged();
  void isSyncingChanged();

private:
  void setDocument(VelkAIModelCatalogDocument document);
  void setMeta(VelkAIModelSyncMeta meta);
  void setIsSyncing(bool value);

  QPointer<VelkAIModelRegistry> m_registry;
  VelkAIModelCatalogDocument m_document;
  VelkAIModelSyncMeta m_meta;
  QList<VelkAIDiscoveredLocalModel> m_discoveredLocalModels;
  bool m_isSyncing = false;
  QString m_ollamaBaseURL = QStringLiteral("http://127.0.0.1:11434");
  QString m_lmStudioBaseURL = QStringLiteral("http://127.0.0.1:1234/v1");
};
