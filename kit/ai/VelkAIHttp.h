// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// What every request of the AI services shares: which addresses may carry a credential,
// requests that never follow a redirect, loopback without a proxy, bodies read to a cap.
namespace VelkAIHttp {

bool isLoopbackHost(const QString &host);
// An http or https address with a host.
bool isWebURL(const QUrl &url);
// https, or plain http to this machine's loopback: where a bearer credential may go.
bool mayCarryCredential(const QUrl &url);
// Same scheme, host and port (default ports filled in).
bool sameOrigin(const QUrl &a, const QUrl &b);

// Qt sends raw header values as given: a control character would split the header.
QByteArray headerValue(const QString &text);

// A request with a transfer time-out that never follows a redirect, so a credential never
// reaches another address.
QNetworkRequest request(const QUrl &url, std::chrono::milliseconds timeout);

// Owns a reply and deletes it through the event loop: a reply may still be inside its own
// finished signal when the awaiting code goes on. Empty once the reply is gone (its manager
// was destroyed while the request was out).
class ReplyHandle {
public:
  explicit ReplyHandle(QNetworkReply *reply);
  ~ReplyHandle();
  ReplyHandle(const ReplyHandle &) = delete;
  ReplyHandle &operator=(const ReplyHandle &) = delete;
  QNetworkReply *get() const { return m_reply.data(); }
  QNetworkReply *operator->() const { return m_reply.data(); }

private:
  QPointer<QNetworkReply> m_reply;
};

struct Answer {
  std::optional<int> status; // absent when no HTTP answer came
  QByteArray body;
  bool bodyTooLarge = false;
};

// Waits for `reply` to finish, keeping at most `cap` bytes of its body: a larger body aborts
// the transfer. The reply is not deleted.
QCoro::Task<Answer> collect(QNetworkReply *reply, qint64 cap);

// The UTF-8 text of `bytes`, or the empty text when they are not valid UTF-8.
QString utf8OrEmpty(const QByteArray &bytes);

} // namespace VelkAIHttp
