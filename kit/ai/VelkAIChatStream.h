// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIBilling.h"
#include "kit/ai/VelkAIFailure.h"
#include "kit/ai/VelkAILineSplitter.h"
#include "kit/ai/VelkAIProvider.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>

class QNetworkReply;

// The reply of a streamed chat request as fragments, in order. Lines are parsed as their bytes
// arrive and fragments wait in an unbounded queue, so a slow reader never slows the request.
// The stream ends normally (end of the answer, "[DONE]", Ollama's "done", or cancel()) or
// with a failure. Destroying it stops the request.
class VelkAIChatStream final : public QObject {
  Q_OBJECT
public:
  ~VelkAIChatStream() override;

  static std::unique_ptr<VelkAIChatStream> started(QNetworkReply *reply, VelkAIProvider provider, VelkAIBillingSink billingSink);
  static std::unique_ptr<VelkAIChatStream> failed(VelkAIFailure failure);

  // The next fragment; none once the stream has ended and every fragment was taken.
  QCoro::Task<std::optional<QString>> next();
  // Stops reading; the stream then ends without a failure.
  void cancel();

  bool isEnded() const { return m_ended; }
  const std::optional<VelkAIFailure> &failure() const { return m_failure; }

Q_SIGNALS:
  // A fragment was queued or the stream ended.
  void changed();

private:
  VelkAIChatStream(VelkAIProvider provider, VelkAIBillingSink billingSink);
  void attach(QNetworkReply *reply);
  void readAvailable();
  void replyFinished();
  // False when the status says the answer is an error.
  bool checkStatus();
  void handleLine(const QByteArray &line);
  void handleOllamaLine(const QByteArray &line);
  void handleEventLine(const QByteArray &line);
  void push(const std::optional<QString> &fragment);
  void endNormally();
  void endWith(std::optional<VelkAIFailure> failure);
  void detachReply();
  // Resumes a waiting reader from the event loop, never from inside our own handlers.
  void wakeReader();

  struct Arrival {
    VelkAIChatStream *stream;
    bool await_ready() const noexcept { return !stream->m_fragments.isEmpty() || stream->m_ended; }
    void await_suspend(std::coroutine_handle<> reader) noexcept { stream->m_reader = reader; }
    void await_resume() const noexcept {}
  };

  VelkAIProvider m_provider;
  VelkAIBillingSink m_billingSink;
  QPointer<QNetworkReply> m_reply;
  VelkAILineSplitter m_lines;
  QList<QString> m_fragments;
  std::optional<int> m_status;
  QByteArray m_errorBody;
  VelkAIBilling m_billing;
  std::optional<VelkAIFailure> m_failure;
  bool m_ended = false;
  std::coroutine_handle<> m_reader;
};
