// SPDX-License-Identifier: LicenseRef-Proprietary
#include "LoopbackServerSupport.h"
#include "kit/feedback/VelkFeedbackService.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sends submissions through the service to a loopback HTTP server and checks what goes over the
// wire and how replies and failures are reported. The sending tests start from valid(), change
// what they care about and call send(), which blocks until the coroutine has ended. The outcome is
// a receipt or an error, while the server's connection count and recorded requests show whether
// anything was sent and what it held. Recorded bodies are split by parseMultipart and read with
// fieldValue and names. The last two tests need no server: they compare error texts and the exact
// bytes of a form body.
VelkFeedbackScreenshot shot(const QString &name, qsizetype bytes) {
  return {QUuid::createUuid(), name, QStringLiteral("image/png"), QByteArray(bytes, 'x')};
}

VelkFeedbackSubmission valid(const QString &base) {
  VelkFeedbackSubmission s;
  s.appName = QStringLiteral("VelkUDF");
  s.version = {QStringLiteral("1.1.1"), QStringLiteral("111")};
  s.kind = VelkFeedbackKind::bug;
  // The text fields carry blanks, a tab or a newline around them on purpose, so the request test
  // can see them trimmed. The message still has 23 characters after trimming, well over the
  // minimum of 10.
  s.email = QStringLiteral("  a@b.co ");
  s.senderName = QStringLiteral(" Ayşe ");
  s.subject = QStringLiteral("  Crash on save  ");
  s.message = QStringLiteral("\tIt crashes when saving.\n");
  s.language = VelkLanguage::en;
  s.baseURL = base;
  return s;
}

// QCoro's waitFor wants a default-constructible result.
QCoro::Task<std::optional<VelkFeedbackResult>> optionally(QCoro::Task<VelkFeedbackResult> task) {
  // The task can only be moved. It lives in this coroutine's own parameter, so it stays alive
  // until its result has been wrapped in the optional.
  co_return co_await std::move(task);
}

VelkFeedbackResult send(const VelkFeedbackSubmission &submission, QObject *lifetime = nullptr) {
  // A new manager for each call means that no open connection is reused, which the exact
  // connection counts of the validation test depend on. It outlives the task, because waitFor
  // returns only when the task is done.
  QNetworkAccessManager session;
  // waitFor runs an event loop while it blocks, so timers and network events are still handled
  // during the call. The star takes the result out of the optional that was added for waitFor.
  return *QCoro::waitFor(optionally(VelkFeedbackService::submit(submission, &session, lifetime)));
}

QString fieldValue(const QList<FormPart> &parts, const QString &name) {
  // The first part of that name wins. A missing part gives "<absent>", which keeps it apart from a
  // part that is there but empty.
  for (const FormPart &part : parts) {
    if (part.name == name) {
      return QString::fromUtf8(part.data);
    }
  }
  return QStringLiteral("<absent>");
}

// Order and repeats are kept, so two screenshots show up as two equal names.
QStringList names(const QList<FormPart> &parts) {
  QStringList list;
  for (const FormPart &part : parts) {
    list.append(part.name);
  }
  return list;
}

}

