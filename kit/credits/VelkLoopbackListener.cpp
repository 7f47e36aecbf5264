// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkLoopbackListener.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsCancellation.h"
#include "kit/credits/VelkLoopbackPages.h"

#include <QHash>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QUrl>

#include <QCoro/QCoroSignal>

#include <openssl/crypto.h>

#include <cmath>

namespace {

using VelkLoopbackPages::Page;

// Runs one browser sign-in callback from socket to result. listen() binds the port, accept() takes
// connections, readFrom() gathers each one's request head and handleHead() decides whether to
// answer it and go on waiting or to end the wait. The ways of ending meet in finish(), which keeps
// the first result in m_result, closes the listener and emits finished(), the signal that resumes
// waitForCallback(). Call listen() before waitForCallback(), since the wait itself binds nothing.
VelkCreditsError listenerError(const char *en, const char *tr) {
  return VelkCreditsError::signInFailed(velkText(QString::fromUtf8(en), QString::fromUtf8(tr), VelkLanguage::current()));
}

// Stateless makes the decoder report a character cut off at the end as an error instead of holding
// it for a next call. readFrom() relies on this to tell that a head is still incomplete.
std::optional<QString> strictUtf8(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError()) {
    return std::nullopt;
  }
  return text;
}

// The request target: the second blank-separated piece of the first line.
std::optional<QString> requestTarget(const QByteArray &head) {
  const std::optional<QString> text = strictUtf8(head);
  if (!text) {
    return std::nullopt;
  }
  const qsizetype lineEnd = text->indexOf(QLatin1String("\r\n"));
  // "GET /cb?code=a HTTP/1.1" gives three pieces, of which the second is the target. A head
  // without a line end, possible when it reached the size cap, is taken whole as the first line.
  const QStringList pieces = (lineEnd < 0 ? *text : text->left(lineEnd)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (pieces.size() < 2) {
    return std::nullopt;
  }
  return pieces.at(1);
}

// Items that have a value, percent-decoded; the last of a name wins. An item without "="
// has no value and is skipped.
QHash<QString, QString> queryParameters(const QUrl &url) {
  QHash<QString, QString> out;
  // The query is split while still encoded, so an escaped "&" stays inside its value:
  // "code=a%26b&state=x" gives "a&b" and "x". Decoding first would cut the code in two.
  const QStringList items = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
  for (const QString &item : items) {
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    if (equals < 0) {
      continue;
    }
    out.insert(QUrl::fromPercentEncoding(item.left(equals).toUtf8()), QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8()));
  }
  return out;
}

} // namespace

VelkLoopbackListener::VelkLoopbackListener(QString expectedState, std::chrono::milliseconds connectionTimeout)
    : m_expectedState(std::move(expectedState)), m_connectionTimeout(connectionTimeout) {
  m_deadline.setSingleShot(true);
  connect(&m_deadline, &QTimer::timeout, this, [this] { finish(VelkCreditsError::of(VelkCreditsError::Code::signInTimedOut)); });
  connect(&m_server, &QTcpServer::newConnection, this, &VelkLoopbackListener::accept);
}

VelkLoopbackListener::~VelkLoopbackListener() { close(); }

VelkCreditsResult<quint16> VelkLoopbackListener::listen() {
  if (!m_server.listen(QHostAddress::LocalHost, 0)) {
    return listenerError("Could not bind loopback callback port.", "Yerel geri çağrı portu bağlanamadı.");
  }
  m_server.setMaxPendingConnections(8);
  if (m_server.serverPort() == 0) {
    m_server.close();
    return listenerError("Could not determine assigned loopback port.", "Atanan yerel port okunamadı.");
  }
  return m_server.serverPort();
}

QCoro::Task<VelkCreditsResult<VelkLoopbackListener::Hit>>
VelkLoopbackListener::waitForCallback(double timeoutSeconds, VelkCreditsCancellation *cancellation) {
  // Taken once per wait, so the pages answered during it keep one language.
  m_language = VelkLanguage::current();
  if (cancellation != nullptr) {
    if (cancellation->isCancelled()) {
      finish(VelkCreditsError::of(VelkCreditsError::Code::signInCancelled));
    }
    connect(cancellation, &VelkCreditsCancellation::cancelled, this,
            [this] { finish(VelkCreditsError::of(VelkCreditsError::Code::signInCancelled)); });
  }
  // A result can already be there, from a cancelled token or a callback handled before this call.
  // finished() has then been emitted already, and waiting for it would not end.
  if (!m_result) {
    // NaN and values below 1 become one second, and the upper limit is a day, which also keeps
    // infinity out of the integer cast: 0.2 gives 1000 ms, 1.5 gives 1500 ms.
    const double seconds = std::isnan(timeoutSeconds) || timeoutSeconds < 1 ? 1.0 : std::min(timeoutSeconds, 86400.0);
    m_deadline.start(std::chrono::milliseconds(static_cast<qint64>(seconds * 1000)));
    co_await qCoro(this, &VelkLoopbackListener::finished);
  }
  co_return *m_result;
}

void VelkLoopbackListener::close() {
  m_deadline.stop();
  m_server.close();
  // Only sockets still parented to the listener are dropped. handleHead() unparents a socket
  // before answering or handing it over, so a page being sent survives this.
  for (QTcpSocket *socket : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
    socket->abort();
    socket->deleteLater();
  }
}

