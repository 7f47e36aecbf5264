// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ClientSupport.h"

#include "kit/ai/VelkAIClient.h"
#include "kit/ai/VelkAIEndpoint.h"
#include "kit/ai/VelkAILineSplitter.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsAppIdentity.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Code = VelkAIClientError::Code;

// Tests the chat client against a scripted loopback server, and the error, billing, endpoint and
// line-splitting code beneath it directly. The fixture gives each test a new folder, server,
// account manager and client; the manager takes the server's address as its gateway, and the
// client's balance callback appends to a list. A test sets the server's handler first, then sends
// through the one-shot or the streaming helper, which block until the result is there, and then
// looks at the result, the recorded requests or the list of balances.
class AIClient : public testing::Test {
protected:
  void SetUp() override {
    // The name provider is process-wide, so TearDown clears it again to keep this name out of
    // other tests.
    VelkCreditsAppIdentity::setNameProvider([] { return QStringLiteral("VelkUDF"); });
    manager = std::make_shared<VelkCreditsAccountManager>(folder.path(), std::nullopt, server.address(), &network);
    client = std::make_unique<VelkAIClient>(&network, manager, [this](std::optional<double> usd, std::optional<double> credits) {
      billing.append(VelkAIBilling{usd, credits});
    });
  }
  void TearDown() override { VelkCreditsAppIdentity::setNameProvider({}); }

  // The address is on loopback, so plain http is accepted here even when a key is sent.
  VelkAIConfig config(VelkAIProvider provider, const QString &path = QStringLiteral("/chat")) const {
    return VelkAIConfig{provider, server.address() + path, QStringLiteral("m1")};
  }
  VelkAIResult<QString> complete(const VelkAIConfig &c, std::optional<QString> key = std::nullopt) {
    return runTask(client->complete(QStringLiteral("sys"), QStringLiteral("user"), c, std::move(key)));
  }
  // Sends the same texts as complete(), so one case can be run through both paths.
  StreamOutcome stream(const VelkAIConfig &c, std::optional<QString> key = std::nullopt) {
    std::unique_ptr<VelkAIChatStream> s = client->completeStreaming(QStringLiteral("sys"), QStringLiteral("user"), c, key);
    return drain(*s);
  }
  // A failed ASSERT leaves only this helper, and the calling test carries on after it.
  static void expectCode(const std::optional<VelkAIFailure> &failure, Code code) {
    ASSERT_TRUE(failure);
    ASSERT_NE(failure->clientError(), nullptr) << failure->description(VelkLanguage::en).toStdString();
    EXPECT_EQ(failure->clientError()->code(), code);
  }

  // Members are destroyed in reverse order, so the client and the manager go before the network,
  // server and folder they were built on.
  QTemporaryDir folder;
  ScriptedServer server;
  QNetworkAccessManager network;
  std::shared_ptr<VelkCreditsAccountManager> manager;
  std::unique_ptr<VelkAIClient> client;
  QList<VelkAIBilling> billing;
};

// The blanks around the text make trimming visible: the one-shot reply is expected to be "hi". In
// the raw string, \n reaches the parser as a JSON escape.
const QByteArray okReply = R"({"choices":[{"message":{"content":"  hi\n"}}]})";

} // namespace

