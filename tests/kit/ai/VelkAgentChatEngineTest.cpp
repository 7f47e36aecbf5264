// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScriptedServerSupport.h"

#include "kit/ai/VelkAgentChatEngine.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsCancellation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using V = AnySendableValue;

// Builds the envelope {"choices":[{"message":...}]} around one message, the shape the engine reads
// its answer from.
QByteArray reply(const QJsonObject &message) {
  return QJsonDocument(QJsonObject{{QStringLiteral("choices"), QJsonArray{QJsonObject{{QStringLiteral("message"), message}}}}})
      .toJson(QJsonDocument::Compact);
}

QByteArray textReply(const QString &text) { return reply(QJsonObject{{QStringLiteral("content"), text}}); }

// The content key is present even without text, as an empty string, so a tool-call reply also
// covers the case of blank content.
QByteArray callsReply(const QJsonArray &calls, const QString &text = QString()) {
  return reply(QJsonObject{{QStringLiteral("content"), text}, {QStringLiteral("tool_calls"), calls}});
}

// Arguments are taken as any JSON value because the tests send them both as an object and as a
// string holding JSON. An empty id leaves the key out altogether, which makes the engine supply
// one.
QJsonObject call(const QString &id, const QString &name, const QJsonValue &arguments) {
  QJsonObject entry{
      {QStringLiteral("type"), QStringLiteral("function")},
      {QStringLiteral("function"), QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("arguments"), arguments}}}};
  if (!id.isEmpty()) {
    entry.insert(QStringLiteral("id"), id);
  }
  return entry;
}

// Runs a real engine against a scripted local server. A test queues server replies and tool
// results, calls run(), then inspects what was sent, executed, recorded and billed. Members are
// destroyed in reverse order, so the engine and the manager, which are given a pointer to the
// network object, must stay declared after it.
class AgentEngine : public testing::Test {
protected:
  void SetUp() override {
    manager = std::make_shared<VelkCreditsAccountManager>(folder.path(), std::nullopt, server.address(), &network);
    engine = std::make_unique<VelkAgentChatEngine>(&network, manager,
                                                   [this](std::optional<double> usd, std::optional<double> credits) {
                                                     billing.append({usd, credits});
                                                   });
    // Each request uses up one queued reply. Once the queue is empty the server answers 500, so an
    // unexpected extra request shows up as an HTTP failure instead of a hang.
    server.setHandler([this](const ScriptedServer::Request &) {
      return replies.isEmpty() ? ScriptedServer::whole(500, "no more") : replies.takeFirst();
    });
  }

  VelkAIConfig config(VelkAIProvider provider = VelkAIProvider::openAI) const {
    return VelkAIConfig{provider, server.address() + QStringLiteral("/v1/chat/completions"), QStringLiteral("m")};
  }
  // Runs one whole turn and returns its outcome. The callbacks append to steps and executed, which
  // aren't cleared between runs, so a test that calls this twice sees the totals.
  VelkAIResult<QString> run(const QString &user, int maxSteps = 5, const VelkAIConfig &c = VelkAIConfig(),
                            QList<VelkAgentChatMessage> history = {}, std::optional<QString> key = QStringLiteral("k")) {
    // An empty endpoint stands for "use the default configuration", which lets a caller pass
    // VelkAIConfig() just to reach the later parameters.
    const VelkAIConfig chosen = c.endpointURL.isEmpty() ? config() : c;
    const QList<VelkAgentToolDefinition> tools{{QStringLiteral("fetch"), QStringLiteral("Fetches"), {}}};
    return runTask(engine->runAgentLoop(
        QStringLiteral("system"), history, user, tools, chosen, key, maxSteps,
        [this](VelkAgentStepRecord step) -> QCoro::Task<void> {
          steps.append(step);
          co_return;
        },
        [this](VelkAgentToolCall c) -> QCoro::Task<VelkAgentToolResult> {
          executed.append(c);
          // With no queued result a tool succeeds with the output "out", the text that later
          // messages are checked against.
          co_return results.isEmpty() ? VelkAgentToolResult{true, QStringLiteral("out"), false} : results.takeFirst();
        }));
  }
  // The index counts requests since the fixture was set up, not since the latest run().
  QJsonArray sentMessages(qsizetype request) const {
    return server.requests().at(request).json().value(QStringLiteral("messages")).toArray();
  }

