// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIChatStream.h"

#include "kit/ai/VelkAIClient.h"
#include "kit/ai/VelkAILimits.h"
#include "kit/ai/VelkAIReplyText.h"

#include <QNetworkReply>
#include <QTimer>

namespace {

// Turns a chat reply into text fragments while it is still arriving. Incoming bytes pass from
// readAvailable through the status check and the line splitter to handleLine, which picks the
// provider's format; push queues the text and wakes the coroutine waiting in next(). Error answers
// are collected instead and become the failure. A live stream finishes through endWith, whose
// m_ended flag stops further reading, while fragments already queued can still be taken.
bool isSuccess(int status) { return status >= 200 && status <= 299; }

// These are comments and fields of the server-sent event format that carry no answer text.
bool isIgnoredEventLine(const QByteArray &line) {
  return line.startsWith(':') || line.startsWith("event:") || line.startsWith("id:") || line.startsWith("retry:");
}

} // namespace

VelkAIChatStream::VelkAIChatStream(VelkAIProvider provider, VelkAIBillingSink billingSink)
    : m_provider(provider), m_billingSink(std::move(billingSink)), m_lines(VelkAILimits::streamLineBytes) {}

VelkAIChatStream::~VelkAIChatStream() { detachReply(); }

std::unique_ptr<VelkAIChatStream> VelkAIChatStream::started(QNetworkReply *reply, VelkAIProvider provider,
                                                            VelkAIBillingSink billingSink) {
  std::unique_ptr<VelkAIChatStream> stream(new VelkAIChatStream(provider, std::move(billingSink)));
  stream->attach(reply);
  return stream;
}

// Has no reply and is already ended, so next() returns at once with nothing and the provider given
// here is never consulted.
std::unique_ptr<VelkAIChatStream> VelkAIChatStream::failed(VelkAIFailure failure) {
  std::unique_ptr<VelkAIChatStream> stream(new VelkAIChatStream(VelkAIProvider::ollamaLocal, {}));
  stream->m_failure = std::move(failure);
  stream->m_ended = true;
  return stream;
}

// The stream becomes the reply's parent and so owns it from here on.
void VelkAIChatStream::attach(QNetworkReply *reply) {
  m_reply = reply;
  reply->setParent(this);
  connect(reply, &QIODevice::readyRead, this, &VelkAIChatStream::readAvailable);
  connect(reply, &QNetworkReply::finished, this, &VelkAIChatStream::replyFinished);
}

QCoro::Task<std::optional<QString>> VelkAIChatStream::next() {
  // A loop, because a wake-up does not promise a fragment: it may come from a timer queued for one
  // already taken. Queued fragments are handed out before the end is reported.
  while (m_fragments.isEmpty() && !m_ended) {
    co_await Arrival{this};
  }
  if (!m_fragments.isEmpty()) {
    co_return m_fragments.takeFirst();
  }
  co_return std::nullopt;
}

// Ends without a failure and without reporting a balance. Fragments already queued stay available.
void VelkAIChatStream::cancel() {
  if (m_ended) {
    return;
  }
  endWith(std::nullopt);
}

// True also while no status is known yet, so callers must check m_status before relying on it. The
// status is read once and then kept.
bool VelkAIChatStream::checkStatus() {
  if (!m_status) {
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
      return true;
    }
    m_status = status.toInt();
    if (isSuccess(*m_status) && m_provider == VelkAIProvider::quorvaneCredits) {
      m_billing = VelkAIClient::extractBillingBalance(m_reply->rawHeaderPairs(), std::nullopt);
    }
  }
  return isSuccess(*m_status);
}

void VelkAIChatStream::readAvailable() {
  if (m_ended || !m_reply || !m_reply->isOpen()) {
    return;
  }
  if (!checkStatus()) {
    // Reads no more than what is left of the limit, so the error body cannot outgrow it. Once
    // full, the error is parsed from what has come, without waiting for the rest.
    m_errorBody += m_reply->read(VelkAILimits::streamErrorBytes - m_errorBody.size());
    if (m_errorBody.size() >= VelkAILimits::streamErrorBytes) {
      endWith(VelkAIClient::parseHTTPError(*m_status, m_errorBody));
    }
    return;
  }
  for (const QByteArray &line : m_lines.feed(m_reply->readAll())) {
    handleLine(line);
    // A line may end the stream, for instance "[DONE]", and the lines after it are dropped.
    if (m_ended) {
      return;
    }
  }
}