TEST_F(AIClient, requestsCarryTheMembersAndHeadersOfTheirProvider) {
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, okReply); });
  ASSERT_TRUE(complete(config(VelkAIProvider::ollamaLocal), QStringLiteral("key")));
  // The blanks around the key must be gone from the header, which is expected to be "Bearer key".
  ASSERT_TRUE(complete(config(VelkAIProvider::openAI), QStringLiteral(" key ")));
  stream(config(VelkAIProvider::ollamaLocal), QStringLiteral("key"));
  stream(config(VelkAIProvider::openAI), QStringLiteral("key"));
  ASSERT_EQ(server.requests().size(), 4);
  // The indexes follow the calls above: 0 and 1 are one-shot to Ollama and OpenAI, 2 and 3 are
  // streamed in the same order.
  const auto &r = server.requests();
  // Ollama streams unless told otherwise, so its one-shot request has to say false, while the
  // OpenAI one leaves the member out.
  EXPECT_EQ(r[0].json().value(QStringLiteral("stream")), QJsonValue(false));
  // A key was passed to this call too, but the local provider does not send it.
  EXPECT_FALSE(r[0].hasHeader("authorization"));
  EXPECT_FALSE(r[1].json().contains(QStringLiteral("stream")));
  EXPECT_EQ(r[1].header("authorization"), "Bearer key");
  EXPECT_FALSE(r[1].hasHeader("x-zarnow-app"));
  EXPECT_EQ(r[2].json().value(QStringLiteral("stream")), QJsonValue(true));
  // Fails only on exactly this value; another Accept header would pass.
  EXPECT_FALSE(r[2].hasHeader("accept") && r[2].header("accept") == "text/event-stream");
  EXPECT_EQ(r[3].json().value(QStringLiteral("stream")), QJsonValue(true));
  EXPECT_EQ(r[3].header("accept"), "text/event-stream");
  const QJsonArray messages = r[1].json().value(QStringLiteral("messages")).toArray();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0].toObject().value(QStringLiteral("role")).toString(), QStringLiteral("system"));
  EXPECT_EQ(messages[1].toObject().value(QStringLiteral("content")).toString(), QStringLiteral("user"));
  EXPECT_EQ(r[1].json().value(QStringLiteral("model")).toString(), QStringLiteral("m1"));
  EXPECT_EQ(r[1].header("content-type"), "application/json");
}

TEST_F(AIClient, refusesBeforeSendingAnything) {
  struct Case {
    VelkAIConfig config;
    std::optional<QString> key;
    Code code;
  };
  // A key of blanks counts as no key, and the gateway case has no saved token to fall back on. The
  // address cases either use the local provider or pass a key, so a missing key cannot be what
  // refuses them.
  const QList<Case> cases{
      {config(VelkAIProvider::openAI), QStringLiteral("   "), Code::missingAPIKey},
      {config(VelkAIProvider::openAI), std::nullopt, Code::missingAPIKey},
      {config(VelkAIProvider::quorvaneCredits), std::nullopt, Code::missingAPIKey},
      {VelkAIConfig{VelkAIProvider::ollamaLocal, QStringLiteral("http://127.0.0.1:1/a b"), QString()}, std::nullopt,
       Code::invalidEndpoint},
      // Only web addresses are chat endpoints.
      {VelkAIConfig{VelkAIProvider::ollamaLocal, QStringLiteral("file:///etc/passwd"), QString()}, std::nullopt,
       Code::invalidEndpoint},
      {VelkAIConfig{VelkAIProvider::openAI, QStringLiteral("ftp://127.0.0.1/x"), QString()}, QStringLiteral("k"),
       Code::invalidEndpoint},
      // A key never travels in the clear to another machine.
      {VelkAIConfig{VelkAIProvider::openAI, QStringLiteral("http://api.example.test/v1/chat/completions"), QString()},
       QStringLiteral("k"), Code::invalidEndpoint},
  };
  for (const Case &c : cases) {
    const VelkAIResult<QString> result = complete(c.config, c.key);
    ASSERT_FALSE(result.ok()) << c.config.endpointURL.toStdString();
    expectCode(result.failure(), c.code);
    // The streaming path must refuse with the same code, reported through the stream's failure.
    expectCode(stream(c.config, c.key).failure, c.code);
  }
  // The first three cases point at this server, so a key check made after sending would show up
  // here.
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AIClient, gatewayUsesTheSavedTokenOnlyOnItsOwnOrigin) {
  ASSERT_TRUE(manager->saveToken(QStringLiteral("saved-token")));
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, okReply); });
  // An empty key is treated like none, so the saved token is used.
  ASSERT_TRUE(complete(config(VelkAIProvider::quorvaneCredits, QStringLiteral("/v1/ai/chat/completions")), QStringLiteral("")));
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].header("authorization"), "Bearer saved-token");
  EXPECT_EQ(server.requests()[0].header("x-zarnow-app"), VelkCreditsAccountManager::currentAppHeader().toUtf8());
  // The part before the slash is the name given by the provider in SetUp.
  EXPECT_TRUE(server.requests()[0].header("x-zarnow-app").startsWith("VelkUDF/"));

  // Another port on the same host is another origin: the token stays home.
  ScriptedServer elsewhere;
  const VelkAIConfig other{VelkAIProvider::quorvaneCredits, elsewhere.address() + QStringLiteral("/v1/ai/chat/completions"),
                           QStringLiteral("m")};
  // The token is saved but not used for this address, so the call fails as if there were no key at
  // all.
  const VelkAIResult<QString> refused = complete(other);
  ASSERT_FALSE(refused.ok());
  expectCode(refused.failure(), Code::missingAPIKey);
  expectCode(stream(other).failure, Code::missingAPIKey);
  EXPECT_TRUE(elsewhere.requests().isEmpty());
  // A key of the user's own may go there.
  elsewhere.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, okReply); });
  // An explicit key is not tied to the gateway's origin; plain http is accepted because the
  // address is loopback.
  EXPECT_TRUE(complete(other, QStringLiteral("own")));
  ASSERT_EQ(elsewhere.requests().size(), 1);
  EXPECT_EQ(elsewhere.requests()[0].header("authorization"), "Bearer own");
}