TEST(FeedbackSubmit_validation, failsBeforeAnyConnection) {
  using Code = VelkFeedbackError::Code;
  LoopbackServer server;
  struct Case {
    const char *what;
    // Applied to a new valid submission, so a row differs from an accepted one only in what it
    // changes.
    std::function<void(VelkFeedbackSubmission &)> change;
    // No value means that the submission must be accepted.
    std::optional<VelkFeedbackError> expected;
  };
  const auto tooLarge = VelkFeedbackError::screenshotTooLarge(5);
  const Case cases[] = {
      {"five-character e-mail", [](auto &s) { s.email = QStringLiteral(" a@b.c "); }, std::nullopt},
      {"four characters", [](auto &s) { s.email = QStringLiteral("a@b."); }, VelkFeedbackError::simple(Code::invalidEmail)},
      {"no dot", [](auto &s) { s.email = QStringLiteral("ab@cde"); }, VelkFeedbackError::simple(Code::invalidEmail)},
      {"no at", [](auto &s) { s.email = QStringLiteral("ab.cde"); }, VelkFeedbackError::simple(Code::invalidEmail)},
      {"bad e-mail and short message",
       [](auto &s) {
         // Both fields are bad here, and the expected error is the one for the address: it is
         // checked before the message.
         s.email = QStringLiteral("x");
         s.message = QStringLiteral("short");
       },
       VelkFeedbackError::simple(Code::invalidEmail)},
      {"ten characters", [](auto &s) { s.message = QStringLiteral("  0123456789 "); }, std::nullopt},
      {"nine characters", [](auto &s) { s.message = QStringLiteral("012345678"); },
       VelkFeedbackError::simple(Code::messageTooShort)},
      {"three leading spaces", [](auto &s) { s.message = QStringLiteral("   012345678"); },
       VelkFeedbackError::simple(Code::messageTooShort)},
      {"graphemes, not code units",
       [](auto &s) { s.message = QStringLiteral("👍🏽👍🏽👍🏽👍🏽👍🏽e\u0301e\u0301e\u0301"); },
       VelkFeedbackError::simple(Code::messageTooShort)},
      {"five screenshots", [](auto &s) { s.screenshots = QList<VelkFeedbackScreenshot>(5, shot(QStringLiteral("a.png"), 10)); },
       std::nullopt},
      {"six screenshots, one too large",
       [](auto &s) {
         // Six screenshots with one over the size limit break two rules at once; the count must be
         // reported, so it is checked before the sizes.
         s.screenshots = QList<VelkFeedbackScreenshot>(5, shot(QStringLiteral("a.png"), 10));
         s.screenshots.append(shot(QStringLiteral("big.png"), VelkFeedbackService::maxScreenshotBytes + 1));
       },
       VelkFeedbackError::tooManyScreenshots(5)},
      {"exactly 5 MiB", [](auto &s) { s.screenshots = {shot(QStringLiteral("a.png"), 5 * 1024 * 1024)}; }, std::nullopt},
      {"one byte more", [](auto &s) { s.screenshots = {shot(QStringLiteral("a.png"), 5 * 1024 * 1024 + 1)}; }, tooLarge},
      {"plain http elsewhere", [](auto &s) { s.baseURL = QStringLiteral("http://example.org"); },
       VelkFeedbackError::simple(Code::invalidEndpoint)},
      {"not an address", [](auto &s) { s.baseURL = QStringLiteral("::not a url::"); },
       VelkFeedbackError::simple(Code::invalidEndpoint)},
  };
  for (const Case &c : cases) {
    VelkFeedbackSubmission s = valid(server.baseURL());
    c.change(s);
    // The server is shared by all rows and its count keeps growing, so each row compares with the
    // value from just before its own call.
    const int before = server.connections();
    const VelkFeedbackResult result = send(s);
    if (c.expected) {
      ASSERT_FALSE(result.ok()) << c.what;
      EXPECT_EQ(result.error(), *c.expected) << c.what;
      EXPECT_EQ(server.connections(), before) << c.what << ": nothing may be sent";
    } else {
      // The streamed text is built only when the check fails, so error() is not called on a
      // successful result.
      EXPECT_TRUE(result.ok()) << c.what << ": " << result.error().describe(VelkLanguage::en).toStdString();
      EXPECT_EQ(server.connections(), before + 1) << c.what;
    }
  }
}

