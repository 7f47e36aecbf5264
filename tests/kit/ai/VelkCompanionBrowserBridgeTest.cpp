// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScriptedServerSupport.h"

#include "kit/ai/VelkCompanionBrowserBridge.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Result = VelkCompanionResult<QJsonObject>;

// The 22 characters are what readToken must give back. SetUp stores them with a newline behind, so
// each test starts from a file that needs trimming.
const QByteArray token = "0123456789abcdef-token";

// Each test gets a fresh bridge pointed at a scripted local server and a token file in a temporary
// folder. A test scripts the server's answers, drives the bridge through runTask, then checks both
// the result and the requests that the server recorded.
class CompanionBridge : public testing::Test {
protected:
  // The bridge has to exist before the token is written, because writeToken asks it for the file's
  // path.
  void SetUp() override {
    bridge = std::make_unique<VelkCompanionBrowserBridge>(server.port(), folder.path(), &network);
    // Long enough for a loaded machine; the tests of silent servers shorten them.
    bridge->setTimeouts({5s, 5s, 5s, 5s});
    writeToken(token + "\n");
  }
  // Replaces the whole file, which is closed and flushed when `file` goes out of scope. A failed
  // ASSERT leaves this helper but not the test that called it.
  void writeToken(const QByteArray &bytes) {
    QFile file(bridge->tokenFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // Blocks until the bridge's task has finished. Unless a test passes something else it sends a
  // POST with the body {"a":1}, so a request that arrives without a body had it dropped by the
  // bridge. The wait comes from callTimeout and not from setTimeouts.
  Result call(const QString &path, const QByteArray &method = "POST",
              std::optional<QJsonObject> body = QJsonObject{{QStringLiteral("a"), 1}}) {
    return runTask(bridge->call(path, method, body, callTimeout));
  }
  // std::get throws when the call succeeded, which fails the test. The reference points into
  // `result`, so with a temporary it may be used just within the same full expression, as in
  // error(call(...)).code.
  static const VelkCompanionBrowserError &error(const Result &result) { return std::get<VelkCompanionBrowserError>(result); }
  // Targets in the order the server recorded them, so a test can compare a whole sequence of calls
  // in one line.
  QList<QByteArray> targets() const {
    QList<QByteArray> out;
    for (const ScriptedServer::Request &request : server.requests()) {
      out.append(request.target);
    }
    return out;
  }

  QTemporaryDir folder;
  ScriptedServer server;
  QNetworkAccessManager network;
  // Declared after the network manager and the server, so it is destroyed before them. It was
  // given a pointer to the manager.
  std::unique_ptr<VelkCompanionBrowserBridge> bridge;
  // A field and not a constant, so that a test can shorten it before meeting a silent server.
  std::chrono::milliseconds callTimeout = 5s;
};

} // namespace

TEST_F(CompanionBridge, tokenRules) {
  EXPECT_EQ(bridge->readToken(), QString::fromLatin1(token));
  // Without its blanks this token has 15 characters and counts as no token at all.
  writeToken("  123456789012345 \n");
  EXPECT_FALSE(bridge->readToken());
  // A call without a usable token ends as a 401 made by the bridge itself. The empty request list
  // below proves that nothing went out.
  const Result refused = call(QStringLiteral("/api/x"));
  EXPECT_EQ(error(refused), (VelkCompanionBrowserError{
                                VelkCompanionBrowserBridge::errorDomain(), 401,
                                QStringLiteral("VelkCompanionBrowser API token not found (~/.velkcompanionbrowser/token).")}));
  EXPECT_TRUE(server.requests().isEmpty());
  // A token that is not a file of our own is not trusted.
  QFile::remove(bridge->tokenFilePath());
  // The file has to be removed first, since a folder takes its place under the same path. Reading
  // it must give no token instead of an error or an empty one.
  ASSERT_TRUE(QDir().mkpath(bridge->tokenFilePath()));
  EXPECT_FALSE(bridge->readToken());
}

TEST_F(CompanionBridge, aTokenFileOfAnotherUserIsRefused) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "changing a file's owner needs root";
  }
  // The content is still the valid token from SetUp, so the owner is the one thing that can make
  // readToken refuse it.
  ASSERT_EQ(::chown(QFile::encodeName(bridge->tokenFilePath()).constData(), 65534, 65534), 0);
  EXPECT_FALSE(bridge->readToken());
  EXPECT_EQ(error(call(QStringLiteral("/api/x"))).code, 401);
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CompanionBridge, requestsCarryTheTokenAndTheirBody) {
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, R"({"v":1})"); });
  // The path has no leading slash here, and the server must still see "/api/agent/open".
  const Result answered = call(QStringLiteral("api/agent/open"));
  EXPECT_EQ(std::get<QJsonObject>(answered), (QJsonObject{{QStringLiteral("v"), 1}}));
  const ScriptedServer::Request &sent = server.requests()[0];
  EXPECT_EQ(sent.target, "/api/agent/open");
  EXPECT_EQ(sent.header("authorization"), "Bearer " + token);
  EXPECT_EQ(sent.header("content-type"), "application/json");
  EXPECT_EQ(sent.json(), (QJsonObject{{QStringLiteral("a"), 1}}));
  // The default body is passed along with "GET", yet the request must arrive without one.
  call(QStringLiteral("/q"), "GET");
  EXPECT_TRUE(server.requests()[1].body.isEmpty());
  // The method is compared and sent as written: "get" is not taken for "GET", so it keeps its
  // body.
  call(QStringLiteral("/q"), "get");
  EXPECT_EQ(server.requests()[2].method, "get");
  EXPECT_FALSE(server.requests()[2].body.isEmpty());
  // A path with a space is refused with 400 before sending, so the count stays at the three
  // requests made above.
  EXPECT_EQ(error(call(QStringLiteral("/a b"))).code, 400);
  EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(CompanionBridge, answersAndErrors) {
  // `code` decides which side of the result is expected: without a value the call must succeed
  // with an empty object, with one it must fail with that code and message.
  struct Case {
    ScriptedServer::Script script;
    std::optional<int> code;
    QString message;
  };
  // A success whose body is empty or not an object still gives an empty object. For failures the
  // message is the "error" member if it is a string; for the number 5 or for text that is not JSON
  // it falls back to "HTTP" and the status.
  const QList<Case> cases{
      {ScriptedServer::whole(200, ""), std::nullopt, QString()},
      {ScriptedServer::whole(201, "[1]"), std::nullopt, QString()},
      {ScriptedServer::whole(500, "oops"), 500, QStringLiteral("HTTP 500")},
      {ScriptedServer::whole(409, R"({"error":"busy"})"), 409, QStringLiteral("busy")},
      {ScriptedServer::whole(409, R"({"error":5})"), 409, QStringLiteral("HTTP 409")},
      // Redirects are answers, never followed with the token.
      {ScriptedServer::whole(307, "", {{"Location", "http://127.0.0.1:1/"}}), 307, QStringLiteral("HTTP 307")},
  };
  for (const Case &c : cases) {
    // The handler keeps a reference to `c`, an element of `cases`, which outlives the loop. The
    // next handler replaces it before the silent server is tried.
    server.setHandler([&c](const ScriptedServer::Request &) { return c.script; });
    const Result result = call(QStringLiteral("/x"));
    if (c.code) {
      EXPECT_EQ(error(result), (VelkCompanionBrowserError{VelkCompanionBrowserBridge::errorDomain(), *c.code, c.message}));
    } else {
      EXPECT_TRUE(std::get<QJsonObject>(result).isEmpty());
    }
  }
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::silence(); });
  // Here no status ever arrives, so the error carries Qt's network domain instead of the bridge's
  // own, which the HTTP failures above use.
  callTimeout = 200ms;
  EXPECT_EQ(error(call(QStringLiteral("/x"))).domain, QStringLiteral("QNetworkReply"));
}