TEST_F(AIClient, oneShotReplyTexts) {
  struct Case {
    QByteArray body;
    std::optional<QString> text; // none: emptyResponse
  };
  // Blank content is a valid, empty reply, whereas nullopt marks a body with no reply in it. Texts
  // in a content list are joined by line breaks and parts without text are skipped, so a, x, b
  // gives "a\nb". An empty content list does not count as a reply, and the response member is used
  // in its place.
  const QList<Case> cases{
      {okReply, QStringLiteral("hi")},
      {R"({"choices":[{"message":{"content":"  \n "}}]})", QString()},
      {R"({"choices":[{"message":{"content":[{"text":"a"},{"type":"x"},{"text":"b"}]}}]})", QStringLiteral("a\nb")},
      {R"({"message":{"content":" chat "}})", QStringLiteral("chat")},
      {R"({"response":" gen\n"})", QStringLiteral("gen")},
      {R"({"choices":[{"message":{"content":[]}}],"response":"fallback"})", QStringLiteral("fallback")},
      {R"({"choices":[]})", std::nullopt},
      {"not json", std::nullopt},
      {R"([1,2])", std::nullopt},
  };
  for (const Case &c : cases) {
    // The reference to c holds because complete() returns only after the answer, and the next
    // round replaces the handler before it sends.
    server.setHandler([&c](const ScriptedServer::Request &) { return ScriptedServer::whole(200, c.body); });
    const VelkAIResult<QString> result = complete(config(VelkAIProvider::ollamaLocal));
    if (c.text) {
      ASSERT_TRUE(result.ok()) << c.body.toStdString();
      EXPECT_EQ(result.value(), *c.text);
    } else {
      ASSERT_FALSE(result.ok()) << c.body.toStdString();
      expectCode(result.failure(), Code::emptyResponse);
    }
  }
}

TEST(AIClientErrors, statusAndBodyMapToErrors) {
  struct Case {
    int status;
    QByteArray body;
    VelkAIClientError expected;
  };
  // In an error object the message is preferred and the code is used when there is none; an error
  // that is itself a string serves as the message. An empty or undecodable body gives an empty
  // message. For 402, the budget code is recognised as a JSON code or inside plain text in any
  // letter case, and gives a budget error; the other 402 body gives insufficient credits.
  const QList<Case> cases{
      {401, R"({"error":{"message":"bad key","code":"invalid_api_key"}})",
       VelkAIClientError::httpError(401, QStringLiteral("bad key"))},
      {401, R"({"error":{"code":"invalid_api_key"}})", VelkAIClientError::httpError(401, QStringLiteral("invalid_api_key"))},
      {500, R"({"error":"boom","message":7})", VelkAIClientError::httpError(500, QStringLiteral("boom"))},
      {401, "", VelkAIClientError::httpError(401, QString())},
      {503, "\xff\xfe broken", VelkAIClientError::httpError(503, QString())},
      {402, R"({"error":{"code":"APP_BUDGET_EXCEEDED","app":"Editor","message":"cap"}})",
       VelkAIClientError::appBudgetExceeded(QStringLiteral("Editor"), QStringLiteral("cap"))},
      {402, "limit: App_Budget_Exceeded", VelkAIClientError::appBudgetExceeded(std::nullopt, std::nullopt)},
      {402, R"({"message":"top up"})", VelkAIClientError::insufficientCredits(QStringLiteral("top up"))},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkAIClient::parseHTTPError(c.status, c.body), c.expected) << c.body.toStdString();
  }
  // A plain text body becomes the message, cut to its first 300 characters.
  const VelkAIClientError plain = VelkAIClient::parseHTTPError(400, QByteArray(1000, 'x'));
  EXPECT_EQ(plain.message(), QString(300, u'x'));
}

