// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QTcpSocket;

// An HTTP server on 127.0.0.1:0 that stands in for the credits gateway: it records every
// request and answers from a handler (by default 404 for every path).
class FakeGateway final : public QObject {
  Q_OBJECT
public:
  struct Request {
    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;
    QJsonObject json() const;
    bool hasHeader(const char *name) const { return headers.contains(QByteArray(name)); }
    QByteArray header(const char *name) const { return headers.value(QByteArray(name)); }
  };
  struct Reply {
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    bool silent = false; // never answer
  };
  using Handler = std::function<Reply(const Request &)>;

  FakeGateway();
  QString address() const;
  quint16 port() const { return m_server.serverPort(); }
  void setHandler(Handler handler) { m_handler = std::move(handler); }
  // Answers `path` (exact target) with `reply`; other targets keep the handler's answer.
  void answer(const QByteArray &target, Reply reply);
  const QList<Request> &requests() const { return m_requests; }
  // From `hold` on, requests are recorded but their answers wait until `release`.
  void hold() { m_holding = true; }
  void release();

  static Reply json(int status, const QByteArray &body) { return Reply{status, body, {}, false}; }

private:
  void accept();
  void serve(QTcpSocket *socket);

  QTcpServer m_server;
  Handler m_handler;
  QMap<QByteArray, Reply> m_answers;
  QList<Request> m_requests;
  bool m_holding = false;
  QList<std::function<void()>> m_held;
};

// Drives the event loop until `task` finishes, for at most `limit`; fails the test when it
// does not finish.
template <typename T> T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10));
void runTask(QCoro::Task<void> task, std::chrono::milliseconds limit = std::chrono::seconds(10));
bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = std::chrono::seconds(10));

#include "FakeGatewaySupport.tpp"
