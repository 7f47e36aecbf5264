// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAgentChatEngine.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ai/VelkAIClient.h"
#include "kit/ai/VelkAIEndpoint.h"
#include "kit/ai/VelkAIHttp.h"
#include "kit/ai/VelkAILimits.h"
#include "kit/ai/VelkAIReplyText.h"
#include "kit/ai/VelkAIText.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsCancellation.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

#include <algorithm>

namespace {

// The window is taken before errors and blank entries are dropped, so fewer than ten messages may
// be sent.
constexpr qsizetype historyMessages = 10;
// Counted in grapheme clusters for each message, not over the whole history.
constexpr qsizetype historyCharacters = 2400;
constexpr qsizetype outputCharacters = 6000;
// Binds whatever the caller asks for: a maxSteps of 50 becomes 14, and 0 becomes 1.
constexpr int stepCeiling = 14;
constexpr qsizetype summaryArguments = 2;
constexpr qsizetype summaryCharacters = 36;

const QString ellipsis = QStringLiteral("\u2026");

// Uses the same error code that QNetworkReply reports after abort(), so a cancel found between
// requests looks like one that hit a running request.
VelkAITransportError cancelled() {
  return VelkAITransportError{QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")};
}

// A null pointer counts as not cancelled, whether no token was given or it was destroyed in the
// meantime.
bool isCancelled(const QPointer<VelkCreditsCancellation> &cancellation) { return cancellation && cancellation->isCancelled(); }

// Stands in for the id of a call when the model's answer carries none.
QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QString cutOutput(const QString &output) {
  if (VelkAIText::characterCount(output) <= outputCharacters) {
    return output;
  }
  // The marker is added after the cut, so the result is slightly longer than the limit; it tells
  // the model that text is missing.
  return VelkAIText::firstCharacters(output, outputCharacters) + QStringLiteral("\n\u2026[truncated]");
}

QJsonObject message(const QString &role, const QString &content) {
  return QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("content"), content}};
}

// Keys whose values look like secrets: their values never reach a step summary.
bool isSecretKey(const QString &key) {
  static const QStringList words{QStringLiteral("password"),   QStringLiteral("secret"),     QStringLiteral("token"),
                                 QStringLiteral("key"),        QStringLiteral("auth"),       QStringLiteral("cookie"),
                                 QStringLiteral("credential"), QStringLiteral("passphrase"), QStringLiteral("session"),
                                 QStringLiteral("private")};
  // Words match anywhere in the lowered key, so apiKey and Authorization are masked, at the cost
  // of masking keyboard and author too.
  const QString lowered = key.toLower();
  return std::any_of(words.begin(), words.end(), [&lowered](const QString &word) { return lowered.contains(word); });
}

QJsonArray historyMessagesOf(const QList<VelkAgentChatMessage> &history) {
  QJsonArray out;
  // With 12 entries this covers indices 2 to 11. An entry skipped below is not replaced by an
  // older one, and the max keeps a short history from starting at a negative index.
  for (qsizetype i = std::max<qsizetype>(0, history.size() - historyMessages); i < history.size(); ++i) {
    const VelkAgentChatMessage &entry = history.at(i);
    // Error entries would otherwise reach the model as ordinary parts of the conversation.
    if (entry.isError || entry.text.trimmed().isEmpty()) {
      continue;
    }
    // A role other than assistant is sent as user.
    out.append(message(entry.role == VelkAgentChatMessage::Role::assistant ? QStringLiteral("assistant") : QStringLiteral("user"),
                       VelkAIText::firstCharacters(entry.text, historyCharacters)));
  }
  return out;
}