TEST(AIClientErrors, descriptionsInBothLanguages) {
  using E = VelkAIClientError;
  // With an empty message the colon and the space after it stay.
  EXPECT_EQ(E::httpError(404, QString()).localizedDescription(VelkLanguage::tr), QStringLiteral("HTTP 404: "));
  EXPECT_EQ(E::of(Code::invalidEndpoint).localizedDescription(VelkLanguage::tr),
            QStringLiteral("Geçersiz AI uç noktası adresi."));
  // The detail is trimmed and put in brackets at the end; in the next check there is no detail,
  // and the brackets are left out as well.
  EXPECT_EQ(E::insufficientCredits(QStringLiteral(" low ")).localizedDescription(VelkLanguage::en),
            QStringLiteral("Insufficient Quorvane Credits. Top up at account.quorvane.com/en/credits or switch to your own "
                           "API key / local Ollama. (low)"));
  EXPECT_EQ(E::appBudgetExceeded(QStringLiteral(" Editor "), std::nullopt).localizedDescription(VelkLanguage::en),
            QStringLiteral("Editor reached its Quorvane credit spending limit. Increase or remove the limit from the "
                           "Credits menu or account.quorvane.com/en/usage, or switch to your own API key / local Ollama."));
  // A blank app name counts as none, so the text opens with general wording even though a detail
  // is given.
  EXPECT_TRUE(E::appBudgetExceeded(QStringLiteral("  "), QStringLiteral("d"))
                  .localizedDescription(VelkLanguage::tr)
                  .startsWith(QStringLiteral("Bu uygulama için belirlediğiniz")));
}

TEST(AIClientBilling, bodyFiguresWinOverHeaders) {
  const VelkAIHeaderList headers{{"X-Zarnow-Available-Usd", "9"}, {"x-zarnow-credits-available", " 42 "}};
  const QJsonObject body{{QStringLiteral("quorvane_billing"), QJsonObject{{QStringLiteral("available_micros"), 2500000}}}};
  // Each figure is chosen on its own: 2500000 micros from the body give 2.5 and beat the header's
  // 9, while the credits, absent from the body, come from the header as 42. Header names match in
  // any letter case, and blanks around the number are ignored.
  EXPECT_EQ(VelkAIClient::extractBillingBalance(headers, body), (VelkAIBilling{2.5, 42.0}));
  const QJsonObject texts{
      {QStringLiteral("quorvane_billing"), QJsonObject{{QStringLiteral("available_usd"), QStringLiteral(" 1.25 ")},
                                                       {QStringLiteral("credits_available"), QStringLiteral("lots")}}}};
  // Numbers may also come as text, so " 1.25 " counts; "lots" is no number and leaves the credits
  // unset.
  EXPECT_EQ(VelkAIClient::extractBillingBalance(std::nullopt, texts), (VelkAIBilling{1.25, std::nullopt}));
  // Qt's number parsing accepts inf and nan, so they have to be turned away separately to keep
  // them from being reported as a balance.
  EXPECT_EQ(VelkAIClient::extractBillingBalance(VelkAIHeaderList{{"X-Zarnow-Available-Usd", "inf"}}, std::nullopt),
            VelkAIBilling{});
  EXPECT_EQ(VelkAIClient::extractBillingBalance(VelkAIHeaderList{{"X-Zarnow-Available-Usd", "nan"}}, std::nullopt),
            VelkAIBilling{});
}

