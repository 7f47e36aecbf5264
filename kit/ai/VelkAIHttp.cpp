// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIHttp.h"

#include "kit/foundation/VelkSignalOrDeletion.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStringDecoder>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace VelkAIHttp {
namespace {

// Gives the port a URL really uses, so an https URL without a port and one naming 443 compare
// equal in sameOrigin. Another scheme without a port gives -1.
int effectivePort(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

bool isLoopbackHost(const QString &host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
    return true;
  }
  // Only a literal IP address parses here and no name is looked up, so any host name but localhost
  // answers false, even one that would resolve to loopback.
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

bool isWebURL(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool mayCarryCredential(const QUrl &url) {
  if (!isWebURL(url)) {
    return false;
  }
  return url.scheme().toLower() == QLatin1String("https") || isLoopbackHost(url.host());
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
  return a.scheme().toLower() == b.scheme().toLower() && a.host().toLower() == b.host().toLower() &&
         effectivePort(a) == effectivePort(b);
}

QByteArray headerValue(const QString &text) {
  QByteArray out = text.toUtf8();
  // The cast keeps UTF-8 bytes from 0x80 up: as a signed char they would be negative and be
  // removed as control characters.
  out.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return out;
}

QNetworkRequest request(const QUrl &url, std::chrono::milliseconds timeout) {
  QNetworkRequest http(url);
  http.setTransferTimeout(static_cast<int>(timeout.count()));
  http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  return http;
}

ReplyHandle::ReplyHandle(QNetworkReply *reply) : m_reply(reply) {}

ReplyHandle::~ReplyHandle() {
  if (m_reply) {
    m_reply->deleteLater();
  }
}

QCoro::Task<Answer> collect(QNetworkReply *reply, qint64 cap) {
  QPointer<QNetworkReply> guard(reply);
  // Shared, because the readyRead connection stays on the reply after this coroutine has returned.
  auto answer = std::make_shared<Answer>();
  auto take = [guard, answer, cap] {
    if (!guard || answer->bodyTooLarge || !guard->isOpen()) {
      return;
    }
    const QByteArray chunk = guard->readAll();
    if (answer->body.size() + chunk.size() > cap) {
      // With a cap of 100, 90 bytes held and a chunk of 30, ten more bytes are kept.
      answer->body += chunk.left(cap - answer->body.size());
      // Set before abort(), which can emit finished() itself and let the waiting code go on.
      answer->bodyTooLarge = true;
      guard->abort();
      return;
    }
    answer->body += chunk;
  };
  QObject::connect(reply, &QIODevice::readyRead, reply, take);
  // A finished reply does not emit finished() again, so waiting for it would never end.
  if (!reply->isFinished()) {
    // A reply deleted unfinished (its network access manager went) ends the wait too.
    VelkSignalOrDeletion ending(reply, &QNetworkReply::finished);
    co_await ending;
  }
  if (!guard) {
    co_return Answer{};
  }
  // Picks up what no readyRead delivered, such as the whole body of a reply that had finished
  // before the connection was made.
  take();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) {
    answer->status = status.toInt();
  }
  co_return *answer;
}

QString utf8OrEmpty(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder works lazily: converting to QString runs it, so hasError() means something only
  // after this line. Being stateless, it also counts a sequence cut off at the end as an error.
  QString text = decoder(bytes);
  return decoder.hasError() ? QString() : text;
}

} // namespace VelkAIHttp