// The reply text of a "message" object: its text content, or the joined texts of its parts.
QString messageText(const QJsonObject &message, bool partsAllowed) {
  const QJsonValue content = message.value(QStringLiteral("content"));
  if (content.isString()) {
    return content.toString();
  }
  // Parts are accepted for OpenAI choices only; sendSingleTurn passes false for Ollama's message,
  // whose content then has to be a plain text.
  if (partsAllowed && content.isArray()) {
    QStringList parts;
    for (const QJsonValue &part : content.toArray()) {
      if (!part.isObject()) {
        // One element that is no object discards the texts gathered so far.
        return QString();
      }
      const QJsonValue text = part.toObject().value(QStringLiteral("text"));
      if (text.isString()) {
        parts.append(text.toString());
      }
    }
    return parts.join(u'\n');
  }
  // Empty rather than a failure, because a message that only calls tools often has a null content.
  return QString();
}

// Gives nothing when the choice has no message object, which lets sendSingleTurn go on to the
// Ollama shapes.
std::optional<QJsonObject> firstChoiceMessage(const QJsonObject &object) {
  const std::optional<QJsonObject> choice = VelkAIReplyText::firstChoice(object);
  if (!choice) {
    return std::nullopt;
  }
  const QJsonValue message = choice->value(QStringLiteral("message"));
  return message.isObject() ? std::optional<QJsonObject>(message.toObject()) : std::nullopt;
}

} // namespace

VelkAgentChatEngine::VelkAgentChatEngine(QNetworkAccessManager *session,
                                         std::shared_ptr<VelkCreditsAccountManager> accountManager,
                                         VelkAIBillingSink onBillingUpdate)
    : m_session(session), m_accountManager(std::move(accountManager)), m_onBillingUpdate(std::move(onBillingUpdate)) {}