  QTemporaryDir folder;
  ScriptedServer server;
  QNetworkAccessManager network;
  std::shared_ptr<VelkCreditsAccountManager> manager;
  std::unique_ptr<VelkAgentChatEngine> engine;
  QList<ScriptedServer::Script> replies;
  QList<VelkAgentToolResult> results;
  QList<VelkAgentToolCall> executed;
  QList<VelkAgentStepRecord> steps;
  QList<std::pair<std::optional<double>, std::optional<double>>> billing;
};

} // namespace

TEST_F(AgentEngine, nativeCallsRunAndEveryEchoedCallGetsItsToolMessage) {
  // Four entries, four cases: arguments as a JSON string, arguments as an object with no id,
  // arguments that don't parse, and an entry with no function at all. The first three run; the
  // last is dropped.
  replies = {ScriptedServer::whole(
                 200, callsReply({call(QStringLiteral("c1"), QStringLiteral("fetch"), QStringLiteral(R"({"url":"x"})")),
                                  call(QString(), QStringLiteral("b"), QJsonObject{{QStringLiteral("k"), 1}}),
                                  call(QStringLiteral("c3"), QStringLiteral("c"), QStringLiteral("not json")),
                                  QJsonObject{{QStringLiteral("id"), QStringLiteral("c4")}}})),
             ScriptedServer::whole(200, textReply(QStringLiteral("  final\n")))};
  const VelkAIResult<QString> answer = run(QStringLiteral("go"));
  ASSERT_TRUE(answer.ok()) << answer.failure().description(VelkLanguage::en).toStdString();
  EXPECT_EQ(answer.value(), QStringLiteral("final"));
  ASSERT_EQ(executed.size(), 3);
  EXPECT_EQ(executed[0].arguments.at(QStringLiteral("url")), V::string(QStringLiteral("x")));
  EXPECT_EQ(executed[1].arguments.at(QStringLiteral("k")), V::number(1));
  // Unreadable arguments don't cancel the call; the tool runs with an empty set.
  EXPECT_TRUE(executed[2].arguments.empty());
  // The call came without an id, so the engine made one: a UUID without braces is 32 hex digits
  // plus 4 dashes.
  EXPECT_EQ(executed[1].id.size(), 36);
  ASSERT_EQ(steps.size(), 3);
  EXPECT_EQ(steps[0].summary, QStringLiteral("fetch(url=x)"));

  const ScriptedServer::Request &first = server.requests()[0];
  EXPECT_EQ(first.json().value(QStringLiteral("tool_choice")).toString(), QStringLiteral("auto"));
  EXPECT_EQ(first.json().value(QStringLiteral("stream")), QJsonValue(false));
  EXPECT_EQ(first.json().value(QStringLiteral("tools")).toArray().size(), 1);
  const QJsonArray second = sentMessages(1);
  // The size has to be asserted before the loop below indexes second[3 + i].
  ASSERT_EQ(second.size(), 6); // system, user, assistant, three tool messages
  const QJsonArray echoed = second[2].toObject().value(QStringLiteral("tool_calls")).toArray();
  ASSERT_EQ(echoed.size(), 3) << "the entry that could not be run is not echoed";
  // The reply's content was empty, so the echoed assistant message leaves the key out instead of
  // sending an empty string.
  EXPECT_FALSE(second[2].toObject().contains(QStringLiteral("content")));
  for (qsizetype i = 0; i < echoed.size(); ++i) {
    // Positions 0 to 2 hold system, user and assistant, so the result for call i is at 3 + i. Its
    // id must equal both the echoed id and the one the tool was run with, including the generated
    // one; otherwise the server can't pair result and call.
    const QJsonObject tool = second[3 + i].toObject();
    EXPECT_EQ(tool.value(QStringLiteral("role")).toString(), QStringLiteral("tool"));
    EXPECT_EQ(tool.value(QStringLiteral("tool_call_id")), echoed[i].toObject().value(QStringLiteral("id")));
    EXPECT_EQ(tool.value(QStringLiteral("tool_call_id")).toString(), executed[i].id);
  }
}