TEST_F(CompanionBridge, healthCheck) {
  struct Case {
    ScriptedServer::Script script;
    bool running;
    std::optional<QString> version;
  };
  // Running needs an "ok" that is the JSON value true: the string "true", a missing member and an
  // empty 204 all count as not running. The version is separate: the number 2 leaves it unset
  // while the service still counts as running.
  const QList<Case> cases{
      {ScriptedServer::whole(200, R"({"ok":true,"version":"2.1"})"), true, QStringLiteral("2.1")},
      {ScriptedServer::whole(200, R"({"ok":true,"version":2})"), true, std::nullopt},
      {ScriptedServer::whole(204, ""), false, std::nullopt},
      {ScriptedServer::whole(200, R"({"ok":false})"), false, std::nullopt},
      {ScriptedServer::whole(200, R"({"ok":"true"})"), false, std::nullopt},
      {ScriptedServer::whole(200, R"({})"), false, std::nullopt},
      {ScriptedServer::silence(), false, std::nullopt},
  };
  for (const Case &c : cases) {
    server.answer("/api/health", c.script);
    // A script without steps is the silent server. It is the last case, so the shortened first
    // timeout affects no other.
    if (c.script.steps.isEmpty()) {
      bridge->setTimeouts({200ms, 5s, 5s, 5s});
    }
    const VelkCompanionBrowserBridge::Health health = runTask(bridge->checkHealth());
    EXPECT_EQ(health.running, c.running);
    EXPECT_EQ(health.version, c.version);
  }
  // The token file is present throughout this test, so the missing header shows that the health
  // check leaves the token out on purpose.
  EXPECT_FALSE(server.requests().last().hasHeader("authorization"));
}