TEST_F(AIClient, gatewayAnswersHandTheBalanceOn) {
  // The gateway calls below pass no key, so they depend on this token.
  ASSERT_TRUE(manager->saveToken(QStringLiteral("t")));
  const VelkAIConfig gateway = config(VelkAIProvider::quorvaneCredits, QStringLiteral("/v1/ai/chat/completions"));
  server.setHandler([](const ScriptedServer::Request &) {
    return ScriptedServer::whole(200, R"({"choices":[{"message":{"content":"x"}}],"quorvane_billing":{"available_usd":3}})",
                                 {{"X-Zarnow-Credits-Available", "12"}});
  });
  ASSERT_TRUE(complete(gateway));
  ASSERT_EQ(billing.size(), 1);
  EXPECT_EQ(billing[0], (VelkAIBilling{3.0, 12.0}));

  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, okReply); });
  ASSERT_TRUE(complete(gateway));
  EXPECT_EQ(billing.size(), 1) << "an answer without figures reports nothing";

  // The headers bring 1.5 dollars and 99 credits, and a later event brings 7 credits. The event
  // wins for credits and the header still supplies the dollars.
  server.setHandler([](const ScriptedServer::Request &) {
    return ScriptedServer::chunked(
        200, {sseDelta(QStringLiteral("a")), "data: {\"quorvane_billing\":{\"credits_available\":7}}\n\n", "data: [DONE]\n\n"},
        {{"X-Zarnow-Available-Usd", "1.5"}, {"X-Zarnow-Credits-Available", "99"}});
  });
  const StreamOutcome outcome = stream(gateway);
  EXPECT_FALSE(outcome.failure);
  // One more entry for the whole stream: the headers and the event are merged into one report
  // instead of being reported one after the other.
  ASSERT_EQ(billing.size(), 2);
  EXPECT_EQ(billing[1], (VelkAIBilling{1.5, 7.0}));
}

TEST_F(AIClient, eventStreamsYieldOnlyDataFragments) {
  const QByteArray first = sseDelta(QStringLiteral("Mer"));
  // The first delta is cut after 12 bytes, at data: {"choi, so a line has to be put together from
  // two chunks. Around it are comment and field lines, data that is not JSON, a JSON line without
  // the data prefix, and both kinds of line ending. The delta after [DONE] must not come out.
  server.setHandler([&first](const ScriptedServer::Request &) {
    return ScriptedServer::chunked(
        200, {": comment\r\nevent: delta\r\nid: 1\r\nretry: 5\r\n", first.left(12), first.mid(12), "data: not json\n",
              "{\"choices\":[{\"delta\":{\"content\":[{\"text\":\"ha\"},{\"text\":\"ba\"}]}}]}\r\n",
              "data: {\"choices\":[{\"text\":\" !\"}]}\r\n\r\n", "data: [DONE]\n", sseDelta(QStringLiteral("after"))});
  });
  const StreamOutcome outcome = stream(config(VelkAIProvider::openAI), QStringLiteral("k"));
  EXPECT_FALSE(outcome.failure);
  // Parts of a streamed delta are joined with nothing between them, giving "haba", where a
  // one-shot reply puts line breaks. Fragments are not trimmed either: the blank in " !" belongs
  // to the running text.
  EXPECT_EQ(outcome.fragments, (QStringList{QStringLiteral("Mer"), QStringLiteral("haba"), QStringLiteral(" !")}));
}