TEST(FeedbackSubmit_request, sendsTheFieldsInOrderWithTheHeaders) {
  LoopbackServer server;
  server.respondWith({{201, R"({"reference_code":"FB-42","attachments_count":2,"message":"Got it"})", {}}});
  // The extra slashes must not reach the request path, which is checked below as
  // "/api/v1/feedback".
  VelkFeedbackSubmission s = valid(server.baseURL() + QStringLiteral("//"));
  // A line break inside a header value would end that header and begin another. The User-Agent
  // must therefore lose the control characters, giving "VelkX-Injected: 1UDF", while the form
  // field program_name, which is part of the body, keeps the name as written.
  s.appName = QStringLiteral("Velk\r\nX-Injected: 1\tUDF");
  // The first file name holds a quote and a line break, either of which would break the quoted
  // name in the part's header; it is expected to arrive as "abc.png".
  s.screenshots = {shot(QStringLiteral("a\"b\r\nc.png"), 3), shot(QStringLiteral("second.png"), 4)};
  const VelkFeedbackResult result = send(s);
  ASSERT_TRUE(result.ok()) << result.error().describe(VelkLanguage::en).toStdString();
  EXPECT_EQ(*result, (VelkFeedbackReceipt{QStringLiteral("FB-42"), 2, QStringLiteral("Got it")}));

  ASSERT_EQ(server.requests().size(), 1);
  const LoopbackServer::Request &request = server.requests().first();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/v1/feedback");
  EXPECT_EQ(request.header("Accept"), "application/json");
  EXPECT_EQ(request.header("User-Agent"), "Quorvane/VelkX-Injected: 1UDF VelkKit") << "control characters removed";
  EXPECT_EQ(request.header("X-Injected"), QByteArray());
  // The boundary is a fixed prefix and a UUID in capitals without braces. It is captured so that
  // the body is split with the very value the header announces.
  const QRegularExpressionMatch type =
      QRegularExpression(
          QStringLiteral(
              "^multipart/form-data; boundary=(VelkFeedback-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})$"))
          .match(QString::fromLatin1(request.header("Content-Type")));
  ASSERT_TRUE(type.hasMatch()) << request.header("Content-Type").toStdString();

  const QList<FormPart> parts = parseMultipart(request.body, type.captured(1).toLatin1());
  // Eleven text fields come first, in this order, and the screenshots follow under one repeated
  // name, which makes 13 parts.
  EXPECT_EQ(names(parts), (QStringList{"type", "program_slug", "program_name", "email", "sender_name", "subject", "message",
                                       "app_version", "os_info", "locale", "source", "screenshots[]", "screenshots[]"}));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("type")), QStringLiteral("bug"));
  // Colon, hyphen, blanks and control characters are dropped and the rest is lowercased, so the
  // slug of this name is a single word.
  EXPECT_EQ(fieldValue(parts, QStringLiteral("program_slug")), QStringLiteral("velkxinjected1udf"));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("program_name")), s.appName) << "sent untrimmed, as written";
  EXPECT_EQ(fieldValue(parts, QStringLiteral("email")), QStringLiteral("a@b.co"));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("sender_name")), QStringLiteral("Ayşe"));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("subject")), QStringLiteral("Crash on save"));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("message")), QStringLiteral("It crashes when saving."));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("app_version")), QStringLiteral("1.1.1"));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("os_info")), VelkFeedbackService::currentOSDescription());
  EXPECT_EQ(fieldValue(parts, QStringLiteral("locale")), QStringLiteral("en"));
  EXPECT_EQ(fieldValue(parts, QStringLiteral("source")), QStringLiteral("desktop_app"));
  // The checks below index parts 11 and 12, so a wrong count has to end the test here.
  ASSERT_EQ(parts.size(), 13);
  EXPECT_EQ(parts[11].filename, QStringLiteral("abc.png"));
  EXPECT_EQ(parts[11].contentType, "image/png");
  EXPECT_EQ(parts[11].data, "xxx");
  EXPECT_EQ(parts[12].filename, QStringLiteral("second.png"));
  // The name is cleaned for the request alone; the caller's submission is left as it was.
  EXPECT_EQ(s.screenshots[0].filename, QStringLiteral("a\"b\r\nc.png")) << "the value keeps its name";
}

