// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsAccountManager.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/credits/VelkCreditsAppIdentity.h"
#include "kit/credits/VelkCreditsCancellation.h"
#include "kit/credits/VelkCreditsEndpoints.h"
#include "kit/credits/VelkCreditsJson.h"
#include "kit/foundation/VelkSignalOrDeletion.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QStringDecoder>

#include <QCoro/QCoroNetworkReply>

#include <openssl/rand.h>

#include <cmath>

namespace {

// Talks to the credits gateway for sign-in, the account record, the model list and spending caps,
// and keeps the access token in the account file. Requests pass through send(), which returns the
// status and body of any HTTP answer; the signed-in ones go by way of sendSignedIn(), which adds
// the token and turns refusals into errors. Both sign-in routes save the token before they report
// success, so later calls find it through savedToken(). The token is read from disk each time
// instead of being cached, so a change made by another application is noticed.
constexpr auto accountFileName = "account.json";
// The folder of the older sibling product's own copy of the account file.
constexpr auto legacyFolderName = "com.zarnowrank.ZarnowRank";

QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString fileIn(const QString &folder) { return QDir(folder).filePath(QLatin1String(accountFileName)); }

// The first variable that is set decides: a blank QUORVANE_ACCOUNT_DIR yields no folder and the
// second one is not tried. The constructor then falls back to the standard folders.
std::optional<QString> environmentFolder() {
  const char *name = qEnvironmentVariableIsSet("QUORVANE_ACCOUNT_DIR")     ? "QUORVANE_ACCOUNT_DIR"
                     : qEnvironmentVariableIsSet("ZARNOWRANK_ACCOUNT_DIR") ? "ZARNOWRANK_ACCOUNT_DIR"
                                                                           : nullptr;
  if (name == nullptr) {
    return std::nullopt;
  }
  const QString value = qEnvironmentVariable(name);
  if (value.trimmed().isEmpty()) {
    return std::nullopt;
  }
  return value;
}

// Qt sends raw header values as given: a control character would split the header.
QByteArray headerValue(const QString &text) {
  QByteArray out = text.toUtf8();
  // The unsigned cast matters: where char is signed, bytes from 0x80 up would compare as negative
  // and UTF-8 letters would be stripped.
  out.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return out;
}

// A body that is not valid UTF-8 gives empty text, not a text with replacement characters in it.
QString bodyText(const QByteArray &body) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(body);
  return decoder.hasError() ? QString() : text;
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

VelkCreditsError statusError(const VelkCreditsAccountManager::Answer &answer) {
  return VelkCreditsError::serverError(answer.status, bodyText(answer.body));
}

// A 2xx answer that carries no token may still carry token material: its body is never shown.
VelkCreditsError missingTokenError(int status) {
  return VelkCreditsError::serverError(status, velkText(QStringLiteral("The gateway answered without an access token."),
                                                        QStringLiteral("Geçit erişim jetonu olmadan yanıt verdi."),
                                                        VelkLanguage::current()));
}

// An unparsable body becomes an empty object, so callers see a missing field and need no separate
// error path.
QJsonObject parsedObject(const QByteArray &body) {
  VelkCreditsDecoded<QJsonObject> parsed = velkCreditsParseObject(body);
  return std::holds_alternative<QJsonObject>(parsed) ? std::get<QJsonObject>(parsed) : QJsonObject();
}

// Two stages can fail, the JSON itself and then the record's fields; both come back as the same
// kind of failure.
template <typename T> VelkCreditsResult<T> decodeBody(const QByteArray &body) {
  VelkCreditsDecoded<QJsonObject> parsed = velkCreditsParseObject(body);
  if (auto *error = std::get_if<VelkCreditsDecodeError>(&parsed)) {
    return VelkCreditsFailure(*error);
  }
  VelkCreditsDecoded<T> record = T::fromJson(std::get<QJsonObject>(parsed));
  if (auto *error = std::get_if<VelkCreditsDecodeError>(&record)) {
    return VelkCreditsFailure(*error);
  }
  return std::get<T>(std::move(record));
}

// A cap that is absent, zero, negative or not finite goes out as JSON null: 500 stays 500, 0
// becomes null.
QJsonValue positiveOrNull(std::optional<double> value) {
  if (value && std::isfinite(*value) && *value > 0) {
    return *value;
  }
  return QJsonValue(QJsonValue::Null);
}

// Raised locally before any request, in the shape of a gateway answer with status 400.
VelkCreditsError missingAppError() { return VelkCreditsError::serverError(400, QStringLiteral("Missing app identifier.")); }

// RAND_bytes reports success with exactly 1; other results mean the bytes must not be used. An
// empty span succeeds without a call.
bool systemRandom(std::span<unsigned char> bytes) {
  return bytes.empty() || RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

void systemOpener(const QUrl &url) {
  if (VelkCreditsAddresses::isOpenableURL(url)) {
    QDesktopServices::openUrl(url);
  }
}

} // namespace

// What send() needs for one request. The path is joined to the resolved gateway address, and a
// present body also brings the JSON content type.
struct VelkCreditsAccountManager::Request {
  QByteArray verb;
  QString path;
  std::chrono::milliseconds timeout;
  std::optional<QString> bearer; // with it, also the application header
  std::optional<QJsonObject> body;
};

VelkCreditsAccountManager::VelkCreditsAccountManager(std::optional<QString> accountDirectory,
                                                     std::optional<QString> legacyAccountDirectory,
                                                     std::optional<QString> gatewayURLOverride, QNetworkAccessManager *network)
    : m_gatewayURLOverride(std::move(gatewayURLOverride)), m_network(network), m_random(systemRandom), m_opener(systemOpener) {
  // An explicit folder wins over the environment, and the environment over the standard data
  // folders. The older product's file takes part when both folders are passed or when the standard
  // ones are used; a legacy folder passed alone has no effect.
  if (accountDirectory) {
    m_primaryAccountFile = fileIn(*accountDirectory);
    if (legacyAccountDirectory) {
      m_legacyAccountFile = fileIn(*legacyAccountDirectory);
    }
  } else if (std::optional<QString> folder = environmentFolder()) {
    m_primaryAccountFile = fileIn(*folder);
  } else {
    m_primaryAccountFile = fileIn(dataFolder() + QStringLiteral("/Quorvane"));
    m_legacyAccountFile = fileIn(dataFolder() + QLatin1Char('/') + QLatin1String(legacyFolderName));
  }
  // A manager created here is a child of this object and is deleted with it.
  if (!m_network) {
    m_network = new QNetworkAccessManager(this);
  }
}

VelkCreditsAccountManager::~VelkCreditsAccountManager() = default;

std::shared_ptr<VelkCreditsAccountManager> VelkCreditsAccountManager::shared() {
  // Never destroyed: it lives for the rest of the process, past the application object that
  // its network access would otherwise outlive.
  static const auto *instance = new std::shared_ptr<VelkCreditsAccountManager>(new VelkCreditsAccountManager());
  return *instance;
}

QString VelkCreditsAccountManager::defaultGatewayURL() { return VelkCreditsEndpoints::defaultGatewayURL(); }

QString VelkCreditsAccountManager::defaultPortalURL() { return VelkCreditsEndpoints::defaultPortalURL(); }

QString VelkCreditsAccountManager::gatewayURLDefaultsKey() { return VelkCreditsEndpoints::gatewayURLDefaultsKey(); }

QString VelkCreditsAccountManager::resolvedGatewayURL(const std::optional<QString> &override) {
  return VelkCreditsAddresses::resolvedGatewayURL(override);
}

QString VelkCreditsAccountManager::currentAppHeader() { return VelkCreditsAppIdentity::currentAppHeader(); }

std::optional<QUrl> VelkCreditsAccountManager::topUpURL(const QString &portalBase, VelkLanguage language) {
  return VelkCreditsAddresses::topUpURL(portalBase, language);
}

std::optional<QUrl> VelkCreditsAccountManager::budgetsURL(const QString &portalBase, VelkLanguage language) {
  return VelkCreditsAddresses::budgetsURL(portalBase, language);
}

// An empty function restores the system source, so m_random can be called without a test.
// setUrlOpener follows the same rule.
void VelkCreditsAccountManager::setRandomSource(RandomSource source) {
  m_random = source ? std::move(source) : RandomSource(systemRandom);
}

void VelkCreditsAccountManager::setUrlOpener(UrlOpener opener) {
  m_opener = opener ? std::move(opener) : UrlOpener(systemOpener);
}

// The address is tested here as well as in systemOpener, so a replaced opener is also handed
// nothing but openable addresses.
void VelkCreditsAccountManager::openInBrowser(const QUrl &url) const {
  if (VelkCreditsAddresses::isOpenableURL(url)) {
    m_opener(url);
  }
}

bool VelkCreditsAccountManager::randomBytes(std::span<unsigned char> bytes) const { return m_random(bytes); }

// The gateway address is part of the key, so tokens for several gateways can lie in one file, and
// changing the gateway neither reuses nor overwrites another one's token.
QString VelkCreditsAccountManager::tokenKey() const {
  return QStringLiteral("account-token ") + resolvedGatewayURL(m_gatewayURLOverride);
}

// The primary file is asked first. A missing file, a missing key or a blank value moves on to the
// older product's file, so a sign-in made there counts here too.
std::optional<QString> VelkCreditsAccountManager::savedToken() const {
  const QString key = tokenKey();
  for (const std::optional<QString> &path : {std::optional<QString>(m_primaryAccountFile), m_legacyAccountFile}) {
    if (!path) {
      continue;
    }
    const std::optional<VelkCreditsAccountFile::Map> map = VelkCreditsAccountFile::read(*path);
    const QString token = map ? map->value(key).trimmed() : QString();
    if (!token.isEmpty()) {
      return token;
    }
  }
  return std::nullopt;
}

// A blank token reports success without touching the file, so an existing token is not overwritten
// by nothing.
VelkCreditsResult<VelkCreditsDone> VelkCreditsAccountManager::saveToken(const QString &token) {
  const QString trimmed = token.trimmed();
  if (trimmed.isEmpty()) {
    return VelkCreditsDone{};
  }
  auto write = [this, &trimmed](const QString &path) {
    // The map is read first so that entries under other keys survive the rewrite. A file that does
    // not read as a map is replaced by one with this token alone.
    VelkCreditsAccountFile::Map map = VelkCreditsAccountFile::read(path).value_or(VelkCreditsAccountFile::Map());
    map.insert(tokenKey(), trimmed);
    return VelkCreditsAccountFile::persistPrivateMap(map, path);
  };
  VelkCreditsResult<VelkCreditsDone> primary = write(m_primaryAccountFile);
  // The older product's copy is kept in step only where it already exists; its failure
  // does not undo the primary save.
  if (m_legacyAccountFile && QFileInfo::exists(*m_legacyAccountFile)) {
    write(*m_legacyAccountFile);
  }
  return primary;
}

// Removes this gateway's entry from both files and leaves the others in place. A file without the
// entry is not rewritten.
bool VelkCreditsAccountManager::clearLocalToken() {
  const QString key = tokenKey();
  for (const std::optional<QString> &path : {std::optional<QString>(m_primaryAccountFile), m_legacyAccountFile}) {
    if (!path) {
      continue;
    }
    std::optional<VelkCreditsAccountFile::Map> map = VelkCreditsAccountFile::read(*path);
    if (map && map->remove(key) > 0) {
      VelkCreditsAccountFile::persistPrivateMap(*map, *path);
    }
  }
  // Success is judged by reading again, not by the write results: if the primary file was cleared
  // but the older one could not be written, its token is still found and the answer is false.
  return !savedToken().has_value();
}

// An override that is set is used as it stands, and the files are not read.
std::optional<QString> VelkCreditsAccountManager::bearerToken(const std::optional<QString> &tokenOverride) const {
  return tokenOverride ? tokenOverride : savedToken();
}

// Any HTTP status, 4xx and 5xx included, comes back as an Answer for the caller to judge. Failures
// from here mean an unusable gateway address, a cancellation, or an exchange that ended without an
// HTTP status.
QCoro::Task<VelkCreditsResult<VelkCreditsAccountManager::Answer>>
VelkCreditsAccountManager::send(Request request, VelkCreditsCancellation *cancellation) {
  const std::optional<QUrl> url = VelkCreditsAddresses::serviceURL(resolvedGatewayURL(m_gatewayURLOverride), request.path);
  if (!url) {
    co_return VelkCreditsError::of(VelkCreditsError::Code::invalidGatewayURL);
  }
  QNetworkRequest http(*url);
  // Qt counts this from the last transferred bytes, so an answer that keeps arriving may take
  // longer in total.
  http.setTransferTimeout(static_cast<int>(request.timeout.count()));
  // Credentials go only where they were meant to: redirects stay on the gateway's origin.
  http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  // The sign-in requests carry no bearer and therefore no application header either.
  if (request.bearer) {
    http.setRawHeader("Authorization", "Bearer " + headerValue(*request.bearer));
    http.setRawHeader("X-Zarnow-App", headerValue(currentAppHeader()));
  }
  QByteArray payload;
  if (request.body) {
    http.setRawHeader("Content-Type", "application/json");
    payload = QJsonDocument(*request.body).toJson(QJsonDocument::Compact);
  }
  QPointer<VelkCreditsCancellation> cancel(cancellation);
  // The cancelled signal of an earlier cancellation has already passed and would not reach the
  // connection made below, so the state is tested before anything is sent.
  if (!m_network || (cancel && cancel->isCancelled())) {
    co_return VelkCreditsTransportError{QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")};
  }
  // Deletion is deferred because the coroutine may resume from inside the reply's own finished
  // signal, where deleting it at once would pull the object from under its caller.
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
      request.body ? m_network->sendCustomRequest(http, request.verb, payload) : m_network->sendCustomRequest(http, request.verb),
      [](QNetworkReply *r) { r->deleteLater(); });
  if (cancel) {
    // abort() makes the reply emit finished, so a cancellation ends the same wait as a normal
    // answer. With no status received yet, it is then reported as a transport error.
    connect(cancel.data(), &VelkCreditsCancellation::cancelled, reply.get(), &QNetworkReply::abort);
  }
  // A reply deleted unfinished (its network access manager went) ends the wait too.
  if (!reply->isFinished()) {
    VelkSignalOrDeletion ending(reply.get(), &QNetworkReply::finished);
    // False means the reply was destroyed while waiting. The pointer is released so that the
    // deleter does not touch the dead object.
    if (!co_await ending) {
      (void)reply.release();
      co_return VelkCreditsTransportError{QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")};
    }
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Asked before error(), because Qt also reports 4xx and 5xx answers as errors. A 404 with a body
  // has a status and must reach the caller as an Answer; without a status the network error is the
  // result.
  if (!status.isValid()) {
    if (reply->error() != QNetworkReply::NoError) {
      co_return VelkCreditsTransportError{reply->error(), reply->errorString()};
    }
    co_return VelkCreditsError::serverError(0, QStringLiteral("No HTTP response"));
  }
  co_return Answer{status.toInt(), reply->readAll()};
}

// First step of the device sign-in: it names the client and returns the decoded start record.
// Nothing is stored yet; the device code then goes to pollDeviceSignIn.
QCoro::Task<VelkCreditsResult<VelkDeviceSignInStart>>
VelkCreditsAccountManager::startDeviceSignIn(QString clientName, VelkCreditsCancellation *cancellation) {
  const QJsonObject body{{QStringLiteral("client"), VelkCreditsAppIdentity::deviceClientName(clientName)}};
  QCoro::Task<VelkCreditsResult<Answer>> sending = send(
      Request{"POST", QStringLiteral("/v1/device/code"), m_timeouts.exchange, std::nullopt, body}, cancellation);
  VelkCreditsResult<Answer> answer = co_await sending;
  if (!answer) {
    co_return answer.failure();
  }
  if (!isSuccess(answer.value().status)) {
    co_return statusError(answer.value());
  }
  co_return decodeBody<VelkDeviceSignInStart>(answer.value().body);
}

// Makes one poll and reports its outcome; waiting and repeating are left to the caller. The body
// is judged in a fixed order: a token, then the known error names, then the status.
QCoro::Task<VelkCreditsResult<VelkDevicePollResult>>
VelkCreditsAccountManager::pollDeviceSignIn(QString deviceCode, VelkCreditsCancellation *cancellation) {
  const QJsonObject body{{QStringLiteral("device_code"), deviceCode}};
  QCoro::Task<VelkCreditsResult<Answer>> sending = send(
      Request{"POST", QStringLiteral("/v1/device/token"), m_timeouts.exchange, std::nullopt, body}, cancellation);
  VelkCreditsResult<Answer> answer = co_await sending;
  if (!answer) {
    co_return answer.failure();
  }
  // Parsed whatever the status, since the device flow sends authorization_pending and slow_down
  // with an error status although they are normal steps.
  const QJsonObject object = parsedObject(answer.value().body);
  const QJsonValue token = object.value(QStringLiteral("access_token"));
  if (isSuccess(answer.value().status) && token.isString() && !token.toString().isEmpty()) {
    VelkCreditsResult<VelkCreditsDone> saved = saveToken(token.toString());
    // A token that cannot be saved fails the poll, so an approved result means the token is in the
    // primary file.
    if (!saved) {
      co_return saved.failure();
    }
    co_return VelkDevicePollResult::approved(token.toString());
  }
  using Kind = VelkDevicePollResult::Kind;
  const QString error = object.value(QStringLiteral("error")).toString();
  if (error == QLatin1String("authorization_pending")) {
    co_return VelkDevicePollResult::of(Kind::pending);
  }
  if (error == QLatin1String("slow_down")) {
    co_return VelkDevicePollResult::of(Kind::slowDown);
  }
  if (error == QLatin1String("access_denied")) {
    co_return VelkDevicePollResult::of(Kind::denied);
  }
  // Both names end the attempt: this device code can no longer be exchanged.
  if (error == QLatin1String("expired_token") || error == QLatin1String("invalid_grant")) {
    co_return VelkDevicePollResult::of(Kind::expired);
  }
  // A 2xx answer with neither a token nor a known error gets the error that withholds the body;
  // other answers carry status and body.
  if (isSuccess(answer.value().status)) {
    co_return missingTokenError(answer.value().status);
  }
  co_return statusError(answer.value());
}

// Exchanges a code together with its PKCE verifier for a token, saves the token and returns it.
// Unlike in the poll, no error status is a normal step, so the status is judged before the body is
// parsed.
QCoro::Task<VelkCreditsResult<QString>> VelkCreditsAccountManager::redeemConnectCode(QString code, QString codeVerifier,
                                                                                     VelkCreditsCancellation *cancellation) {
  const QJsonObject body{{QStringLiteral("code"), code}, {QStringLiteral("code_verifier"), codeVerifier}};
  QCoro::Task<VelkCreditsResult<Answer>> sending = send(
      Request{"POST", QStringLiteral("/v1/connect/token"), m_timeouts.exchange, std::nullopt, body}, cancellation);
  VelkCreditsResult<Answer> answer = co_await sending;
  if (!answer) {
    co_return answer.failure();
  }
  if (!isSuccess(answer.value().status)) {
    co_return statusError(answer.value());
  }
  const QJsonValue token = parsedObject(answer.value().body).value(QStringLiteral("access_token"));
  // Also covers a body that is not JSON, because parsedObject then gives an empty object and the
  // value is undefined.
  if (!token.isString() || token.toString().isEmpty()) {
    co_return missingTokenError(answer.value().status);
  }
  VelkCreditsResult<VelkCreditsDone> saved = saveToken(token.toString());
  if (!saved) {
    co_return saved.failure();
  }
  co_return token.toString();
}

namespace {

// The shared handling of the signed-in requests: 401 is its own error, other non-2xx
// answers carry their status and body.
std::optional<VelkCreditsFailure> signedInAnswerFailure(const VelkCreditsResult<VelkCreditsAccountManager::Answer> &answer) {
  if (!answer) {
    return answer.failure();
  }
  if (answer.value().status == 401) {
    return VelkCreditsFailure(VelkCreditsError::of(VelkCreditsError::Code::unauthorized));
  }
  if (!isSuccess(answer.value().status)) {
    return VelkCreditsFailure(statusError(answer.value()));
  }
  return std::nullopt;
}

// Accepts the budget as the whole body or nested under "budget" or "app_budget". None means that
// no readable budget was found, which saveAppBudget does not treat as a failure.
std::optional<VelkAppBudgetStatus> tolerantBudget(const QByteArray &body) {
  VelkCreditsResult<VelkAppBudgetStatus> whole = decodeBody<VelkAppBudgetStatus>(body);
  if (whole) {
    return whole.value();
  }
  const QJsonObject object = parsedObject(body);
  // A present "budget" key wins even when its value is null; "app_budget" is not tried then.
  const QJsonValue inner = object.contains(QStringLiteral("budget")) ? object.value(QStringLiteral("budget"))
                                                                     : object.value(QStringLiteral("app_budget"));
  if (!inner.isObject()) {
    return std::nullopt;
  }
  VelkCreditsDecoded<VelkAppBudgetStatus> record = VelkAppBudgetStatus::fromJson(inner.toObject());
  if (!std::holds_alternative<VelkAppBudgetStatus>(record)) {
    return std::nullopt;
  }
  return std::get<VelkAppBudgetStatus>(record);
}

} // namespace

// Without a token nothing is sent. A success from here has a 2xx status, so callers can go
// straight to the body. Parameters are taken by value because the coroutine keeps its own copies
// in its frame, while references could dangle once it is suspended. No cancellation is passed on,
// so the timeout is what bounds the wait.
QCoro::Task<VelkCreditsResult<VelkCreditsAccountManager::Answer>>
VelkCreditsAccountManager::sendSignedIn(QByteArray verb, QString path, std::chrono::milliseconds timeout,
                                        std::optional<QString> tokenOverride, std::optional<QJsonObject> body) {
  const std::optional<QString> token = bearerToken(tokenOverride);
  if (!token) {
    co_return VelkCreditsError::of(VelkCreditsError::Code::notSignedIn);
  }
  QCoro::Task<VelkCreditsResult<Answer>> sending = send(Request{verb, path, timeout, token, body}, nullptr);
  VelkCreditsResult<Answer> answer = co_await sending;
  if (std::optional<VelkCreditsFailure> failure = signedInAnswerFailure(answer)) {
    co_return *failure;
  }
  co_return answer;
}

// T needs a static fromJson that takes a JSON object, which decodeBody calls. An answer that
// arrives but does not decode is a failure too.
template <typename T>
QCoro::Task<VelkCreditsResult<T>> VelkCreditsAccountManager::fetchRecord(QString path, std::optional<QString> tokenOverride) {
  QCoro::Task<VelkCreditsResult<Answer>> asking = sendSignedIn(QByteArrayLiteral("GET"), path, m_timeouts.read, tokenOverride,
                                                               std::nullopt);
  VelkCreditsResult<Answer> answer = co_await asking;
  if (!answer) {
    co_return answer.failure();
  }
  co_return decodeBody<T>(answer.value().body);
}

QCoro::Task<VelkCreditsResult<VelkCreditAccountProfile>>
VelkCreditsAccountManager::fetchProfile(std::optional<QString> tokenOverride) {
  return fetchRecord<VelkCreditAccountProfile>(QStringLiteral("/v1/me"), std::move(tokenOverride));
}

QCoro::Task<VelkCreditsResult<VelkGatewayAIModelsResponse>>
VelkCreditsAccountManager::fetchAvailableAIProviders(std::optional<QString> tokenOverride) {
  return fetchRecord<VelkGatewayAIModelsResponse>(QStringLiteral("/v1/ai/models"), std::move(tokenOverride));
}

// The checks shared by saving and deleting a cap, made before any request. The token comes first,
// so a signed-out user with a blank name is told about the sign-in, not the name.
VelkCreditsResult<VelkCreditsAccountManager::BudgetTarget>
VelkCreditsAccountManager::budgetTarget(const QString &app, const std::optional<QString> &tokenOverride) const {
  const std::optional<QString> token = bearerToken(tokenOverride);
  if (!token) {
    return VelkCreditsError::of(VelkCreditsError::Code::notSignedIn);
  }
  const QString name = app.trimmed();
  if (name.isEmpty()) {
    return missingAppError();
  }
  return BudgetTarget{*token, name};
}

QCoro::Task<VelkCreditsResult<std::optional<VelkAppBudgetStatus>>>
VelkCreditsAccountManager::saveAppBudget(QString app, std::optional<double> dailyLimitCredits,
                                         std::optional<double> monthlyLimitCredits,
                                         std::optional<double> lowBalanceThresholdCredits, std::optional<QString> tokenOverride) {
  const VelkCreditsResult<BudgetTarget> target = budgetTarget(app, tokenOverride);
  if (!target) {
    co_return target.failure();
  }
  // These names refer into target, which therefore has to stay a local that lives across the wait
  // below.
  const auto &[token, name] = target.value();
  // Both caps are sent in every request, null where none is set. The threshold differs: absent
  // leaves its key out, while a given 0 is sent as null.
  QJsonObject body{{QStringLiteral("app"), name},
                   {QStringLiteral("daily_limit_credits"), positiveOrNull(dailyLimitCredits)},
                   {QStringLiteral("monthly_limit_credits"), positiveOrNull(monthlyLimitCredits)}};
  if (lowBalanceThresholdCredits) {
    body.insert(QStringLiteral("low_balance_threshold_credits"), positiveOrNull(lowBalanceThresholdCredits));
  }
  QCoro::Task<VelkCreditsResult<Answer>> sending = sendSignedIn(QByteArrayLiteral("PUT"), QStringLiteral("/v1/app-budgets"),
                                                                m_timeouts.exchange, token, body);
  VelkCreditsResult<Answer> answer = co_await sending;
  if (!answer) {
    co_return answer.failure();
  }
  // The gateway has accepted the change by now, so an answer without a readable budget gives an
  // empty success, not an error.
  co_return tolerantBudget(answer.value().body);
}

// Any 2xx answer counts as done, and its body is not looked at.
QCoro::Task<VelkCreditsResult<VelkCreditsDone>> VelkCreditsAccountManager::deleteAppBudget(QString app,
                                                                                           std::optional<QString> tokenOverride) {
  const VelkCreditsResult<BudgetTarget> target = budgetTarget(app, tokenOverride);
  if (!target) {
    co_return target.failure();
  }
  const auto &[token, name] = target.value();
  // One path segment: "/", "?" and "#" inside the name are escaped as well.
  const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArrayLiteral("!$&'()*+,;=:@")));
  // A name such as "a/b c" arrives here as "a%2Fb%20c", so it cannot add a path level or begin a
  // query.
  QCoro::Task<VelkCreditsResult<Answer>> sending = sendSignedIn(
      QByteArrayLiteral("DELETE"), QStringLiteral("/v1/app-budgets/") + segment, m_timeouts.exchange, token, std::nullopt);
  VelkCreditsResult<Answer> answer = co_await sending;
  if (!answer) {
    co_return answer.failure();
  }
  co_return VelkCreditsDone{};
}

// Tells the gateway first, while the token is still at hand, and then removes it from the files.
// True means that no token is left or that a different one has taken its place; false means the
// old one could not be removed.
QCoro::Task<bool> VelkCreditsAccountManager::signOut() {
  if (const std::optional<QString> token = savedToken()) {
    QCoro::Task<VelkCreditsResult<Answer>> sending = send(
        Request{"POST", QStringLiteral("/v1/logout"), m_timeouts.signOut, token, std::nullopt}, nullptr);
    // The result is dropped on purpose: an unreachable gateway or an error status must not keep
    // the user signed in locally.
    co_await sending;
    // A token saved while the gateway answered came from a newer sign-in: it stays.
    if (savedToken() != token) {
      // Also reached when the token vanished during the wait, for instance through a sign-out in
      // another application; there is nothing left to clear then.
      co_return true;
    }
  }
  // Runs without a saved token as well, where it finds nothing to remove and returns true.
  co_return clearLocalToken();
}
