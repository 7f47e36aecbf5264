// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkCompanionBrowserBridge.h"

#include "kit/ai/VelkAIHttp.h"
#include "kit/ai/VelkAILimits.h"
#include "kit/ai/VelkAIReplyText.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype shortestToken = 16;
constexpr qint64 largestTokenFile = 64 * 1024;
const QString aiClientName = QStringLiteral("velkconsole");

VelkCompanionBrowserError bridgeError(int code, QString message) {
  return VelkCompanionBrowserError{VelkCompanionBrowserBridge::errorDomain(), code, std::move(message)};
}

// Keeps Qt's numeric code under the "QNetworkReply" domain, so it cannot be mistaken for the
// HTTP-style codes that bridgeError files under the bridge's own domain.
VelkCompanionBrowserError transportError(const QNetworkReply &reply) {
  // Qt ends a transfer that outlived its time-out as if it had been cancelled.
  if (reply.error() == QNetworkReply::OperationCanceledError) {
    return VelkCompanionBrowserError{QStringLiteral("QNetworkReply"), QNetworkReply::TimeoutError,
                                     QStringLiteral("The request timed out.")};
  }
  return VelkCompanionBrowserError{QStringLiteral("QNetworkReply"), reply.error(), reply.errorString()};
}

// A file another user could have written is no proof of the service: its token is not used.
bool isOwnRegularFile(const QString &path) {
  struct stat info {};
  // A path that cannot be examined fails here, so callers see a missing file and an unacceptable
  // one alike.
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return false;
  }
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Strict parsing leaves malformed text invalid instead of letting QUrl repair it into some other
// address.
bool isWebAddress(const QString &text) { return VelkAIHttp::isWebURL(QUrl(text, QUrl::StrictMode)); }