TEST(FeedbackSubmit_request, fillsInSubjectAndLeavesOutEmptyFields) {
  LoopbackServer server;
  struct Case {
    QString subject;
    VelkFeedbackKind kind;
    VelkLanguage language;
    QString appName;
    QString expectedSubject;
    QString expectedSlug;
  };
  // A trimmed subject under three characters is replaced by the app name and the kind's title:
  // "ab" and four blanks are replaced, " abc " is kept as "abc". The app name goes in as written,
  // so the leading blank of " Velk UDF" remains. A new app idea sends the slug "new_app" whatever
  // the app is called, and "?!" has no slug, so that field is missing.
  const Case cases[] = {
      {QStringLiteral("ab"), VelkFeedbackKind::bug, VelkLanguage::en, QStringLiteral("VelkUDF"),
       QStringLiteral("VelkUDF — Bug Report"), QStringLiteral("velkudf")},
      {QStringLiteral("    "), VelkFeedbackKind::feature, VelkLanguage::tr, QStringLiteral(" Velk UDF"),
       QStringLiteral(" Velk UDF — Özellik & İyileştirme"), QStringLiteral("velkudf")},
      {QStringLiteral(" abc "), VelkFeedbackKind::newApp, VelkLanguage::en, QStringLiteral("VelkUDF"), QStringLiteral("abc"),
       QStringLiteral("new_app")},
      {QStringLiteral("abc"), VelkFeedbackKind::general, VelkLanguage::ptBR, QStringLiteral("?!"), QStringLiteral("abc"),
       QStringLiteral("<absent>")},
  };
  for (const Case &c : cases) {
    VelkFeedbackSubmission s = valid(server.baseURL());
    s.subject = c.subject;
    s.kind = c.kind;
    s.language = c.language;
    s.appName = c.appName;
    // Blanks alone trim to nothing, and the field must then be missing instead of empty, like the
    // cleared version on the next line.
    s.senderName = QStringLiteral("  ");
    s.version.shortVersion.clear();
    // No reply was prepared, so this relies on the server's default reply counting as success.
    ASSERT_TRUE(send(s).ok());
    // Requests pile up on the shared server; the last one belongs to this row.
    const LoopbackServer::Request &request = server.requests().last();
    // The boundary itself holds no equals sign, so the text after the last one is the whole
    // boundary.
    const QByteArray boundary = request.header("Content-Type").split('=').last();
    const QList<FormPart> parts = parseMultipart(request.body, boundary);
    EXPECT_EQ(fieldValue(parts, QStringLiteral("subject")), c.expectedSubject);
    EXPECT_EQ(fieldValue(parts, QStringLiteral("program_slug")), c.expectedSlug);
    EXPECT_EQ(fieldValue(parts, QStringLiteral("type")), c.kind.rawValue());
    EXPECT_EQ(fieldValue(parts, QStringLiteral("locale")), c.language.rawValue());
    EXPECT_FALSE(names(parts).contains(QStringLiteral("sender_name")));
    EXPECT_FALSE(names(parts).contains(QStringLiteral("app_version")));
  }
}

