// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScriptedServerSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

// Plays scripted HTTP answers on a loopback port and drives coroutines from plain test code. Each
// connection gathers bytes until a request is complete; the request is recorded, a script is
// chosen by target or by the handler, and its steps are played, with a timer resuming them after a
// pause. All this runs on the event loop, so a test has to spin it, as the two waiting functions
// do, before an answer can arrive.
QJsonObject ScriptedServer::Request::json() const { return QJsonDocument::fromJson(body).object(); }

ScriptedServer::ScriptedServer() {
  m_handler = [](const Request &) { return whole(404, "not found", {}, "text/plain"); };
  // Port 0 lets the system pick a free port, so address() has a usable port only after this call.
  m_server.listen(QHostAddress::LocalHost, 0);
  connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::accept);
}

QString ScriptedServer::address() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()); }

namespace {

// Leaves out the blank line that ends the headers, so callers can add their own headers first.
QByteArray head(int status, const QList<std::pair<QByteArray, QByteArray>> &headers) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n";
  for (const auto &[name, value] : headers) {
    out += name + ": " + value + "\r\n";
  }
  return out;
}

} // namespace

ScriptedServer::Script ScriptedServer::whole(int status, const QByteArray &body,
                                             const QList<std::pair<QByteArray, QByteArray>> &headers,
                                             const QByteArray &contentType) {
  QByteArray out = head(status, headers);
  out += "Content-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
  return Script{{Write{out}, Close{}}};
}

ScriptedServer::Script ScriptedServer::chunked(int status, const QList<QByteArray> &pieces,
                                               const QList<std::pair<QByteArray, QByteArray>> &headers, bool breakOff) {
  Script script;
  script.steps.append(Write{head(status, headers) + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"});
  for (const QByteArray &piece : pieces) {
    script.steps.append(Pause{std::chrono::milliseconds(15)});
    // Chunk sizes are hexadecimal: a piece of 26 bytes starts with 1a. An empty piece would read
    // as the last chunk and end the body there.
    script.steps.append(Write{QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n"});
  }
  if (!breakOff) {
    script.steps.append(Write{"0\r\n\r\n"});
  }
  script.steps.append(Close{});
  return script;
}

void ScriptedServer::accept() {
  while (QTcpSocket *socket = m_server.nextPendingConnection()) {
    socket->setParent(this);
    // Shared with the lambda because a request may arrive over several reads.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
      if (headEnd < 0) {
        return;
      }
      Request request;
      const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.method = first.value(0);
      request.target = first.value(1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
          request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
      }
      const qsizetype length = request.headers.value("content-length", "0").toLongLong();
      // The 4 is the blank line: with headEnd at 100 and a length of 20, parsing waits for 124
      // bytes. A request without Content-Length counts as having no body.
      if (buffer->size() < headEnd + 4 + length) {
        return;
      }
      request.body = buffer->mid(headEnd + 4, length);
      buffer->remove(0, headEnd + 4 + length);
      m_requests.append(request);
      // An answer set for the exact target, query included, wins over the handler.
      const Script script = m_answers.contains(request.target) ? m_answers.value(request.target) : m_handler(request);
      run(socket, script.steps);
    });
  }
}

void ScriptedServer::run(QTcpSocket *socket, QList<Step> steps) {
  // Turns null if the socket is destroyed during a pause; the remaining steps are then dropped.
  QPointer<QTcpSocket> guard(socket);
  while (!steps.isEmpty() && guard) {
    const Step step = steps.takeFirst();
    if (const auto *write = std::get_if<Write>(&step)) {
      guard->write(write->bytes);
      guard->flush();
    } else if (const auto *pause = std::get_if<Pause>(&step)) {
      QTimer::singleShot(pause->duration, this, [this, guard, rest = steps] {
        if (guard) {
          run(guard.data(), rest);
        }
      });
      return;
    } else {
      guard->disconnectFromHost();
      return;
    }
  }
}

bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds limit) {
  QDeadlineTimer deadline(limit);
  // The condition is checked before the deadline, so one that already holds succeeds even with a
  // zero limit.
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

void runTask(QCoro::Task<void> task, std::chrono::milliseconds limit) {
  bool done = false;
  // The task and the flag are parameters, not captures: parameters live in the coroutine frame,
  // while captures would die with the temporary lambda at the end of this statement.
  auto waiter = [](QCoro::Task<void> inner, bool &flag) -> QCoro::Task<void> {
    co_await std::move(inner);
    flag = true;
  }(std::move(task), done);
  const bool finished = spinUntil([&done] { return done; }, limit);
  EXPECT_TRUE(finished) << "the task did not finish in time";
  if (!finished) {
    // The suspended waiter still refers to done, so returning now could leave it writing to a dead
    // local.
    std::abort();
  }
}