// Treats an empty string like a missing key, which lets the lookup fall through to its next source
// of text.
std::optional<QString> nonEmptyText(const QJsonObject &object, const QString &key) {
  const QJsonValue value = object.value(key);
  return value.isString() && !value.toString().isEmpty() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

VelkCompanionBrowserBridge::VelkCompanionBrowserBridge(int port, std::optional<QString> baseDirectory,
                                                       QNetworkAccessManager *session, QObject *parent)
    : QObject(parent), m_port(port),
      m_baseDirectory(baseDirectory.value_or(QDir::homePath() + QStringLiteral("/.velkcompanionbrowser"))), m_session(session) {
  // A manager created here is a child of the bridge and is deleted with it; one passed in keeps
  // the parent it had.
  if (!m_session) {
    m_session = new QNetworkAccessManager(this);
  }
}

VelkCompanionBrowserBridge::~VelkCompanionBrowserBridge() = default;

VelkCompanionBrowserBridge *VelkCompanionBrowserBridge::shared() {
  // Created on first use and never deleted, so no QObject teardown runs during static destruction
  // at exit.
  static VelkCompanionBrowserBridge *instance = new VelkCompanionBrowserBridge();
  return instance;
}

QString VelkCompanionBrowserBridge::tokenFilePath() const { return QDir(m_baseDirectory).filePath(QStringLiteral("token")); }

// Each failure gives the same empty result. The file is read anew on each call, so a replaced
// token takes effect without a restart.
std::optional<QString> VelkCompanionBrowserBridge::readToken() const {
  const QString path = tokenFilePath();
  if (!isOwnRegularFile(path)) {
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  // Reads at most 64 * 1024 = 65536 bytes, however large the file is.
  const QByteArray bytes = file.read(largestTokenFile);
  // In stateless mode a multi-byte character cut off at the end counts as an error instead of
  // being held back for more input.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString token = QString(decoder(bytes)).trimmed();
  // The error flag is only meaningful after the decoding above has run. Length is measured after
  // trimming: 15 characters plus a newline are refused, 16 characters pass.
  if (decoder.hasError() || token.size() < shortestToken) {
    return std::nullopt;
  }
  return token;
}

QCoro::Task<VelkCompanionBrowserBridge::Health> VelkCompanionBrowserBridge::checkHealth() {
  const QUrl url(QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + QStringLiteral("/api/health"), QUrl::StrictMode);
  if (!url.isValid() || !m_session) {
    co_return Health{};
  }
  VelkAIHttp::ReplyHandle reply(m_route.managerFor(url, m_session)->get(VelkAIHttp::request(url, m_timeouts.health)));
  QCoro::Task<VelkAIHttp::Answer> collecting = VelkAIHttp::collect(reply.get(), VelkAILimits::localServiceBodyBytes);
  const VelkAIHttp::Answer answer = co_await std::move(collecting);
  // An empty status also differs from 200, so a refused connection or a time-out ends here too.
  if (answer.status != 200 || answer.bodyTooLarge) {
    co_return Health{};
  }
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(answer.body);
  // Only the JSON boolean true counts; the string "true" or the number 1 does not.
  if (!object || object->value(QStringLiteral("ok")) != QJsonValue(true)) {
    co_return Health{};
  }
  const QJsonValue version = object->value(QStringLiteral("version"));
  co_return Health{true, version.isString() ? std::optional<QString>(version.toString()) : std::nullopt};
}

QCoro::Task<VelkCompanionResult<QJsonObject>> VelkCompanionBrowserBridge::call(QString path, QByteArray method,
                                                                               std::optional<QJsonObject> body,
                                                                               std::chrono::milliseconds timeout) {
  // The token comes first, so without one no request is sent at all.
  const std::optional<QString> token = readToken();
  if (!token) {
    co_return bridgeError(401, QStringLiteral("VelkCompanionBrowser API token not found (~/.velkcompanionbrowser/token)."));
  }
  // Without the slash the path would run into the port number, as "api/x" would right after the
  // digits.
  if (!path.startsWith(u'/')) {
    path.prepend(u'/');
  }
  const QUrl url(QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + path, QUrl::StrictMode);
  // Makes sure the assembled text still parses to the local host and the expected port before the
  // token is attached.
  if (!url.isValid() || url.host() != QLatin1String("127.0.0.1") || url.port() != m_port) {
    co_return bridgeError(400, QStringLiteral("Invalid VelkCompanionBrowser endpoint path."));
  }
  if (!m_session) {
    co_return VelkCompanionBrowserError{QStringLiteral("QNetworkReply"), QNetworkReply::OperationCanceledError,
                                        QStringLiteral("Operation canceled")};
  }
  QNetworkRequest request = VelkAIHttp::request(url, timeout);
  request.setRawHeader("Authorization", "Bearer " + VelkAIHttp::headerValue(*token));
  request.setRawHeader("Content-Type", "application/json");
  // A body given with GET is dropped. The comparison is case-sensitive, so methods are passed in
  // upper case.
  const bool sendsBody = body && method != "GET";
  VelkAIHttp::ReplyHandle reply(
      sendsBody ? m_route.managerFor(url, m_session)
                      ->sendCustomRequest(request, method, QJsonDocument(*body).toJson(QJsonDocument::Compact))
                : m_route.managerFor(url, m_session)->sendCustomRequest(request, method));
  QCoro::Task<VelkAIHttp::Answer> collecting = VelkAIHttp::collect(reply.get(), VelkAILimits::localServiceBodyBytes);
  const VelkAIHttp::Answer answer = co_await std::move(collecting);
  // The reply can disappear during the wait, so this test has to come before reply is dereferenced
  // below.
  if (!reply.get()) {
    co_return VelkCompanionBrowserError{QStringLiteral("QNetworkReply"), QNetworkReply::OperationCanceledError,
                                        QStringLiteral("Operation canceled")};
  }
  // No status means no HTTP answer arrived: Qt's own error is reported if there is one, otherwise
  // a 502 made up here.
  if (!answer.status) {
    if (reply->error() != QNetworkReply::NoError) {
      co_return transportError(*reply.get());
    }
    co_return bridgeError(502, QStringLiteral("No HTTP response from VelkCompanionBrowser."));
  }
  // An oversized or unparsable body becomes an empty object. A 200 then still succeeds but without
  // keys, and a 500 is reported as "HTTP 500".
  const QJsonObject object = answer.bodyTooLarge ? QJsonObject()
                                                 : VelkAIReplyText::parseObject(answer.body).value_or(QJsonObject());
  if (*answer.status >= 200 && *answer.status <= 299) {
    co_return object;
  }
  const QJsonValue error = object.value(QStringLiteral("error"));
  co_return bridgeError(*answer.status,
                        error.isString() ? error.toString() : QStringLiteral("HTTP ") + QString::number(*answer.status));
}

// Opens the page and returns the first non-empty text it finds: the snapshot sent with the open
// answer, then a separately requested snapshot's "compactText", then its "text".
QCoro::Task<VelkCompanionResult<QString>> VelkCompanionBrowserBridge::ephemeralWebLookup(QString url, QString agentId) {
  if (!isWebAddress(url)) {
    co_return bridgeError(400, QStringLiteral("Only http and https addresses can be opened."));
  }
  const QJsonObject openBody{{QStringLiteral("agentId"), agentId},
                             {QStringLiteral("url"), url},
                             {QStringLiteral("ephemeral"), true},
                             {QStringLiteral("snapshot"), true},
                             {QStringLiteral("tokenMode"), QStringLiteral("max")},
                             {QStringLiteral("focus"), false},
                             {QStringLiteral("aiClient"), aiClientName}};
  QCoro::Task<VelkCompanionResult<QJsonObject>> opening = call(QStringLiteral("/api/agent/open"), "POST", openBody,
                                                               m_timeouts.lookup);
  const VelkCompanionResult<QJsonObject> opened = co_await std::move(opening);
  // The release guard is created only after this check, so a failed open sends no release.
  if (const auto *error = std::get_if<VelkCompanionBrowserError>(&opened)) {
    co_return *error;
  }
  // The page is released whatever happens next, without holding up the caller.
  struct Release {
    VelkCompanionBrowserBridge *bridge;
    QString agentId;
    // A destructor cannot await. QCoro tasks start running when called, so the release request
    // goes out here and continues after the returned task is dropped.
    ~Release() { bridge->releaseLookup(agentId); }
  } release{this, agentId};
  // A missing or non-object "snapshot" becomes an empty object, which leads on to the second
  // request.
  const QJsonObject snapshot = std::get<QJsonObject>(opened).value(QStringLiteral("snapshot")).toObject();
  if (std::optional<QString> text = nonEmptyText(snapshot, QStringLiteral("compactText"))) {
    co_return *text;
  }
  QCoro::Task<VelkCompanionResult<QJsonObject>> reading = call(
      QStringLiteral("/api/agent/snapshot"), "POST",
      QJsonObject{{QStringLiteral("agentId"), agentId}, {QStringLiteral("format"), QStringLiteral("compact")}},
      m_timeouts.lookup);
  const VelkCompanionResult<QJsonObject> read = co_await std::move(reading);
  if (const auto *error = std::get_if<VelkCompanionBrowserError>(&read)) {
    co_return *error;
  }
  const QJsonObject answer = std::get<QJsonObject>(read);
  if (std::optional<QString> text = nonEmptyText(answer, QStringLiteral("compactText"))) {
    co_return *text;
  }
  if (std::optional<QString> text = nonEmptyText(answer, QStringLiteral("text"))) {
    co_return *text;
  }
  // A page that yields no text is still a success, so the caller gets this sentence instead of an
  // error.
  co_return QStringLiteral("Loaded ") + url + QStringLiteral(" via VelkCompanionBrowser.");
}

// Takes the id by value because the coroutine outlives the guard that starts it. The outcome of
// the call is ignored, as nobody is waiting for it.
QCoro::Task<void> VelkCompanionBrowserBridge::releaseLookup(QString agentId) {
  QCoro::Task<VelkCompanionResult<QJsonObject>> releasing = call(
      QStringLiteral("/api/agent/release"), "POST",
      QJsonObject{{QStringLiteral("agentId"), agentId}, {QStringLiteral("deleteProfile"), true}}, m_timeouts.lookup);
  co_await std::move(releasing);
}

QCoro::Task<bool> VelkCompanionBrowserBridge::openExternalLink(QString url, QString agentId, bool bringToFront) {
  if (!isWebAddress(url)) {
    co_return false;
  }
  // Checking health first gives up on an absent service before an open is attempted with its own
  // time-out.
  QCoro::Task<Health> checking = checkHealth();
  const Health health = co_await std::move(checking);
  if (!health.running) {
    co_return false;
  }
  QCoro::Task<VelkCompanionResult<QJsonObject>> opening = call(QStringLiteral("/api/agent/open"), "POST",
                                                               QJsonObject{{QStringLiteral("agentId"), agentId},
                                                                           {QStringLiteral("url"), url},
                                                                           {QStringLiteral("focus"), bringToFront},
                                                                           {QStringLiteral("aiClient"), aiClientName}},
                                                               m_timeouts.linkOpen);
  const VelkCompanionResult<QJsonObject> opened = co_await std::move(opening);
  if (std::holds_alternative<VelkCompanionBrowserError>(opened)) {
    co_return false;
  }
  // Unlike releaseLookup, this does not ask for the profile to be deleted. The release is awaited
  // but its result is ignored: once the page has opened, the answer is true.
  QCoro::Task<VelkCompanionResult<QJsonObject>> releasing = call(
      QStringLiteral("/api/agent/release"), "POST", QJsonObject{{QStringLiteral("agentId"), agentId}}, m_timeouts.linkRelease);
  co_await std::move(releasing);
  co_return true;
}