TEST(FeedbackSubmit_reply, isClassifiedByStatus) {
  LoopbackServer server;
  // The text expected in English when a successful reply brings no usable message.
  const QString thanks = QStringLiteral("Thank you! Your feedback has been received.");
  struct Case {
    int status;
    QByteArray body;
    VelkFeedbackResult expected;
  };
  // A success status gives a receipt even if the body is empty, is no JSON object or is 2 MiB
  // long; what cannot be read is replaced by defaults. Values of the wrong type are replaced one
  // by one: the number 7 is no reference code and 2.5 is no count. An empty message is kept on
  // success, but a rejection with an empty message shows the status, as in "HTTP 422". A count of
  // 0 is a real value and stays.
  const Case cases[] = {
      {200, "", VelkFeedbackReceipt{QStringLiteral("VELK-FB-OK"), 1, thanks}},
      {200, "<html>ok</html>", VelkFeedbackReceipt{QStringLiteral("VELK-FB-OK"), 1, thanks}},
      {202, "[1,2]", VelkFeedbackReceipt{QStringLiteral("VELK-FB-OK"), 1, thanks}},
      {200, R"({"reference_code":7,"attachments_count":2.5,"message":""})",
       VelkFeedbackReceipt{QStringLiteral("VELK-FB-OK"), 1, QString()}},
      {200, R"({"attachments_count":0})", VelkFeedbackReceipt{QStringLiteral("VELK-FB-OK"), 0, thanks}},
      {422, R"({"message":"Spam detected"})", VelkFeedbackError::serverRejected(QStringLiteral("Spam detected"))},
      {422, R"({"message":""})", VelkFeedbackError::serverRejected(QStringLiteral("HTTP 422"))},
      {500, "oops", VelkFeedbackError::serverRejected(QStringLiteral("HTTP 500"))},
      {404, R"({"error":"x"})", VelkFeedbackError::serverRejected(QStringLiteral("HTTP 404"))},
      {500, QByteArray(2 * 1024 * 1024, 'x'), VelkFeedbackError::serverRejected(QStringLiteral("HTTP 500"))},
      {200, "{\"message\":\"" + QByteArray(2 * 1024 * 1024, 'y') + "\"}",
       VelkFeedbackReceipt{QStringLiteral("VELK-FB-OK"), 1, thanks}},
  };
  for (const Case &c : cases) {
    server.respondWith({{c.status, c.body, {}}});
    VelkFeedbackSubmission s = valid(server.baseURL());
    // One screenshot is attached, and the rows without a usable count expect 1.
    s.screenshots = {shot(QStringLiteral("a.png"), 3)};
    const VelkFeedbackResult result = send(s);
    // Both results must be of the same sort before the branches below read a receipt or an error
    // from each of them.
    ASSERT_EQ(result.ok(), c.expected.ok()) << c.status << " " << c.body.left(40).toStdString();
    if (result.ok()) {
      // Cutting the body to 40 bytes keeps the failure text readable for the rows of 2 MiB.
      EXPECT_EQ(*result, *c.expected) << c.body.left(40).toStdString();
    } else {
      EXPECT_EQ(result.error(), c.expected.error()) << c.body.left(40).toStdString();
    }
  }
}

TEST(FeedbackSubmit_reply, refusesToFollowARedirectToAnotherHost) {
  // A second server plays the other host; its connection count shows whether the redirect was
  // followed.
  LoopbackServer target;
  LoopbackServer server;
  const QByteArray elsewhere = QStringLiteral("http://localhost:%1/api/v1/feedback").arg(target.port()).toLatin1();
  // Status 307 asks the client to repeat the POST with its body at the new address, so following
  // it would deliver the whole report there.
  server.respondWith({{307, "", {{"Location", elsewhere}}}});
  const VelkFeedbackResult result = send(valid(server.baseURL()));
  EXPECT_EQ(target.connections(), 0) << "the report went to another host";
  ASSERT_FALSE(result.ok());
  // The redirect is reported like other statuses that are no success.
  EXPECT_EQ(result.error(), VelkFeedbackError::serverRejected(QStringLiteral("HTTP 307")));
}