TEST_F(AgentEngine, fallbackCallsInTheReplyText) {
  // The call sits in a fenced block with prose on both sides, and its name is padded. The engine
  // finds the block and trims the name to "search".
  const QString fenced = QStringLiteral("Sure:\n```json\n{\"tool\":\" search \",\"arguments\":{\"q\":\"x\"}}\n```\nthanks");
  replies = {ScriptedServer::whole(200, textReply(fenced)), ScriptedServer::whole(200, textReply(QStringLiteral("ok")))};
  ASSERT_EQ(run(QStringLiteral("go")).value(), QStringLiteral("ok"));
  ASSERT_EQ(executed.size(), 1);
  EXPECT_EQ(executed[0].name, QStringLiteral("search"));
  const QJsonArray second = sentMessages(1);
  // There is no native call id to answer here, so the reply is echoed as plain text and the tool
  // output goes back as a user message labelled with the tool's name.
  EXPECT_EQ(second[2].toObject().value(QStringLiteral("content")).toString(), fenced);
  EXPECT_EQ(second[3].toObject().value(QStringLiteral("role")).toString(), QStringLiteral("user"));
  EXPECT_EQ(second[3].toObject().value(QStringLiteral("content")).toString(), QStringLiteral("[Tool result for search]: out"));

  // Arguments may be missing, but the key must be exactly "tool" and the name must not be blank.
  // Without a fence the object can't follow other text, so prose that merely mentions such JSON
  // doesn't run a tool.
  EXPECT_TRUE(VelkAgentChatEngine::parseFallbackJSONToolCall(QStringLiteral(R"({"tool":"a"})")));
  EXPECT_FALSE(VelkAgentChatEngine::parseFallbackJSONToolCall(QStringLiteral(R"({"Tool":"a"})")));
  EXPECT_FALSE(VelkAgentChatEngine::parseFallbackJSONToolCall(QStringLiteral(R"(say {"tool":"a"})")));
  EXPECT_FALSE(VelkAgentChatEngine::parseFallbackJSONToolCall(QStringLiteral(R"({"tool":"  "})")));
}

TEST_F(AgentEngine, stepLimits) {
  const ScriptedServer::Script always = ScriptedServer::whole(
      200, callsReply({call(QStringLiteral("c"), QStringLiteral("fetch"), QJsonObject())}));
  // A limit of 0 is raised to 1: one request goes out, its tool runs, and the turn ends with the
  // fixed notice.
  replies = {always};
  EXPECT_EQ(run(QStringLiteral("go"), 0).value(),
            QStringLiteral("Reached maximum tool steps for this turn. Ask a follow-up to continue."));
  EXPECT_EQ(server.requests().size(), 1);
  EXPECT_EQ(executed.size(), 1) << "the last step's tools still run";
  // Twenty replies are more than the engine may use, so the stop at 14 comes from its upper limit
  // on steps and not from an empty queue. The request count below includes the one from the first
  // run.
  replies = QList<ScriptedServer::Script>(20, always);
  run(QStringLiteral("go"), 100);
  EXPECT_EQ(server.requests().size(), 1 + 14);
}