void VelkLoopbackListener::finish(VelkCreditsResult<Hit> result) {
  if (m_result) {
    return;
  }
  m_result = std::move(result);
  // The result is stored and the port released before the signal, because the waiting coroutine
  // may resume inside the emit and read m_result at once.
  close();
  Q_EMIT finished();
}

void VelkLoopbackListener::accept() {
  // One newConnection signal may stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket *socket = m_server.nextPendingConnection()) {
    // The server owns a new socket at first. Moving it here lets close() find it among the direct
    // children.
    socket->setParent(this);
    // A connection that never sends its request head is dropped without an answer.
    auto *silence = new QTimer(socket);
    silence->setSingleShot(true);
    connect(silence, &QTimer::timeout, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    silence->start(m_connectionTimeout);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes that came in before readyRead was connected may not be signalled again, so they are
    // read now.
    if (socket->bytesAvailable() > 0) {
      readFrom(socket);
    }
  }
}

void VelkLoopbackListener::readFrom(QTcpSocket *socket) {
  if (m_result) {
    return;
  }
  // The bytes gathered so far live on the socket itself, so each connection has its own head and
  // it goes away with the socket.
  QByteArray held = socket->property("velkHead").toByteArray();
  // Reads no more than the room left under the cap: with 8000 bytes held, at most 192 more.
  held += socket->read(maxHeadBytes - held.size());
  socket->setProperty("velkHead", held);
  // The target is in the first line, so one line end is enough and the remaining headers are not
  // awaited.
  const bool complete = held.size() >= maxHeadBytes || (held.contains("\r\n") && strictUtf8(held));
  if (!complete) {
    return;
  }
  // Drops the readyRead connection, so later bytes cannot have the same request handled twice. The
  // deleteLater on disconnect stays, as its receiver is the socket.
  socket->disconnect(this);
  // Without this the silence timer would abort a connection that is being answered or has been
  // handed back.
  socket->findChild<QTimer *>()->stop();
  handleHead(socket, held);
}

bool VelkLoopbackListener::stateMatches(const QString &state) const {
  const QByteArray given = state.toUtf8();
  const QByteArray expected = m_expectedState.toUtf8();
  // An empty state never matches, even against an empty expected one. The sizes are compared first
  // because CRYPTO_memcmp reads the same length from both sides; its time does not depend on where
  // they differ.
  return !given.isEmpty() && given.size() == expected.size() &&
         CRYPTO_memcmp(given.constData(), expected.constData(), static_cast<size_t>(given.size())) == 0;
}

void VelkLoopbackListener::handleHead(QTcpSocket *socket, const QByteArray &head) {
  const std::optional<QString> target = requestTarget(head);
  if (!target) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  const QUrl url(QStringLiteral("http://127.0.0.1") + *target, QUrl::StrictMode);
  // Must come before finish(), whose close() would otherwise abort this socket along with the
  // listener's children.
  socket->setParent(nullptr);
  if (!url.isValid()) {
    sendAndClose(socket, VelkLoopbackPages::page(Page::invalidRequest, m_language), m_connectionTimeout);
    return;
  }
  if (url.path() == QLatin1String("/favicon.ico") || url.path() == QLatin1String("/robots.txt")) {
    sendAndClose(socket, VelkLoopbackPages::noContent(), m_connectionTimeout);
    return;
  }
  const QHash<QString, QString> query = queryParameters(url);
  // Only a callback that proves it belongs to this sign-in may end it, a declined one included.
  if (!stateMatches(query.value(QStringLiteral("state")).trimmed())) {
    sendAndClose(socket, VelkLoopbackPages::page(Page::verificationFailed, m_language), m_connectionTimeout);
    return;
  }
  const QString error = query.value(QStringLiteral("error"));
  if (!error.isEmpty()) {
    // The description wins when the parameter is present; "error=access_denied" alone gives
    // "access_denied".
    const QString detail = query.contains(QStringLiteral("error_description")) ? query.value(QStringLiteral("error_description"))
                                                                               : error;
    sendAndClose(socket, VelkLoopbackPages::page(Page::connectionDeclined, m_language, detail), m_connectionTimeout);
    finish(VelkCreditsError::signInFailed(detail));
    return;
  }
  const QString code = query.value(QStringLiteral("code")).trimmed();
  if (code.isEmpty()) {
    sendAndClose(socket, VelkLoopbackPages::page(Page::missingCode, m_language), m_connectionTimeout);
    return;
  }
  finish(Hit{code, socket});
}

void VelkLoopbackListener::sendAndClose(QTcpSocket *socket, const QByteArray &bytes, std::chrono::milliseconds timeout) {
  if (socket == nullptr) {
    return;
  }
  socket->setParent(nullptr);
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // The socket is the timer's context, so the timer does nothing if the socket has been deleted by
  // then.
  QTimer::singleShot(timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  // A peer that has already left causes no further disconnected signal, so the socket is deleted
  // here.
  if (socket->state() != QAbstractSocket::ConnectedState) {
    socket->deleteLater();
    return;
  }
  socket->write(bytes);
  // Closes after the written bytes have gone out, where abort() would discard them.
  socket->disconnectFromHost();
}
