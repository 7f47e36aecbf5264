// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIDirectRoute.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <variant>

class QNetworkAccessManager;

// An error of the companion browser bridge: its own (domain "VelkCompanionBrowserBridge",
// an HTTP-like code, an English message) or the network's (domain "QNetworkReply").
struct VelkCompanionBrowserError {
  QString domain;
  int code = 0;
  QString message;
  bool operator==(const VelkCompanionBrowserError &) const = default;
};

template <typename T> using VelkCompanionResult = std::variant<T, VelkCompanionBrowserError>;

// The client of VelkCompanionBrowser, a sibling application that serves a JSON interface on
// 127.0.0.1. Through it an agent opens a page under an agent id, reads a compact snapshot of
// it and releases it again. The access token is read afresh from the service's folder for
// every request; it is never logged.
class VelkCompanionBrowserBridge final : public QObject {
  Q_OBJECT
public:
  struct Health {
    bool running = false;
    std::optional<QString> version;
  };
  struct Timeouts {
    std::chrono::milliseconds health{1500};
    std::chrono::milliseconds lookup{30000};
    std::chrono::milliseconds linkOpen{8000};
    std::chrono::milliseconds linkRelease{4000};
  };

  static constexpr int defaultPort = 47891;
  static QString errorDomain() { return QStringLiteral("VelkCompanionBrowserBridge"); }

  // Without `baseDirectory`, ".velkcompanionbrowser" in the home folder; without `session`
  // the bridge makes its own. Requests never go through a proxy.
  explicit VelkCompanionBrowserBridge(int port = defaultPort, std::optional<QString> baseDirectory = std::nullopt,
                                      QNetworkAccessManager *session = nullptr, QObject *parent = nullptr);
  ~VelkCompanionBrowserBridge() override;

  static VelkCompanionBrowserBridge *shared();

  int port() const { return m_port; }
  const QString &baseDirectory() const { return m_baseDirectory; }
  QString tokenFilePath() const;
  void setTimeouts(Timeouts timeouts) { m_timeouts = timeouts; }

  // The trimmed token of at least 16 characters, from a regular file the user owns.
  std::optional<QString> readToken() const;

  QCoro::Task<Health> checkHealth();
  QCoro::Task<VelkCompanionResult<QJsonObject>> call(QString path, QByteArray method, std::optional<QJsonObject> body,
                                                     std::chrono::milliseconds timeout);
  // The compact text of an http(s) page, opened for this lookup and released afterwards.
  QCoro::Task<VelkCompanionResult<QString>> ephemeralWebLookup(QString url, QString agentId);
  // True when the service took the http(s) link.
  QCoro::Task<bool> openExternalLink(QString url, QString agentId, bool bringToFront);

private:
  QCoro::Task<void> releaseLookup(QString agentId);

  int m_port;
  QString m_baseDirectory;
  QPointer<QNetworkAccessManager> m_session;
  VelkAIDirectRoute m_route;
  Timeouts m_timeouts;
};