TEST_F(CompanionBridge, webLookups) {
  server.answer("/api/agent/open", ScriptedServer::whole(200, R"({"snapshot":{"compactText":"PAGE: x"}})"));
  // Release fails throughout this test. Cleaning up must not change what a lookup answers.
  server.answer("/api/agent/release", ScriptedServer::whole(500, "{}"));
  EXPECT_EQ(std::get<QString>(runTask(bridge->ephemeralWebLookup(QStringLiteral("https://example.test/"), QStringLiteral("a1")))),
            QStringLiteral("PAGE: x"));
  // The lookup may finish before its release request has reached the server, so the test waits for
  // the count instead of reading it at once.
  ASSERT_TRUE(spinUntil([this] { return server.requests().size() == 2; }));
  EXPECT_EQ(server.requests()[0].json().value(QStringLiteral("tokenMode")).toString(), QStringLiteral("max"));
  EXPECT_EQ(server.requests()[0].json().value(QStringLiteral("aiClient")).toString(), QStringLiteral("velkconsole"));
  // The release names the same agent that the lookup opened and asks for its profile to be
  // deleted.
  EXPECT_EQ(server.requests()[1].json(),
            (QJsonObject{{QStringLiteral("agentId"), QStringLiteral("a1")}, {QStringLiteral("deleteProfile"), true}}));

  // An open with empty text leads to a second request for a snapshot. When that is empty too, the
  // lookup still succeeds with a sentence naming the address. Open, snapshot and release bring the
  // count from 2 to 5.
  server.answer("/api/agent/open", ScriptedServer::whole(200, R"({"snapshot":{"compactText":""}})"));
  server.answer("/api/agent/snapshot", ScriptedServer::whole(200, R"({"compactText":"","text":""})"));
  EXPECT_EQ(
      std::get<QString>(runTask(bridge->ephemeralWebLookup(QStringLiteral("https://example.test/p"), QStringLiteral("a2")))),
      QStringLiteral("Loaded https://example.test/p via VelkCompanionBrowser."));
  ASSERT_TRUE(spinUntil([this] { return server.requests().size() == 5; }));
  EXPECT_EQ(targets().mid(2), (QList<QByteArray>{"/api/agent/open", "/api/agent/snapshot", "/api/agent/release"}));

  // Open still answers with empty text, so the lookup reaches the snapshot and returns its error.
  // The agent was opened by then and must be released even so: 5 + 3 = 8 requests.
  server.answer("/api/agent/snapshot", ScriptedServer::whole(502, R"({"error":"gone"})"));
  EXPECT_EQ(std::get<VelkCompanionBrowserError>(
                runTask(bridge->ephemeralWebLookup(QStringLiteral("http://x.test/"), QStringLiteral("a3"))))
                .message,
            QStringLiteral("gone"));
  ASSERT_TRUE(spinUntil([this] { return server.requests().size() == 8; }));
  EXPECT_EQ(targets().last(), "/api/agent/release");

  // When open itself fails there is nothing to release, so just one request is added, 8 + 1 = 9.
  server.answer("/api/agent/open", ScriptedServer::whole(503, R"({"error":"closed"})"));
  EXPECT_EQ(std::get<VelkCompanionBrowserError>(
                runTask(bridge->ephemeralWebLookup(QStringLiteral("http://x.test/"), QStringLiteral("a4"))))
                .code,
            503);
  // The condition is never true, so this simply runs the event loop for 100 ms. An unwanted
  // release would show up in that time.
  spinUntil([] { return false; }, 100ms);
  EXPECT_EQ(server.requests().size(), 9) << "a failed open is not released";
}

