// SPDX-License-Identifier: LicenseRef-Proprietary
#include "FakeGatewaySupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <utility>

// Runs a small HTTP server on the loopback address and gives tests two ways to wait for
// asynchronous work. Each connection gathers bytes until a request is complete, records it and
// picks the answer set for its target, or else asks the handler. The answer goes out at once, or
// waits in a queue until release is called. The server lives on the event loop, so it replies only
// while events are processed, as runTask and spinUntil do.
QJsonObject FakeGateway::Request::json() const { return QJsonDocument::fromJson(body).object(); }

FakeGateway::FakeGateway() {
  // Paths without a scripted answer get a 404 instead of leaving the client waiting.
  m_handler = [](const Request &) { return Reply{404, "not found", {}, false}; };
  // Port 0 lets the system pick a free port, which address() then reports.
  m_server.listen(QHostAddress::LocalHost, 0);
  connect(&m_server, &QTcpServer::newConnection, this, &FakeGateway::accept);
}

QString FakeGateway::address() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()); }

// The key is the whole target, query included, and a second call for the same target replaces the
// first.
void FakeGateway::answer(const QByteArray &target, Reply reply) { m_answers.insert(target, std::move(reply)); }

void FakeGateway::accept() {
  while (QTcpSocket *socket = m_server.nextPendingConnection()) {
    socket->setParent(this);
    // Shared by all reads of this connection, because a request may arrive in pieces.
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
        // Only the first colon splits the line, so a value such as a host with a port stays whole.
        // Lines without a name are skipped.
        if (colon > 0) {
          request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
      }
      const qsizetype length = request.headers.value("content-length", "0").toLongLong();
      // The 4 is the length of the blank line's marker: with the head ending at 100 and a body of
      // 20, 124 bytes are needed. Until then the next read parses the request again from the
      // start.
      if (buffer->size() < headEnd + 4 + length) {
        return;
      }
      request.body = buffer->mid(headEnd + 4, length);
      buffer->remove(0, headEnd + 4 + length);
      // Recorded before the answer is chosen, so requests that get a silent reply are still seen
      // by tests.
      m_requests.append(request);
      const Reply reply = m_answers.contains(request.target) ? m_answers.value(request.target) : m_handler(request);
      if (reply.silent) {
        return;
      }
      QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
      out += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
      for (const auto &[name, value] : reply.headers) {
        out += name + ": " + value + "\r\n";
      }
      out += "Connection: close\r\n\r\n" + reply.body;
      // The reply may be sent much later from the queue. The guarded pointer turns null if the
      // socket is deleted meanwhile, and the send then does nothing.
      const auto send = [socket = QPointer<QTcpSocket>(socket), out] {
        if (socket) {
          socket->write(out);
          socket->disconnectFromHost();
        }
      };
      if (m_holding) {
        m_held.append(send);
      } else {
        send();
      }
    });
  }
}

void FakeGateway::release() {
  m_holding = false;
  // The queue is emptied before sending, so the loop runs over its own list and nothing is sent
  // twice.
  for (const std::function<void()> &send : std::exchange(m_held, {})) {
    send();
  }
}

void runTask(QCoro::Task<void> task, std::chrono::milliseconds limit) {
  bool done = false;
  // The task and the flag are parameters rather than captures because the closure is gone after
  // this statement, while the coroutine may still be suspended.
  auto waiter = [](QCoro::Task<void> inner, bool &flag) -> QCoro::Task<void> {
    co_await std::move(inner);
    flag = true;
  }(std::move(task), done);
  const bool finished = spinUntil([&done] { return done; }, limit);
  EXPECT_TRUE(finished) << "the task did not finish in time";
  if (!finished) {
    // The unfinished coroutine still refers to the local flag, so returning would leave it with a
    // dangling reference.
    std::abort();
  }
}

bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds limit) {
  QDeadlineTimer deadline(limit);
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // limit of 0.
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}