TEST_F(AIClient, ollamaStreamsEndAtDone) {
  // The text "true" is not the boolean true, so the stream goes on after a. The second object is
  // split in the middle of a key, across two chunks. The object with a real done still gives its
  // c, and the line after it is not read as a fragment.
  server.setHandler([](const ScriptedServer::Request &) {
    return ScriptedServer::chunked(200, {"{\"message\":{\"content\":\"a\"},\"done\":\"true\"}\n{\"resp",
                                         "onse\":\"b\"}\n\n{\"message\":{\"content\":\"c\"},\"done\":true}\n",
                                         "{\"message\":{\"content\":\"never\"}}\n"});
  });
  const StreamOutcome outcome = stream(config(VelkAIProvider::ollamaLocal));
  EXPECT_FALSE(outcome.failure);
  EXPECT_EQ(outcome.fragments, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(AIClient, streamedErrorsReadAtMostTheirCap) {
  server.setHandler([](const ScriptedServer::Request &) {
    return ScriptedServer::chunked(401, {QByteArray(6000, 'e'), QByteArray(6000, 'f'), QByteArray(600000, 'g')});
  });
  const StreamOutcome outcome = stream(config(VelkAIProvider::openAI), QStringLiteral("k"));
  ASSERT_TRUE(outcome.failure && outcome.failure->clientError());
  EXPECT_EQ(outcome.failure->clientError()->statusCode(), 401);
  // The 300 characters kept all lie in the first piece, so the message is made of e alone,
  // whatever is read of the later pieces.
  EXPECT_EQ(outcome.failure->clientError()->message(), QString(300, u'e'));
  EXPECT_TRUE(outcome.fragments.isEmpty());
}

TEST_F(AIClient, largeOneShotErrorBodiesAreCut) {
  server.setHandler([](const ScriptedServer::Request &) {
    // The message sits inside a JSON body of over 100000 bytes; only its final length is checked,
    // not how it was cut.
    return ScriptedServer::whole(500, R"({"message":")" + QByteArray(100000, 'm') + R"("})");
  });
  const VelkAIResult<QString> result = complete(config(VelkAIProvider::ollamaLocal));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.failure().clientError()->message().size(), 300);
}

TEST_F(AIClient, anAnswerThatBreaksOffKeepsWhatCameAndFails) {
  // The last argument leaves out the closing chunk, so the connection ends in the middle of the
  // body.
  server.setHandler(
      [](const ScriptedServer::Request &) { return ScriptedServer::chunked(200, {sseDelta(QStringLiteral("part"))}, {}, true); });
  const StreamOutcome outcome = stream(config(VelkAIProvider::openAI), QStringLiteral("k"));
  // Fragments handed out before the break stay valid; the failure comes after them and does not
  // replace them.
  EXPECT_EQ(outcome.fragments, QStringList{QStringLiteral("part")});
  ASSERT_TRUE(outcome.failure);
  EXPECT_NE(outcome.failure->transportError(), nullptr);
}

TEST_F(AIClient, silentServersTimeOut) {
  // Far below the 20 seconds that runTask allows, so the client's own time-out has to end the
  // wait, not the test helper, which would abort the process.
  client->setTimeouts(VelkAIChatTimeouts{150ms, 150ms});
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::silence(); });
  const VelkAIResult<QString> result = complete(config(VelkAIProvider::ollamaLocal));
  ASSERT_FALSE(result.ok());
  ASSERT_NE(result.failure().transportError(), nullptr);
  // A time-out must be told apart from a cancellation, since a cancelled stream reports no failure
  // at all.
  EXPECT_FALSE(result.failure().isCancellation());
  const StreamOutcome outcome = stream(config(VelkAIProvider::ollamaLocal));
  ASSERT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.failure->transportError()->code, QNetworkReply::TimeoutError);
}

TEST_F(AIClient, cancellingAStreamEndsItQuietly) {
  server.setHandler([](const ScriptedServer::Request &) {
    // For one piece the steps are head, pause, piece, last chunk and close. Taking off the last
    // two leaves a body that is neither finished nor broken off.
    ScriptedServer::Script script = ScriptedServer::chunked(200, {sseDelta(QStringLiteral("one"))});
    script.steps.removeLast(); // stay open after the first fragment
    script.steps.removeLast();
    return script;
  });
  std::unique_ptr<VelkAIChatStream> s = client->completeStreaming(QStringLiteral("s"), QStringLiteral("u"),
                                                                  config(VelkAIProvider::openAI), QStringLiteral("k"));
  // The stream is a parameter, so the coroutine refers to it and not to the lambda; it is owned by
  // s, which outlives both reads.
  auto firstThenCancel = [](VelkAIChatStream &stream) -> QCoro::Task<std::optional<QString>> {
    std::optional<QString> first = co_await stream.next();
    // Cancels while the server still holds the connection open, so nothing but this call can end
    // the stream.
    stream.cancel();
    co_return first;
  };
  EXPECT_EQ(runTask(firstThenCancel(*s)), QStringLiteral("one"));
  // Reading on after the cancel must come to an end straight away, with no fragment and no
  // failure.
  const StreamOutcome rest = drain(*s);
  EXPECT_TRUE(rest.fragments.isEmpty());
  EXPECT_FALSE(rest.failure);
}

TEST_F(AIClient, credentialsNeverFollowARedirect) {
  ScriptedServer elsewhere;
  elsewhere.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, okReply); });
  // A 307 asks for the same method and body again at the new address, so following it would repeat
  // the whole request there. The other server would answer 200, which makes a followed redirect
  // show up as a success.
  server.setHandler([&elsewhere](const ScriptedServer::Request &) {
    return ScriptedServer::whole(307, "", {{"Location", elsewhere.address().toUtf8() + "/chat"}});
  });
  const VelkAIResult<QString> result = complete(config(VelkAIProvider::openAI), QStringLiteral("secret"));
  ASSERT_FALSE(result.ok());
  // The redirect status itself is reported as an HTTP error.
  EXPECT_EQ(result.failure().clientError()->statusCode(), 307);
  EXPECT_EQ(stream(config(VelkAIProvider::openAI), QStringLiteral("secret")).failure->clientError()->statusCode(), 307);
  EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(AIClient, loopbackServersAreReachedWithoutTheProxy) {
  // A proxy that does not exist: a request through it could not succeed.
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1));
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, okReply); });
  const VelkAIResult<QString> result = complete(config(VelkAIProvider::ollamaLocal));
  // Reset before the check, so a failure cannot leave the proxy in place for later tests.
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  // gtest evaluates the streamed text only when the check fails, so failure() is not asked of a
  // good result.
  EXPECT_TRUE(result.ok()) << result.failure().description(VelkLanguage::en).toStdString();
}