TEST_F(CompanionBridge, onlyWebAddressesAreOpened) {
  // The server would agree to anything, so each refusal below has to come from the bridge.
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(200, R"({"ok":true})"); });
  // Other schemes and plain text are refused by both ways in: opening a link answers false, a
  // lookup gives a 400. Neither may send even a health check.
  for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "vnc://127.0.0.1", "not a url"}) {
    EXPECT_FALSE(runTask(bridge->openExternalLink(QString::fromLatin1(address), QStringLiteral("a"), false))) << address;
    EXPECT_EQ(std::get<VelkCompanionBrowserError>(
                  runTask(bridge->ephemeralWebLookup(QString::fromLatin1(address), QStringLiteral("a"))))
                  .code,
              400);
  }
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CompanionBridge, outsideLinks) {
  // An unhealthy service ends the attempt after the health check; the address is not sent to it.
  server.answer("/api/health", ScriptedServer::whole(503, ""));
  EXPECT_FALSE(runTask(bridge->openExternalLink(QStringLiteral("https://example.test"), QStringLiteral("a"), true)));
  EXPECT_EQ(targets(), QList<QByteArray>{"/api/health"});

  server.answer("/api/health", ScriptedServer::whole(200, R"({"ok":true})"));
  server.answer("/api/agent/open", ScriptedServer::whole(200, "{}"));
  server.answer("/api/agent/release", ScriptedServer::whole(500, "{}"));
  // The failing release does not turn an opened link into a failure. The targets are read without
  // waiting, so the release must have reached the server before this task ends.
  EXPECT_TRUE(runTask(bridge->openExternalLink(QStringLiteral("https://example.test"), QStringLiteral("a"), true)));
  EXPECT_EQ(targets().mid(1), (QList<QByteArray>{"/api/health", "/api/agent/open", "/api/agent/release"}));
  // Index 0 is the health check of the refused attempt, so this attempt's health, open and release
  // are at 1, 2 and 3.
  EXPECT_EQ(server.requests()[2].json().value(QStringLiteral("focus")), QJsonValue(true));
  // The release carries the agent alone. Unlike a web lookup, it does not ask for the profile to
  // be deleted.
  EXPECT_EQ(server.requests()[3].json(), (QJsonObject{{QStringLiteral("agentId"), QStringLiteral("a")}}));

  // Health still answers ok, so this false comes from the failed open.
  server.answer("/api/agent/open", ScriptedServer::whole(500, "{}"));
  EXPECT_FALSE(runTask(bridge->openExternalLink(QStringLiteral("https://example.test"), QStringLiteral("a"), false)));
}
