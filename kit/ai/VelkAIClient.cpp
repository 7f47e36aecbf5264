// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIClient.h"

#include "kit/ai/VelkAIChatRequest.h"
#include "kit/ai/VelkAIChatStream.h"
#include "kit/ai/VelkAIHttp.h"
#include "kit/ai/VelkAIReplyText.h"
#include "kit/ai/VelkAIText.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Turns two prompts into one HTTP chat request, and the outcome into a text, a stream of fragments
// or a failure. complete() and completeStreaming() start alike: resolve the endpoint and its
// credential, check that the session still exists, choose the access manager by URL, then post.
// complete() waits for the body and judges status, size, transport error and content in that
// order, while completeStreaming() hands the reply to the stream at once. parseHTTPError()
// explains error bodies with the small helpers here.
std::optional<QString> textMember(const QJsonObject &object, const QString &key) {
  const QJsonValue value = object.value(key);
  return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QString> nonEmpty(const std::optional<QString> &text) { return text && !text->isEmpty() ? text : std::nullopt; }

VelkAITransportError transportError(const QNetworkReply &reply) {
  // Qt ends a transfer that outlived its time-out as if it had been cancelled: callers must
  // not mistake it for their own cancellation.
  if (reply.error() == QNetworkReply::OperationCanceledError) {
    return VelkAITransportError{QNetworkReply::TimeoutError, QStringLiteral("The request timed out.")};
  }
  return VelkAITransportError{reply.error(), reply.errorString()};
}

} // namespace

VelkAIClient::VelkAIClient(QNetworkAccessManager *session, std::shared_ptr<VelkCreditsAccountManager> accountManager,
                           VelkAIBillingSink onBillingUpdate)
    : m_session(session), m_accountManager(std::move(accountManager)), m_onBillingUpdate(std::move(onBillingUpdate)) {}