// Alternates model turns and tool runs until the model answers without a call, a tool needs the
// user, the step limit is met, a turn fails or the token is cancelled. Each turn resends the whole
// conversation, which grows by the assistant's message and one result for each call. The
// parameters taken by value live in the coroutine frame, so they outlast the caller's temporaries
// while the loop is suspended.
QCoro::Task<VelkAIResult<QString>> VelkAgentChatEngine::runAgentLoop(QString systemPrompt, QList<VelkAgentChatMessage> history,
                                                                     QString userMessage, QList<VelkAgentToolDefinition> tools,
                                                                     VelkAIConfig config, std::optional<QString> apiKey,
                                                                     int maxSteps, StepSink onToolStep, ToolRunner executeTool,
                                                                     VelkCreditsCancellation *cancellation) const {
  // The token may be destroyed while the loop is suspended; the guarded pointer then turns null
  // instead of dangling.
  const QPointer<VelkCreditsCancellation> cancel(cancellation);
  QJsonArray conversation{message(QStringLiteral("system"), systemPrompt)};
  for (const QJsonValue &entry : historyMessagesOf(history)) {
    conversation.append(entry);
  }
  // The new message goes last, after the history. It is added unconditionally, so a history that
  // already ends with it would send it twice.
  conversation.append(message(QStringLiteral("user"), userMessage));
  QJsonArray toolEntries;
  for (const VelkAgentToolDefinition &tool : tools) {
    toolEntries.append(tool.toOpenAIDictionary());
  }
  const int stepLimit = std::clamp(maxSteps, 1, stepCeiling);
  const VelkLanguage language = VelkLanguage::current();
  // Counts turns that ran tools, not single calls. The loop has no end condition of its own
  // because each way out is a co_return inside it.
  for (int step = 0;;) {
    // Asked before each turn and again before each tool, so a cancel during a tool takes effect
    // once that tool has returned.
    if (isCancelled(cancel)) {
      co_return cancelled();
    }
    // GCC 12 mishandles temporaries inside a co_await expression: each task is made first.
    QCoro::Task<VelkAIResult<TurnResult>> sending = sendSingleTurn(conversation, toolEntries, config, apiKey, true,
                                                                   cancel.data());
    VelkAIResult<TurnResult> sent = co_await std::move(sending);
    if (!sent) {
      co_return sent.failure();
    }
    TurnResult turn = std::move(sent).value();
    if (turn.calls.isEmpty()) {
      // The text is searched for a JSON call only when there are no native calls, so a turn that
      // has both runs just the native ones.
      if (std::optional<VelkAgentToolCall> call = parseFallbackJSONToolCall(turn.text)) {
        turn.calls.append(*call);
      } else {
        const QString answer = turn.text.trimmed();
        // A turn with neither call nor text still gives the caller something to show.
        co_return answer.isEmpty() ? velkText(QStringLiteral("Done."), QStringLiteral("Tamamlandı."), language) : answer;
      }
    }
    // Only parseNativeToolCalls fills the echo, one entry for each call it accepts, so an empty
    // echo here means that the call came from the text.
    const bool native = !turn.echo.isEmpty();
    if (native) {
      QJsonObject assistant{{QStringLiteral("role"), QStringLiteral("assistant")}, {QStringLiteral("tool_calls"), turn.echo}};
      if (!turn.text.isEmpty()) {
        assistant.insert(QStringLiteral("content"), turn.text);
      }
      // Chat services expect a tool result to follow an assistant message that lists the same call
      // id, so this goes in before the results.
      conversation.append(assistant);
    } else {
      // A call read from the text has no id known to the model, so its own words are repeated here
      // and the result follows as a user message.
      conversation.append(message(QStringLiteral("assistant"), turn.text));
    }
    std::optional<QString> humanAction;
    for (const VelkAgentToolCall &call : turn.calls) {
      if (isCancelled(cancel)) {
        co_return cancelled();
      }
      // Tools run one at a time, in the order in which the model listed them.
      QCoro::Task<VelkAgentToolResult> running = executeTool(call);
      const VelkAgentToolResult result = co_await std::move(running);
      const QString output = cutOutput(result.output);
      const VelkAgentStepRecord record{QUuid::createUuid(), call.name, summarizeCall(call), result.ok,
                                       QDateTime::currentDateTimeUtc()};
      // The record is delivered and awaited before the next tool starts, so steps arrive in the
      // order they ran.
      QCoro::Task<void> delivering = onToolStep(record);
      co_await std::move(delivering);
      if (native) {
        // The id ties this result to its entry in the echoed call list.
        conversation.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("tool")},
                                        {QStringLiteral("tool_call_id"), call.id},
                                        {QStringLiteral("name"), call.name},
                                        {QStringLiteral("content"), output}});
      } else {
        conversation.append(
            message(QStringLiteral("user"), QStringLiteral("[Tool result for ") + call.name + QStringLiteral("]: ") + output));
      }
      if (result.requiresHumanAction) {
        // Only noted here, so the remaining calls of the turn still run. If several tools ask for
        // the user, the last one's output wins, and it is kept uncut.
        humanAction = result.output;
      }
    }
    // The tool's own words end the loop in place of a model answer, and no further turn is sent.
    if (humanAction) {
      co_return *humanAction;
    }
    // Counted after the tools have run: with a limit of 1, the first turn's tools run and the loop
    // then ends without the model seeing their results.
    if (++step >= stepLimit) {
      co_return velkText(QStringLiteral("Reached maximum tool steps for this turn. Ask a follow-up to continue."),
                         QStringLiteral("Bu tur için maksimum araç adımına ulaşıldı. Devam etmek için yeni bir talimat "
                                        "verebilirsiniz."),
                         language);
    }
  }
}

