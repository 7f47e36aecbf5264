// SPDX-License-Identifier: LicenseRef-Proprietary
#include "LoopbackServerSupport.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <gtest/gtest.h>

// The loopback server collects bytes per connection until a whole request has arrived, records it
// and, unless silent, sends a canned answer and closes. The work is driven by socket signals, so
// the owning thread must run an event loop. parseMultipart is separate: it splits a recorded body
// into its form parts and reports malformed input as test failures. Header names are looked up
// without regard to case; the first match wins, and a missing header gives an empty value.
QByteArray LoopbackServer::Request::header(const QByteArray &name) const {
  for (const auto &[key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      return value;
    }
  }
  return {};
}

LoopbackServer::LoopbackServer() {
  // Port 0 lets the system pick a free port, so test programs running side by side do not collide;
  // port() reports the choice.
  if (!m_server.listen(QHostAddress::LocalHost, 0)) {
    ADD_FAILURE() << "cannot listen on 127.0.0.1";
  }
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
      ++m_connections;
      serve(socket);
    }
  });
}

QString LoopbackServer::baseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void LoopbackServer::serve(QTcpSocket *socket) {
  connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_closedConnections; });
  // The socket is still emitting its signal here, so it may only be deleted later, from the event
  // loop.
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    // A request can arrive in several pieces. What has come so far is kept as a property on the
    // socket, which keeps connections apart.
    QByteArray buffered = socket->property("buffered").toByteArray() + socket->readAll();
    socket->setProperty("buffered", buffered);
    const qsizetype headerEnd = buffered.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
      return;
    }
    Request request;
    const QList<QByteArray> lines = buffered.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    request.method = start.value(0);
    request.path = start.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      const QByteArray key = lines[i].left(colon).trimmed();
      const QByteArray value = lines[i].mid(colon + 1).trimmed();
      request.headers.append({key, value});
      if (key.compare("Content-Length", Qt::CaseInsensitive) == 0) {
        length = value.toLongLong();
      }
    }
    // With the blank line found at 100 and a length of 20, 124 bytes are needed; until then the
    // next readyRead tries again. Without a Content-Length the length is 0.
    if (buffered.size() < headerEnd + 4 + length) {
      return;
    }
    request.body = buffered.mid(headerEnd + 4, length);
    m_requests.append(request);
    // Without this reset, further data on the socket would record the same request a second time.
    socket->setProperty("buffered", QByteArray());
    if (!m_silent) {
      answer(socket);
    }
  });
}

void LoopbackServer::answer(QTcpSocket *socket) {
  // Responses are used up until one is left, which then stays for later requests. The list must
  // therefore never be empty.
  const Response response = m_responses.size() > 1 ? m_responses.takeFirst() : m_responses.first();
  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
  head += "Content-Type: application/json\r\nConnection: close\r\n";
  head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  for (const auto &[key, value] : response.headers) {
    head += key + ": " + value + "\r\n";
  }
  socket->write(head + "\r\n" + response.body);
  // Qt sends the bytes still waiting before it closes, so the answer is not cut off.
  socket->disconnectFromHost();
}

QList<FormPart> parseMultipart(const QByteArray &body, const QByteArray &boundary) {
  QList<FormPart> parts;
  const QByteArray delimiter = "--" + boundary + "\r\n";
  const QByteArray closing = "--" + boundary + "--\r\n";
  if (!body.endsWith(closing)) {
    ADD_FAILURE() << "no closing delimiter";
    return parts;
  }
  const QByteArray inner = body.left(body.size() - closing.size());
  static const QRegularExpression disposition(
      QStringLiteral("^Content-Disposition: form-data; name=\"([^\"]*)\"(?:; filename=\"([^\"]*)\")?$"));
  qsizetype at = 0;
  while (at < inner.size()) {
    if (!inner.mid(at).startsWith(delimiter)) {
      ADD_FAILURE() << "part does not start with the delimiter at " << at;
      return parts;
    }
    at += delimiter.size();
    // The search includes the preceding CR LF, so boundary text in the middle of a data line does
    // not end the part.
    const qsizetype next = inner.indexOf("\r\n" + delimiter, at);
    // The last part has no delimiter after it in inner, so its closing CR LF is dropped by hand:
    // 50 bytes give an end of 48.
    const qsizetype end = next < 0 ? inner.size() - 2 : next;
    if (next < 0 && !inner.endsWith("\r\n")) {
      ADD_FAILURE() << "last part does not end with CR LF";
      return parts;
    }
    const QByteArray part = inner.mid(at, end - at);
    const qsizetype headerEnd = part.indexOf("\r\n\r\n");
    FormPart parsed;
    for (const QByteArray &line : part.left(headerEnd).split('\n')) {
      const QString text = QString::fromUtf8(line.trimmed());
      if (const QRegularExpressionMatch match = disposition.match(text); match.hasMatch()) {
        parsed.name = match.captured(1);
        parsed.filename = match.captured(2);
      } else if (text.startsWith(QLatin1String("Content-Type: "))) {
        // 14 is the length of "Content-Type: ".
        parsed.contentType = line.trimmed().mid(14);
      } else {
        ADD_FAILURE() << "unexpected part header: " << text.toStdString();
      }
    }
    parsed.data = part.mid(headerEnd + 4);
    parts.append(parsed);
    // Skips the CR LF, so that at stands on the next delimiter or, after the last part, at the end
    // of inner.
    at = end + 2;
  }
  return parts;
}