// The arguments are taken by value because a coroutine's reference parameters could dangle once it
// suspends. The client itself must outlive the task, since m_onBillingUpdate is read after the
// wait.
QCoro::Task<VelkAIResult<QString>> VelkAIClient::complete(QString systemPrompt, QString userPrompt, VelkAIConfig config,
                                                          std::optional<QString> apiKey) const {
  VelkAIResult<VelkAIEndpoint> endpoint = VelkAIEndpoint::resolve(config, apiKey, m_accountManager.get());
  if (!endpoint) {
    co_return endpoint.failure();
  }
  // m_session clears itself when the host deletes its manager. This is tested even for loopback
  // URLs, which would not use that manager.
  if (!m_session) {
    co_return VelkAITransportError{QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")};
  }
  const QNetworkRequest request = VelkAIChatRequest::build(endpoint.value(), config.provider, false, m_timeouts.oneShot);
  VelkAIHttp::ReplyHandle reply(
      m_route.managerFor(request.url(), m_session)
          ->post(request, VelkAIChatRequest::promptBody(config.model, systemPrompt, userPrompt, config.provider, false)));
  // GCC 12 mishandles temporaries inside a co_await expression: the task is made first.
  QCoro::Task<VelkAIHttp::Answer> collecting = VelkAIHttp::collect(reply.get(), VelkAILimits::chatBodyBytes);
  const VelkAIHttp::Answer answer = co_await std::move(collecting);
  // The handle may be empty after the suspension, and the steps below read the reply through it.
  if (!reply.get()) {
    co_return VelkAITransportError{QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")};
  }
  if (!answer.status) {
    if (reply->error() != QNetworkReply::NoError) {
      co_return transportError(*reply.get());
    }
    co_return VelkAIClientError::of(VelkAIClientError::Code::emptyResponse);
  }
  // Judged before reply->error(), because Qt also reports a 404 or 500 as a network error and the
  // server's own explanation in the body would be lost.
  if (*answer.status < 200 || *answer.status > 299) {
    co_return parseHTTPError(*answer.status, answer.body);
  }
  if (answer.bodyTooLarge) {
    co_return VelkAIClientError::of(VelkAIClientError::Code::emptyResponse);
  }
  // The connection can break after a 200 status has arrived; a partial body must not pass for the
  // answer.
  if (reply->error() != QNetworkReply::NoError) {
    co_return transportError(*reply.get());
  }
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(answer.body);
  if (config.provider == VelkAIProvider::quorvaneCredits) {
    // Reported before the content is looked at, so a balance reaches the sink even when the reply
    // has no usable text.
    const VelkAIBilling billing = extractBillingBalance(reply->rawHeaderPairs(), object);
    if (billing.any()) {
      VelkAIBillingReader::notify(m_onBillingUpdate, billing);
    }
  }
  if (object) {
    if (std::optional<QString> content = VelkAIReplyText::nonStreamingContent(*object)) {
      co_return *content;
    }
  }
  co_return VelkAIClientError::of(VelkAIClientError::Code::emptyResponse);
}

// Failures before sending come back as a failed stream, so the caller handles them like those that
// occur while reading.
std::unique_ptr<VelkAIChatStream> VelkAIClient::completeStreaming(const QString &systemPrompt, const QString &userPrompt,
                                                                  const VelkAIConfig &config,
                                                                  const std::optional<QString> &apiKey) const {
  VelkAIResult<VelkAIEndpoint> endpoint = VelkAIEndpoint::resolve(config, apiKey, m_accountManager.get());
  if (!endpoint) {
    return VelkAIChatStream::failed(endpoint.failure());
  }
  if (!m_session) {
    return VelkAIChatStream::failed(
        VelkAITransportError{QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")});
  }
  const QNetworkRequest request = VelkAIChatRequest::build(endpoint.value(), config.provider, true, m_timeouts.streamed);
  QNetworkReply *reply = m_route.managerFor(request.url(), m_session)
                             ->post(request,
                                    VelkAIChatRequest::promptBody(config.model, systemPrompt, userPrompt, config.provider, true));
  return VelkAIChatStream::started(reply, config.provider, m_onBillingUpdate);
}

VelkAIClientError VelkAIClient::parseHTTPError(int statusCode, const QByteArray &data) {
  const QString raw = VelkAIHttp::utf8OrEmpty(data).trimmed();
  std::optional<QString> code;
  std::optional<QString> message;
  std::optional<QString> app;
  if (const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(data)) {
    const QJsonValue errorValue = object->value(QStringLiteral("error"));
    const QJsonObject errorObject = errorValue.toObject();
    // The first text found wins: "error" itself, its "code", its "type", then the outer "code".
    // With {"error":{"type":"busy"},"code":"x"} the result is "busy". toObject() gives an empty
    // object when "error" is not one, so the lookups inside it find nothing.
    code = errorValue.isString() ? std::optional<QString>(errorValue.toString()) : std::nullopt;
    for (const std::optional<QString> &candidate :
         {textMember(errorObject, QStringLiteral("code")), textMember(errorObject, QStringLiteral("type")),
          textMember(*object, QStringLiteral("code"))}) {
      if (!code) {
        code = candidate;
      }
    }
    message = textMember(*object, QStringLiteral("message"));
    if (!message) {
      message = textMember(errorObject, QStringLiteral("message"));
    }
    app = textMember(*object, QStringLiteral("app"));
    if (!app) {
      app = textMember(errorObject, QStringLiteral("app"));
    }
  }
  if (statusCode != 402) {
    // A 404 with {"error":"model not found"} has no message, so the code "model not found" is
    // shown. An empty message or code is passed over too, and the raw body comes last.
    const QString shown = nonEmpty(message).value_or(nonEmpty(code).value_or(raw));
    return VelkAIClientError::httpError(statusCode, VelkAIText::firstCharacters(shown, 300));
  }
  const QLatin1String budgetCode("app_budget_exceeded");
  // The search in the raw text also catches bodies that are not JSON or that name the code
  // elsewhere. Any other 402 becomes insufficientCredits.
  if ((code && code->toLower() == budgetCode) || raw.toLower().contains(budgetCode)) {
    return VelkAIClientError::appBudgetExceeded(app, message);
  }
  return VelkAIClientError::insufficientCredits(message);
}

VelkAIBilling VelkAIClient::extractBillingBalance(const std::optional<VelkAIHeaderList> &headers,
                                                  const std::optional<QJsonObject> &jsonObject) {
  return VelkAIBillingReader::extract(headers, jsonObject);
}
