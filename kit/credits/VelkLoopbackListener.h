// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/credits/VelkCreditsResult.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class QTcpSocket;
class VelkCreditsCancellation;

// The one-shot HTTP listener on 127.0.0.1 that the browser is sent back to after the
// portal's sign-in page. It answers stray requests (favicon, robots, requests without a
// code or with the wrong state) and keeps waiting; it ends with the first callback that
// carries the expected state and a code, a declined sign-in, the deadline or a cancellation.
class VelkLoopbackListener final : public QObject {
  Q_OBJECT
public:
  static constexpr qsizetype maxHeadBytes = 8192;

  struct Hit {
    QString code;
    // The browser's connection, still open for the final page.
    QPointer<QTcpSocket> connection;
  };

  VelkLoopbackListener(QString expectedState, std::chrono::milliseconds connectionTimeout);
  ~VelkLoopbackListener() override;

  // Binds 127.0.0.1 on a port the system picks.
  VelkCreditsResult<quint16> listen();
  // Waits up to `timeoutSeconds` (at least 1) for the callback.
  QCoro::Task<VelkCreditsResult<Hit>> waitForCallback(double timeoutSeconds, VelkCreditsCancellation *cancellation);
  // Stops listening and drops every connection but a handed-back one; the port is free after it.
  void close();

  // Writes `bytes` to `socket` and closes it once they are sent, or after the connection
  // time-out when the peer stops reading. The socket is no longer ours afterwards.
  static void sendAndClose(QTcpSocket *socket, const QByteArray &bytes, std::chrono::milliseconds timeout);

Q_SIGNALS:
  void finished();

private:
  void accept();
  void readFrom(QTcpSocket *socket);
  void handleHead(QTcpSocket *socket, const QByteArray &head);
  void finish(VelkCreditsResult<Hit> result);
  bool stateMatches(const QString &state) const;

  QString m_expectedState;
  std::chrono::milliseconds m_connectionTimeout;
  VelkLanguage m_language;
  QTcpServer m_server;
  QTimer m_deadline;
  std::optional<VelkCreditsResult<Hit>> m_result;
};