TEST(AIEndpoint, theSavedGatewayTokenTravelsOnlyToItsGatewayOverHttps) {
  struct Case {
    QString gateway;
    QString endpoint;
    bool sendsToken;
  };
  // Scheme, host and port must all match the gateway. Letter case in the host does not matter and
  // the default port counts as given, so GW.example.test:443 matches, while port 8443 does not.
  // Over plain http the token is held back even from a matching gateway, except on loopback.
  const QList<Case> cases{
      {QStringLiteral("https://gw.example.test"), QStringLiteral("https://gw.example.test/v1/ai/chat/completions"), true},
      {QStringLiteral("https://gw.example.test"), QStringLiteral("https://GW.example.test:443/v1/ai/chat/completions"), true},
      {QStringLiteral("https://gw.example.test"), QStringLiteral("https://gw.example.test:8443/v1/ai/chat/completions"), false},
      {QStringLiteral("https://gw.example.test"), QStringLiteral("http://gw.example.test/v1/ai/chat/completions"), false},
      {QStringLiteral("https://gw.example.test"), QStringLiteral("https://other.example.test/v1/ai/chat/completions"), false},
      {QStringLiteral("http://gw.example.test"), QStringLiteral("http://gw.example.test/v1/ai/chat/completions"), false},
      {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080/v1/ai/chat/completions"), true},
  };
  QTemporaryDir folder;
  for (const Case &c : cases) {
    // The gateway is fixed at construction, so each case builds its own manager over the same
    // folder and saves the token again.
    VelkCreditsAccountManager manager(folder.path(), std::nullopt, c.gateway);
    ASSERT_TRUE(manager.saveToken(QStringLiteral("saved")));
    const VelkAIConfig config{VelkAIProvider::quorvaneCredits, c.endpoint, QStringLiteral("m")};
    // No key is passed, so the saved token is the only possible source of the bearer.
    const VelkAIResult<VelkAIEndpoint> resolved = VelkAIEndpoint::resolve(config, std::nullopt, &manager);
    ASSERT_EQ(resolved.ok(), c.sendsToken) << c.gateway.toStdString() << " " << c.endpoint.toStdString();
    if (resolved.ok()) {
      EXPECT_EQ(resolved.value().bearer, QStringLiteral("saved"));
      EXPECT_TRUE(resolved.value().sendsAppHeader);
    } else {
      // Plain http cases also end in missingAPIKey here, because the token is withheld; with a key
      // passed by the caller, such an address gives invalidEndpoint.
      EXPECT_EQ(resolved.failure().clientError()->code(), Code::missingAPIKey);
    }
  }
}

TEST(AILineSplitter, linesAcrossChunksAndOverlongLines) {
  // A limit of 8 bytes keeps the overlong case short enough to follow by hand.
  VelkAILineSplitter lines(8);
  EXPECT_TRUE(lines.feed("ab").isEmpty());
  // Lines are split at the line feed only, so a carriage return stays on the line for the reader
  // to deal with. The final f is held back until its line ends.
  EXPECT_EQ(lines.feed("c\r\nde\n\nf"), (QList<QByteArray>{"abc\r", "de", ""}));
  // A line past the limit is dropped whole, however it arrives; the next one is read again.
  EXPECT_TRUE(lines.feed("123456").isEmpty());
  // The held f and 123456 make 7 bytes, still within the limit; 7890 takes the line to 11, so all
  // of it is dropped up to its line feed and "ok" is read as usual.
  EXPECT_EQ(lines.feed("7890\nok\n"), QList<QByteArray>{"ok"});
  EXPECT_EQ(lines.feed("tail"), QList<QByteArray>());
  // Hands out the last line, which had no line feed, and empties the buffer, so a second call
  // gives nothing.
  EXPECT_EQ(lines.finish(), QList<QByteArray>{"tail"});
  EXPECT_TRUE(lines.finish().isEmpty());
}