TEST_F(AgentEngine, aToolThatNeedsTheUserEndsTheTurnAfterItsStep) {
  const QString longOutput(7000, u'o');
  replies = {ScriptedServer::whole(200, callsReply({call(QStringLiteral("a"), QStringLiteral("fetch"), QJsonObject()),
                                                    call(QStringLiteral("b"), QStringLiteral("fetch"), QJsonObject())}))};
  // The third field of the first result ends the turn, but only after the whole step: the second
  // call still runs, and no further request is sent. The 7000 characters come back uncut, unlike
  // tool output sent to the model, which is limited to 6000.
  results = {VelkAgentToolResult{false, longOutput, true}, VelkAgentToolResult{true, QStringLiteral("second"), false}};
  EXPECT_EQ(run(QStringLiteral("go")).value(), longOutput);
  EXPECT_EQ(executed.size(), 2);
  EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(AgentEngine, outputsAndHistoryAreCut) {
  replies = {ScriptedServer::whole(200, callsReply({call(QStringLiteral("a"), QStringLiteral("fetch"), QJsonObject())})),
             ScriptedServer::whole(200, textReply(QStringLiteral(" ")))};
  // One character over the limit, so exactly one is cut before the marker is added.
  results = {VelkAgentToolResult{true, QString(6001, u'x'), false}};
  QList<VelkAgentChatMessage> history;
  for (int i = 0; i < 12; ++i) {
    history.append(VelkAgentChatMessage{QUuid::createUuid(),
                                        i % 2 ? VelkAgentChatMessage::Role::assistant : VelkAgentChatMessage::Role::user,
                                        QStringLiteral("h") + QString::number(i),
                                        {},
                                        false,
                                        QDateTime::currentDateTimeUtc()});
  }
  // Dropping the error (h5) and the blank message (h6) leaves ten of twelve, and the last eight of
  // those start at h2. Filtering has to come before the window: taking the last eight first would
  // start at h4 and leave only six.
  history[5].isError = true;
  history[6].text = QStringLiteral("  \n");
  history[11].text = QString(3000, u'l');
  // The second reply is blank, so the engine answers with its own "done" text in the current
  // language. The language must therefore stay set until the run has finished, and is put back
  // before the checks so a failure can't leave it changed.
  VelkLanguage::setCurrent(VelkLanguage::tr);
  const VelkAIResult<QString> answer = run(QStringLiteral("go"), 5, VelkAIConfig(), history);
  VelkLanguage::setCurrent(VelkLanguage::en);
  EXPECT_EQ(answer.value(), QStringLiteral("Tamamlandı."));
  const QJsonArray first = sentMessages(0);
  ASSERT_EQ(first.size(), 1 + 8 + 1);
  EXPECT_EQ(first[1].toObject().value(QStringLiteral("content")).toString(), QStringLiteral("h2"));
  EXPECT_EQ(first[8].toObject().value(QStringLiteral("role")).toString(), QStringLiteral("assistant"));
  // h11 had 3000 characters; a history message is cut to 2400, with no marker added.
  EXPECT_EQ(first[8].toObject().value(QStringLiteral("content")).toString().size(), 2400);
  const QString sent = sentMessages(1).last().toObject().value(QStringLiteral("content")).toString();
  EXPECT_EQ(sent, QString(6000, u'x') + QStringLiteral("\n\u2026[truncated]"));
}

TEST_F(AgentEngine, localServersGetOneRetryWithoutTools) {
  // A 400 whose text mentions tools, in either case, makes the engine repeat the request without
  // them. The second reply carries its message at the top level instead of under choices, and that
  // shape is read too.
  replies = {ScriptedServer::whole(400, R"({"error":"model does not support Tools"})"),
             ScriptedServer::whole(200, R"({"message":{"content":"plain"}})")};
  EXPECT_EQ(run(QStringLiteral("go"), 5, config(VelkAIProvider::ollamaLocal)).value(), QStringLiteral("plain"));
  ASSERT_EQ(server.requests().size(), 2);
  EXPECT_TRUE(server.requests()[0].json().contains(QStringLiteral("tools")));
  EXPECT_FALSE(server.requests()[0].json().contains(QStringLiteral("tool_choice")));
  // run() passes the key "k" by default, yet a local provider sends no authorization header.
  EXPECT_FALSE(server.requests()[0].hasHeader("authorization"));
  EXPECT_FALSE(server.requests()[1].json().contains(QStringLiteral("tools")));

  // Both attempts fail. A third request would find the queue empty and report 500, so the 400
  // shows that the retry isn't repeated. The message is the text of the error field, not the raw
  // body.
  replies = {ScriptedServer::whole(400, R"({"error":"tool trouble"})"),
             ScriptedServer::whole(400, R"({"error":"tool trouble"})")};
  const VelkAIResult<QString> failed = run(QStringLiteral("go"), 5, config(VelkAIProvider::ollamaLocal));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(*failed.failure().clientError(), VelkAIClientError::httpError(400, QStringLiteral("tool trouble")));
}

TEST_F(AgentEngine, credentialsAndRefusals) {
  // A key of only spaces counts as missing. The credits provider with no key falls back to the
  // account manager, which has no token yet, so both are refused before a request is made.
  VelkAIResult<QString> refused = run(QStringLiteral("go"), 5, config(), {}, QStringLiteral("  "));
  EXPECT_EQ(refused.failure().clientError()->code(), VelkAIClientError::Code::missingAPIKey);
  refused = run(QStringLiteral("go"), 5, config(VelkAIProvider::quorvaneCredits), {}, std::nullopt);
  EXPECT_EQ(refused.failure().clientError()->code(), VelkAIClientError::Code::missingAPIKey);
  EXPECT_TRUE(server.requests().isEmpty());

  ASSERT_TRUE(manager->saveToken(QStringLiteral("saved")));
  replies = {ScriptedServer::whole(200, textReply(QStringLiteral("hi")), {{"X-Zarnow-Available-Usd", "4.5"}})};
  EXPECT_EQ(run(QStringLiteral("go"), 5, config(VelkAIProvider::quorvaneCredits), {}, std::nullopt).value(),
            QStringLiteral("hi"));
  // Index 0 is this run's request because the refusals above sent nothing. The token saved in the
  // manager becomes the bearer credential.
  EXPECT_EQ(server.requests()[0].header("authorization"), "Bearer saved");
  EXPECT_TRUE(server.requests()[0].hasHeader("x-zarnow-app"));
  ASSERT_EQ(billing.size(), 1);
  // The balance reaches the billing callback from the response header, already converted to a
  // number.
  EXPECT_EQ(billing[0].first, 4.5);

  // Valid JSON of the wrong shape, first at the top level and then under choices, counts as an
  // empty response although the status is 200.
  replies = {ScriptedServer::whole(200, "[]"), ScriptedServer::whole(200, R"({"choices":"x"})")};
  EXPECT_EQ(run(QStringLiteral("go")).failure().clientError()->code(), VelkAIClientError::Code::emptyResponse);
  EXPECT_EQ(run(QStringLiteral("go")).failure().clientError()->code(), VelkAIClientError::Code::emptyResponse);
}

TEST_F(AgentEngine, cancellationStopsBeforeTheNextRequest) {
  VelkCreditsCancellation cancellation;
  // Cancelled before the loop starts, so even the first request must not go out. The engine is
  // called directly because run() has no parameter for the cancellation object.
  cancellation.cancel();
  const VelkAIResult<QString> result = runTask(engine->runAgentLoop(
      QStringLiteral("s"), {}, QStringLiteral("u"), {}, config(), QStringLiteral("k"), 3,
      [](VelkAgentStepRecord) -> QCoro::Task<void> { co_return; },
      [](VelkAgentToolCall) -> QCoro::Task<VelkAgentToolResult> { co_return VelkAgentToolResult{}; }, &cancellation));
  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(result.failure().isCancellation());
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST(AgentEngineTexts, summariesMaskSecretLookingKeys) {
  const auto summary = [](V::Object arguments) {
    return VelkAgentChatEngine::summarizeCall(
        VelkAgentToolCall{QStringLiteral("id"), QStringLiteral("fetch"), std::move(arguments)});
  };
  // The arguments are listed by key rather than in the order given, and only two are shown: a and
  // apiToken appear, url is left out. The secret's mask has a fixed four bullets, so it doesn't
  // give away the length of the value, here a single character.
  EXPECT_EQ(summary({{QStringLiteral("url"), V::string(QString(50, u'u'))},
                     {QStringLiteral("apiToken"), V::string(QStringLiteral("t"))},
                     {QStringLiteral("a"), V::number(1)}}),
            QStringLiteral("fetch(a=1, apiToken=\u2022\u2022\u2022\u2022)"));
  // A value of 50 characters is cut to 36 and gets an ellipsis.
  EXPECT_EQ(summary({{QStringLiteral("url"), V::string(QString(50, u'u'))}}),
            QStringLiteral("fetch(url=") + QString(36, u'u') + QStringLiteral("\u2026)"));
  // A list has no text form, so the ellipsis stands in for it.
  EXPECT_EQ(summary({{QStringLiteral("list"), V::array({})}}), QStringLiteral("fetch(list=\u2026)"));
  EXPECT_EQ(summary({}), QStringLiteral("fetch"));
  // The spellings mix lower, upper and camel case, since the check on key names must not depend on
  // case.
  for (const char *key : {"apiKey", "Authorization", "cookie", "credentials", "passphrase", "sessionId", "privateKey", "PASSWORD",
                          "clientSecret"}) {
    EXPECT_EQ(summary({{QString::fromLatin1(key), V::string(QStringLiteral("hunter2"))}}),
              QStringLiteral("fetch(") + QString::fromLatin1(key) + QStringLiteral("=\u2022\u2022\u2022\u2022)"))
        << key;
  }
}

TEST(AgentEngineTexts, friendlyErrors) {
  const QString local = VelkAgentChatEngine::friendlyErrorMessage(
      VelkAITransportError{QNetworkReply::ConnectionRefusedError, QStringLiteral("Connection Refused")}, VelkLanguage::en);
  EXPECT_TRUE(local.startsWith(QStringLiteral("Could not reach your local AI server")));
  // The transport error has no specific network code, so the 401 is recognised from its text. The
  // language comes from the argument, not from the current setting.
  EXPECT_TRUE(VelkAgentChatEngine::friendlyErrorMessage(
                  VelkAITransportError{QNetworkReply::UnknownNetworkError, QStringLiteral("HTTP 401")}, VelkLanguage::tr)
                  .startsWith(QStringLiteral("Kimlik doğrulama başarısız.")));
  EXPECT_EQ(VelkAgentChatEngine::friendlyErrorMessage(
                VelkAITransportError{QNetworkReply::UnknownNetworkError, QStringLiteral("Odd Thing")}, VelkLanguage::en),
            QStringLiteral("Odd Thing"));
  // A typed HTTP error keeps its own description, even for the 401 that was reworded when it
  // arrived as transport text.
  EXPECT_EQ(VelkAgentChatEngine::friendlyErrorMessage(VelkAIClientError::httpError(401, QStringLiteral("x")), VelkLanguage::en),
            QStringLiteral("HTTP 401: x"));
}
