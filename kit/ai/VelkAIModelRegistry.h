// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDirectRoute.h"
#include "kit/ai/VelkAIDiscoveredLocalModel.h"
#include "kit/ai/VelkAIModelCatalogDocument.h"
#include "kit/ai/VelkAIModelSyncMeta.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// Owns the AI model catalogue outside the interface: which catalogue is current (memory, the
// two cache files, or the copy among the kit's resources), bringing the cache in step with
// the makers' catalogue document at most once per time-to-live with entity tags, and listing
// the models installed on local Ollama and LM Studio servers. Reports no errors: every
// failure ends in a usable catalogue.
class VelkAIModelRegistry final : public QObject {
  Q_OBJECT
public:
  struct Current {
    VelkAIModelCatalogDocument document;
    VelkAIModelSyncMeta meta;
  };
  struct SyncResult {
    VelkAIModelCatalogDocument document;
    VelkAIModelSyncMeta meta;
    bool updated = false;
  };
  struct Timeouts {
    std::chrono::milliseconds catalog{8000};
    std::chrono::milliseconds localDiscovery{1400};
  };
  using Clock = std::function<QDateTime()>;

  // Without `cacheDirectory` the cache lives in <data>/Quorvane/AI; nothing is created yet.
  // Without `session` the registry makes its own. Requests to loopback servers bypass the
  // session's proxy (its proxy factory is set).
  explicit VelkAIModelRegistry(std::optional<QString> cacheDirectory = std::nullopt,
                               std::optional<QString> remoteURLOverride = std::nullopt, QNetworkAccessManager *session = nullptr,
                               QObject *parent = nullptr);
  ~VelkAIModelRegistry() override;

  static VelkAIModelRegistry *shared();
  static QString defaultCatalogURL();
  static QString catalogURLDefaultsKey();
  // The first of `override`, $QUORVANE_AI_MODELS_URL and the user default that is not blank,
  // trimmed; else the built-in address.
  static QString resolvedCatalogURL(const std::optional<QString> &override);
  // The catalogue among the kit's resources (or at `resourcePath`), else the empty one.
  static VelkAIModelCatalogDocument loadBundledFallback(const QString &resourcePath = bundledCatalogPath());
  static QString bundledCatalogPath();

  QString cacheDirectory() const { return m_cacheDirectory; }
  QString modelsFilePath() const;
  QString metaFilePath() const;

  void setTimeouts(Timeouts timeouts) { m_timeouts = timeouts; }
  void setClock(Clock clock);
  void setBundledCatalogPath(const QString &path) { m_bundledPath = path; }

  Current loadCurrent();
  QCoro::Task<SyncResult> syncIfNeeded(bool force);
  QCoro::Task<QList<VelkAIDiscoveredLocalModel>> discoverLocalModels(QString ollamaBaseURL, QString lmStudioBaseURL);

private:
  struct Fetched;
  QCoro::Task<Fetched> fetch(QUrl url, QList<std::pair<QByteArray, QByteArray>> headers, std::chrono::milliseconds timeout,
                             qint64 cap);
  // The objects listed under `listKey` in a local model server's answer at `path`; none when
  // the server is not asked, does not answer in time or answers with something else.
  QCoro::Task<QList<QJsonObject>> localModelEntries(QString base, QString path, QString listKey);
  QCoro::Task<QList<VelkAIDiscoveredLocalModel>> discoverOllama(QString base, VelkAIModelCatalogDocument catalog);
  QCoro::Task<QList<VelkAIDiscoveredLocalModel>> discoverLMStudio(QString base, VelkAIModelCatalogDocument catalog);
  std::optional<VelkAIModelCatalogDocument> usableDocument(const QByteArray &bytes) const;
  VelkAIModelSyncMeta freshMeta(const VelkAIModelCatalogDocument &document, VelkAICatalogOrigin origin) const;
  void persistMeta(const VelkAIModelSyncMeta &meta) const;
  bool persistAtomic(const QByteArray &data, const QString &target) const;
  QString timestamp(const QDateTime &moment) const;

  QString m_cacheDirectory;
  std::optional<QString> m_remoteURLOverride;
  QPointer<QNetworkAccessManager> m_session;
  VelkAIDirectRoute m_route;
  std::optional<VelkAIModelCatalogDocument> m_inMemoryDocument;
  std::optional<VelkAIModelSyncMeta> m_inMemoryMeta;
  Timeouts m_timeouts;
  Clock m_clock;
  QString m_bundledPath;
};