TEST(FeedbackSubmit_network, failureNamesTheHostContacted) {
  quint16 closedPort = 0;
  {
    // The server lives just long enough to be given a free port. Once the block ends nothing
    // listens there, so the connection is refused.
    LoopbackServer gone;
    closedPort = gone.port();
  }
  const VelkFeedbackResult result = send(valid(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, VelkFeedbackError::Code::networkFailure);
  EXPECT_EQ(result.error().host, QStringLiteral("127.0.0.1"));
  // The detail text may differ between systems, so it only has to be present. For the same reason
  // the checks below compare the start and the end of the sentence and leave out the part in
  // parentheses.
  EXPECT_FALSE(result.error().detail.isEmpty());
  const QString en = result.error().describe(VelkLanguage::en);
  EXPECT_TRUE(en.startsWith(QStringLiteral("Could not reach 127.0.0.1 ("))) << en.toStdString();
  EXPECT_TRUE(en.endsWith(QStringLiteral("). You can open the feedback page in your browser instead."))) << en.toStdString();
  EXPECT_TRUE(result.error().describe(VelkLanguage::tr).startsWith(QStringLiteral("127.0.0.1 adresine ulaşılamadı (")));
}

TEST(FeedbackSubmit_network, endsWhenItsOwnerGoesAway) {
  LoopbackServer server;
  server.setSilent(true);
  auto *owner = new QObject;
  // The owner goes once the silent server holds the request: a fixed delay loses to a busy machine.
  auto *watch = new QTimer(owner);
  QObject::connect(watch, &QTimer::timeout, owner, [owner, watch, &server] {
    if (!server.requests().isEmpty()) {
      // Stopping first keeps the timer from firing again before the deletion takes place. The
      // deletion is deferred because the timer is a child of the owner, and deleting it at once
      // would destroy the timer inside its own signal.
      watch->stop();
      owner->deleteLater();
    }
  });
  // The timer has to start before send(), which blocks; it then fires in the event loop that
  // send() runs.
  watch->start(10);
  const VelkFeedbackResult result = send(valid(server.baseURL()), owner);
  ASSERT_FALSE(result.ok());
  // An owner that goes away ends the call with an ordinary network failure, so the caller still
  // gets a result.
  EXPECT_EQ(result.error().code, VelkFeedbackError::Code::networkFailure);
  // The request must not be sent a second time after the owner is gone.
  EXPECT_EQ(server.requests().size(), 1);
}

TEST(FeedbackError_descriptions, readInBothLanguages) {
  using Code = VelkFeedbackError::Code;
  struct Case {
    VelkFeedbackError error;
    QString en, tr;
  };
  // Limits are put into the sentences from the number the error carries. The text of a server
  // rejection is shown as it came, the same in both languages.
  const Case cases[] = {
      {VelkFeedbackError::tooManyScreenshots(5), QStringLiteral("You can attach up to 5 screenshots."),
       QStringLiteral("En fazla 5 ekran görüntüsü ekleyebilirsiniz.")},
      {VelkFeedbackError::screenshotTooLarge(5), QStringLiteral("Each screenshot must be smaller than 5 MB."),
       QStringLiteral("Her ekran görüntüsü en fazla 5 MB olabilir.")},
      {VelkFeedbackError::serverRejected(QStringLiteral("Nope")), QStringLiteral("Nope"), QStringLiteral("Nope")},
      {VelkFeedbackError::simple(Code::invalidEndpoint), QStringLiteral("Feedback server address could not be resolved."),
       QStringLiteral("Geri bildirim sunucu adresi çözümlenemedi.")},
      {VelkFeedbackError::simple(Code::invalidEmail), QStringLiteral("Please enter a valid email address."),
       QStringLiteral("Lütfen geçerli bir e-posta adresi girin.")},
      {VelkFeedbackError::simple(Code::messageTooShort),
       QStringLiteral("Please write a bit more detail (at least 10 characters)."),
       QStringLiteral("Lütfen en az 10 karakterlik kısa bir açıklama yazın.")},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.error.describe(VelkLanguage::en), c.en);
    EXPECT_EQ(c.error.describe(VelkLanguage::tr), c.tr);
  }
}

TEST(FeedbackService_multipart, writesTheExactBytes) {
  // The field "skip" has an empty value and must vanish completely, with its boundary and header.
  const QByteArray body = VelkFeedbackService::buildMultipartBody(
      QStringLiteral("B"), {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("skip"), QString()}},
      {VelkFeedbackScreenshot{QUuid::createUuid(), QStringLiteral("s.png"), QStringLiteral("image/png"), "PNG"}});
  // Lines end in CR LF, an empty line separates a part's headers from its content, and the closing
  // boundary has two more hyphens. Servers split the body on these bytes, so the comparison is
  // exact.
  EXPECT_EQ(body, "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
                  "--B\r\nContent-Disposition: form-data; name=\"screenshots[]\"; filename=\"s.png\"\r\n"
                  "Content-Type: image/png\r\n\r\nPNG\r\n--B--\r\n");
  // The displayed size counts in steps of 1000: 1,500,000 bytes are 1.5 MB, where steps of 1024
  // would give about 1.4. The upload limit of 5 MiB, in contrast, is 5 * 1024 * 1024 bytes.
  EXPECT_EQ((VelkFeedbackScreenshot{{}, {}, {}, QByteArray(1500000, 'x')}).formattedSize(), QStringLiteral("1.5 MB"));
}
