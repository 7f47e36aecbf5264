// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

// An HTTP/1.1 server on 127.0.0.1 that records every request it receives and answers each
// with the next canned response (the last one repeats). Lives on the test's thread.
class LoopbackServer final : public QObject {
public:
  struct Request {
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
  };
  struct Response {
    int status = 200;
    QByteArray body = "{}";
    QList<QPair<QByteArray, QByteArray>> headers;
  };

  LoopbackServer();

  QString baseURL() const;
  quint16 port() const { return m_server.serverPort(); }
  void respondWith(QList<Response> responses) { m_responses = std::move(responses); }
  // Accept connections but never answer.
  void setSilent(bool silent) { m_silent = silent; }

  int connections() const { return m_connections; }
  // Connections the client dropped or that ended after an answer.
  int closedConnections() const { return m_closedConnections; }
  const QList<Request> &requests() const { return m_requests; }

private:
  void serve(QTcpSocket *socket);
  void answer(QTcpSocket *socket);

  QTcpServer m_server;
  QList<Response> m_responses{Response{}};
  QList<Request> m_requests;
  int m_connections = 0;
  int m_closedConnections = 0;
  bool m_silent = false;
};

// One part of a multipart/form-data body.
struct FormPart {
  QString name;
  QString filename;
  QByteArray contentType;
  QByteArray data;
};

// The parts of `body`; fails the calling test when the body is not well formed for `boundary`.
QList<FormPart> parseMultipart(const QByteArray &body, const QByteArray &boundary);