void VelkAIChatStream::replyFinished() {
  if (m_ended || !m_reply) {
    return;
  }
  // Takes in bytes still waiting in the reply before the outcome is judged.
  readAvailable();
  if (m_ended) {
    return;
  }
  // No HTTP answer was seen. The stream disconnects before its own aborts, so a cancellation that
  // arrives here is taken as the transfer timeout, which Qt reports with the same code.
  if (!m_status) {
    if (m_reply->error() == QNetworkReply::NoError) {
      endWith(VelkAIClientError::of(VelkAIClientError::Code::emptyResponse));
    } else if (m_reply->error() == QNetworkReply::OperationCanceledError) {
      endWith(VelkAITransportError{QNetworkReply::TimeoutError, QStringLiteral("The request timed out.")});
    } else {
      endWith(VelkAITransportError{m_reply->error(), m_reply->errorString()});
    }
    return;
  }
  // An error body that stayed below the limit is parsed here, once it is complete.
  if (!isSuccess(*m_status)) {
    endWith(VelkAIClient::parseHTTPError(*m_status, m_errorBody));
    return;
  }
  // Handles a last line that came without a line break, before the error check, so that its text
  // is kept too.
  for (const QByteArray &line : m_lines.finish()) {
    handleLine(line);
    if (m_ended) {
      return;
    }
  }
  if (m_reply->error() != QNetworkReply::NoError) {
    // The answer broke off: what came is kept, and the end says why the rest did not.
    const bool timedOut = m_reply->error() == QNetworkReply::OperationCanceledError;
    endWith(VelkAITransportError{timedOut ? QNetworkReply::TimeoutError : m_reply->error(),
                                 timedOut ? QStringLiteral("The request timed out.") : m_reply->errorString()});
    return;
  }
  endNormally();
}

void VelkAIChatStream::handleLine(const QByteArray &raw) {
  // Also removes the carriage return of a CRLF line end.
  const QByteArray line = raw.trimmed();
  if (line.isEmpty()) {
    return;
  }
  if (m_provider == VelkAIProvider::ollamaLocal) {
    handleOllamaLine(line);
  } else {
    handleEventLine(line);
  }
}

void VelkAIChatStream::handleOllamaLine(const QByteArray &line) {
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(line);
  if (!object) {
    return;
  }
  // Pushed before "done" is checked, so text in the closing object is not lost.
  push(VelkAIReplyText::ollamaStreamDelta(*object));
  const QJsonValue done = object->value(QStringLiteral("done"));
  if (done.isBool() && done.toBool()) {
    endNormally();
  }
}

void VelkAIChatStream::handleEventLine(const QByteArray &line) {
  if (isIgnoredEventLine(line)) {
    return;
  }
  QByteArray payload;
  if (line.startsWith("data:")) {
    // Drops the five characters of "data:"; the trim makes the space after the colon optional.
    payload = line.mid(5).trimmed();
  } else if (line.startsWith('{')) {
    payload = line;
  } else {
    return;
  }
  // The end marker is not JSON, so it has to be recognised before parsing.
  if (payload == "[DONE]") {
    endNormally();
    return;
  }
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(payload);
  if (!object) {
    return;
  }
  if (m_provider == VelkAIProvider::quorvaneCredits) {
    const VelkAIBilling figures = VelkAIClient::extractBillingBalance(std::nullopt, object);
    // Each figure in an event replaces only its own earlier one. With 5.0 dollars from the headers
    // and 4.2 in an event, 4.2 is reported at the end.
    if (figures.availableUSD) {
      m_billing.availableUSD = figures.availableUSD;
    }
    if (figures.creditsAvailable) {
      m_billing.creditsAvailable = figures.creditsAvailable;
    }
  }
  push(VelkAIReplyText::openAIStreamDelta(*object));
}

void VelkAIChatStream::push(const std::optional<QString> &fragment) {
  if (fragment && !fragment->isEmpty()) {
    m_fragments.append(*fragment);
    wakeReader();
    Q_EMIT changed();
  }
}

// Only a normal end reports the balance; cancelling or failing goes straight to endWith.
void VelkAIChatStream::endNormally() {
  if (m_provider == VelkAIProvider::quorvaneCredits && m_billing.any()) {
    VelkAIBillingReader::notify(m_billingSink, m_billing);
  }
  endWith(std::nullopt);
}

// The first ending wins and later ones are ignored. Flag and failure are set before the reader is
// woken, so it finds the final state.
void VelkAIChatStream::endWith(std::optional<VelkAIFailure> failure) {
  if (m_ended) {
    return;
  }
  m_ended = true;
  m_failure = std::move(failure);
  detachReply();
  wakeReader();
  Q_EMIT changed();
}

void VelkAIChatStream::wakeReader() {
  if (!m_reader) {
    return;
  }
  // Resumes from the event loop, not from inside the line loops, where the reader could destroy
  // the stream still in use. With this as context, the timer does not fire after the stream is
  // gone.
  QTimer::singleShot(0, this, [this] {
    // The handle is cleared before resuming, so several queued timers cannot resume the same wait
    // twice, and the reader can register a new one when it waits again.
    if (std::coroutine_handle<> reader = std::exchange(m_reader, {})) {
      reader.resume();
    }
  });
}

void VelkAIChatStream::detachReply() {
  if (QNetworkReply *reply = m_reply.data()) {
    m_reply.clear();
    // Before the abort, because abort() emits finished and would re-enter replyFinished. Deletion
    // is deferred since this may run inside one of the reply's own signals.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
  }
}