// Sends one request without streaming and reduces an OpenAI choice, an Ollama chat message or an
// Ollama generate response to one TurnResult. The checks run in order: endpoint, cancellation,
// missing status, HTTP status, then the body, so an HTTP error keeps its own message even if its
// body is unreadable. Failures come back as values in the result.
QCoro::Task<VelkAIResult<VelkAgentChatEngine::TurnResult>>
VelkAgentChatEngine::sendSingleTurn(QJsonArray messages, QJsonArray tools, VelkAIConfig config, std::optional<QString> apiKey,
                                    bool allowTools, VelkCreditsCancellation *cancellation) const {
  VelkAIResult<VelkAIEndpoint> endpoint = VelkAIEndpoint::resolve(config, apiKey, m_accountManager.get());
  if (!endpoint) {
    co_return endpoint.failure();
  }
  const bool local = config.provider == VelkAIProvider::ollamaLocal;
  QNetworkRequest request = VelkAIHttp::request(endpoint.value().url, m_timeout);
  request.setRawHeader("Content-Type", "application/json");
  if (endpoint.value().bearer) {
    request.setRawHeader("Authorization", "Bearer " + VelkAIHttp::headerValue(*endpoint.value().bearer));
  }
  if (endpoint.value().sendsAppHeader) {
    request.setRawHeader("X-Zarnow-App", VelkAIHttp::headerValue(VelkCreditsAccountManager::currentAppHeader()));
  }
  QJsonObject body{
      {QStringLiteral("model"), config.model}, {QStringLiteral("messages"), messages}, {QStringLiteral("stream"), false}};
  if (allowTools && !tools.isEmpty()) {
    body.insert(QStringLiteral("tools"), tools);
    // Ollama's own chat request goes without this OpenAI member.
    if (!local) {
      body.insert(QStringLiteral("tool_choice"), QStringLiteral("auto"));
    }
  }
  const QPointer<VelkCreditsCancellation> cancel(cancellation);
  // Asked just before posting, because the connection made below hears only cancellations that
  // come later. A missing session is reported as a cancellation too.
  if (!m_session || isCancelled(cancel)) {
    co_return cancelled();
  }
  VelkAIHttp::ReplyHandle reply(
      m_route.managerFor(request.url(), m_session)->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
  if (cancel) {
    // With the reply as receiver, Qt drops the connection when the reply is destroyed, so a later
    // cancel cannot reach a dead object.
    QObject::connect(cancel.data(), &VelkCreditsCancellation::cancelled, reply.get(), &QNetworkReply::abort);
  }
  QCoro::Task<VelkAIHttp::Answer> collecting = VelkAIHttp::collect(reply.get(), VelkAILimits::chatBodyBytes);
  const VelkAIHttp::Answer answer = co_await std::move(collecting);
  // The reply can vanish during the wait, for instance with the access manager that owns it, so
  // the handle is tested before anything reads from it.
  if (!reply.get()) {
    co_return cancelled();
  }
  if (!answer.status) {
    if (reply->error() == QNetworkReply::NoError) {
      co_return VelkAIClientError::of(VelkAIClientError::Code::emptyResponse);
    }
    // Qt reports both abort() and an expired transfer timeout as OperationCanceledError. The token
    // tells them apart: if it was not cancelled, the time ran out.
    if (reply->error() == QNetworkReply::OperationCanceledError && !isCancelled(cancel)) {
      co_return VelkAITransportError{QNetworkReply::TimeoutError, QStringLiteral("The request timed out.")};
    }
    co_return VelkAITransportError{reply->error(), reply->errorString()};
  }
  const int status = *answer.status;
  if (status < 200 || status > 299) {
    // A local model without tool support refuses the request with status 400 and a text that
    // mentions tools. The same messages are then sent once more without a tool list; allowTools is
    // false in that call, so it cannot retry again. The loop can still find a JSON call in the
    // text of the reply.
    if (local && allowTools && status == 400 && VelkAIHttp::utf8OrEmpty(answer.body).toLower().contains(QLatin1String("tool"))) {
      QCoro::Task<VelkAIResult<TurnResult>> retrying = sendSingleTurn(messages, QJsonArray(), config, apiKey, false,
                                                                      cancel.data());
      VelkAIResult<TurnResult> retried = co_await std::move(retrying);
      co_return retried;
    }
    co_return VelkAIClient::parseHTTPError(status, answer.body);
  }
  // A successful status does not make the body complete: one over the size cap or broken off in
  // transit is refused before it is parsed.
  if (answer.bodyTooLarge || reply->error() != QNetworkReply::NoError) {
    co_return VelkAIClientError::of(VelkAIClientError::Code::emptyResponse);
  }
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(answer.body);
  if (!object) {
    co_return VelkAIClientError::of(VelkAIClientError::Code::emptyResponse);
  }
  // Read before the shape of the reply is examined, so the billing sink is told of a charge even
  // when no usable message follows.
  if (config.provider == VelkAIProvider::quorvaneCredits) {
    const VelkAIBilling billing = VelkAIClient::extractBillingBalance(reply->rawHeaderPairs(), object);
    if (billing.any()) {
      VelkAIBillingReader::notify(m_onBillingUpdate, billing);
    }
  }
  if (std::optional<QJsonObject> choice = firstChoiceMessage(*object)) {
    NativeCalls calls = parseNativeToolCalls(*choice);
    co_return TurnResult{messageText(*choice, true), calls.calls, calls.raw, calls.echo};
  }
  const QJsonValue chat = object->value(QStringLiteral("message"));
  if (chat.isObject()) {
    NativeCalls calls = parseNativeToolCalls(chat.toObject());
    co_return TurnResult{messageText(chat.toObject(), false), calls.calls, calls.raw, calls.echo};
  }
  const QJsonValue generated = object->value(QStringLiteral("response"));
  if (generated.isString()) {
    // This shape carries no native calls; the loop can only look for one in the text.
    co_return TurnResult{generated.toString(), {}, {}, {}};
  }
  co_return VelkAIClientError::of(VelkAIClientError::Code::emptyResponse);
}

// Builds three views of the list: raw as received, calls to run, and echo to send back. Calls and
// echo grow together, so each echoed entry gets a result.
VelkAgentChatEngine::NativeCalls VelkAgentChatEngine::parseNativeToolCalls(const QJsonObject &message) {
  NativeCalls out;
  const QJsonValue list = message.value(QStringLiteral("tool_calls"));
  if (!list.isArray()) {
    return out;
  }
  for (const QJsonValue &entry : list.toArray()) {
    if (!entry.isObject()) {
      // One element that is no object drops the whole list, and the turn is treated as having no
      // native calls.
      return NativeCalls{};
    }
  }
  out.raw = list.toArray();
  for (const QJsonValue &value : out.raw) {
    QJsonObject entry = value.toObject();
    const QJsonValue function = entry.value(QStringLiteral("function"));
    const QJsonValue name = function.toObject().value(QStringLiteral("name"));
    if (!function.isObject() || !name.isString()) {
      // An entry without a function name is left out of both calls and echo, as no tool could
      // answer it.
      continue;
    }
    const QJsonValue id = entry.value(QStringLiteral("id"));
    // An id made up here is also written into the echo below, so the tool message and the
    // assistant message agree on it.
    const QString callId = id.isString() ? id.toString() : newId();
    const QJsonValue arguments = function.toObject().value(QStringLiteral("arguments"));
    QJsonObject parsed;
    // OpenAI sends the arguments as JSON text and Ollama as an object; both end in the same form.
    // Text that does not parse leaves them empty, and the call is still made.
    std::optional<QJsonObject> fromText = arguments.isString() ? VelkAIReplyText::parseObject(arguments.toString().toUtf8())
                                                               : std::nullopt;
    if (fromText) {
      parsed = *fromText;
    } else if (arguments.isObject()) {
      parsed = arguments.toObject();
    }
    out.calls.append(VelkAgentToolCall{callId, name.toString(), AnySendableValue::objectFromFoundation(parsed)});
    entry.insert(QStringLiteral("id"), callId);
    out.echo.append(entry);
  }
  return out;
}

std::optional<VelkAgentToolCall> VelkAgentChatEngine::parseFallbackJSONToolCall(const QString &text) {
  const QString trimmed = text.trimmed();
  // A cheap test that spares ordinary answers the parsing. The quotes are part of it, so the bare
  // word in prose does not pass.
  if (!trimmed.contains(QLatin1String("\"tool\""))) {
    return std::nullopt;
  }
  QString candidate;
  const QLatin1String opener("```json");
  const qsizetype open = trimmed.indexOf(opener);
  // The search starts behind the opener, whose own backticks would otherwise match: with the
  // opener at 0 it starts at 7.
  const qsizetype close = open >= 0 ? trimmed.indexOf(QLatin1String("```"), open + opener.size()) : -1;
  if (open >= 0 && close >= 0) {
    // A fenced block may stand in the middle of prose, whereas unfenced JSON has to be the entire
    // trimmed text.
    candidate = trimmed.mid(open + opener.size(), close - open - opener.size()).trimmed();
  } else if (trimmed.startsWith(u'{') && trimmed.endsWith(u'}')) {
    candidate = trimmed;
  } else {
    return std::nullopt;
  }
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(candidate.toUtf8());
  if (!object) {
    return std::nullopt;
  }
  const QJsonValue tool = object->value(QStringLiteral("tool"));
  // An object that merely has a "tool" member of another type, or a blank one, is left as an
  // ordinary answer.
  if (!tool.isString() || tool.toString().trimmed().isEmpty()) {
    return std::nullopt;
  }
  const QJsonValue arguments = object->value(QStringLiteral("arguments"));
  // Missing arguments, or ones that are no object, become an empty set through toObject().
  return VelkAgentToolCall{newId(), tool.toString().trimmed(), AnySendableValue::objectFromFoundation(arguments.toObject())};
}

// Gives the line shown for a step, such as read(path=notes.txt, token=••••); a call without
// arguments shows its bare name.
QString VelkAgentChatEngine::summarizeCall(const VelkAgentToolCall &call) {
  if (call.arguments.empty()) {
    return call.name;
  }
  QStringList shown;
  for (const auto &[key, value] : call.arguments) {
    if (shown.size() == summaryArguments) {
      break;
    }
    QString text;
    if (isSecretKey(key)) {
      // Always four dots, so not even the length of the value shows.
      text = QStringLiteral("\u2022\u2022\u2022\u2022");
    } else {
      // A value without a text form shows as a lone ellipsis; one of 40 characters shows its first
      // 36 and an ellipsis.
      text = value.stringValue().value_or(ellipsis);
      if (VelkAIText::characterCount(text) > summaryCharacters) {
        text = VelkAIText::firstCharacters(text, summaryCharacters) + ellipsis;
      }
    }
    shown.append(key + u'=' + text);
  }
  return call.name + u'(' + shown.join(QStringLiteral(", ")) + u')';
}

// Words a failure for the chat. A client error brings its own text; other failures are recognised
// by signs in their description, which is returned unchanged when none fits.
QString VelkAgentChatEngine::friendlyErrorMessage(const VelkAIFailure &failure, VelkLanguage language) {
  if (const VelkAIClientError *error = failure.clientError()) {
    return error->localizedDescription(language);
  }
  const QString description = failure.description(language);
  const QString lowered = description.toLower();
  // The two numbers are the usual ports of Ollama and LM Studio, which appear in the description
  // when it names the address. These signs are tried before those of a failed sign-in, so a text
  // with both gets the advice about the local server.
  for (const char *sign : {"11434", "1234", "could not connect", "connection refused"}) {
    if (lowered.contains(QLatin1String(sign))) {
      return velkText(QStringLiteral("Could not reach your local AI server (Ollama / LM Studio). Start it or switch to "
                                     "Quorvane Credits in AI Settings."),
                      QStringLiteral("Yerel AI motoruna (Ollama / LM Studio) ulaşılamadı. Uygulamanın açık olduğundan "
                                     "emin olun veya AI Ayarları'ndan Quorvane Kredisi seçin."),
                      language);
    }
  }
  for (const char *sign : {"401", "unauthorized", "invalid_api_key"}) {
    if (lowered.contains(QLatin1String(sign))) {
      return velkText(QStringLiteral("Authentication failed. Check your Quorvane sign-in or API key in Settings → AI "
                                     "Assistant."),
                      QStringLiteral("Kimlik doğrulama başarısız. Ayarlar → AI Asistan bölümünden Quorvane oturumunuzu "
                                     "veya API anahtarınızı kontrol edin."),
                      language);
    }
  }
  return description;
}
