// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <variant>

class QTcpSocket;

// An HTTP server on 127.0.0.1:0 whose answers are scripts: bytes written, pauses, an early
// close or silence, so that tests can split lines across chunks, break answers off and let
// time-outs run. It records every request it reads.
class ScriptedServer final : public QObject {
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
  struct Write {
    QByteArray bytes;
  };
  struct Pause {
    std::chrono::milliseconds duration;
  };
  struct Close {};
  using Step = std::variant<Write, Pause, Close>;
  // An answer; no steps at all means the server never answers (the connection stays open).
  struct Script {
    QList<Step> steps;
  };
  using Handler = std::function<Script(const Request &)>;

  ScriptedServer();
  QString address() const;
  quint16 port() const { return m_server.serverPort(); }
  void setHandler(Handler handler) { m_handler = std::move(handler); }
  void answer(const QByteArray &target, Script script) { m_answers.insert(target, std::move(script)); }
  const QList<Request> &requests() const { return m_requests; }

  // A whole answer with Content-Length.
  static Script whole(int status, const QByteArray &body, const QList<std::pair<QByteArray, QByteArray>> &headers = {},
                      const QByteArray &contentType = "application/json");
  // A chunked answer, one chunk per piece with a short pause between them; ends with the last
  // chunk unless `breakOff`, which closes the connection instead.
  static Script chunked(int status, const QList<QByteArray> &pieces, const QList<std::pair<QByteArray, QByteArray>> &headers = {},
                        bool breakOff = false);
  static Script silence() { return Script{}; }

private:
  void accept();
  void run(QTcpSocket *socket, QList<Step> steps);

  QTcpServer m_server;
  Handler m_handler;
  QMap<QByteArray, Script> m_answers;
  QList<Request> m_requests;
};

// Drives the event loop until `task` finishes, for at most `limit`.
template <typename T> T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(20));
void runTask(QCoro::Task<void> task, std::chrono::milliseconds limit = std::chrono::seconds(20));
bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = std::chrono::seconds(20));

#include "ScriptedServerSupport.tpp"
