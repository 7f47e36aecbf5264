// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIModelRegistry.h"

#include "base/UDFFileAccess.h"
#include "kit/ai/VelkAIHttp.h"
#include "kit/ai/VelkAILimits.h"
#include "kit/ai/VelkAIReplyText.h"
#include "kit/credits/VelkCreditsAddresses.h"
#include "kit/foundation/VelkKitBundle.h"
#include "kit/foundation/VelkPrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace {

// Keeps the model catalogue in memory and on disk, checks its web address for a newer copy, and
// asks local servers which models they have. Reading tries memory, then the cache files, then the
// bundled copy. A check starts from that current copy, skips the network while the last check is
// recent, and replaces memory and disk only with a document that passes the same test as a cached
// one. Discovery matches the listed names against the current catalogue. Each coroutine that uses
// members after a wait first checks that the registry still exists.
constexpr qint64 minimumCheckInterval = 300;
constexpr qint64 fallbackTTL = 21600;

// Trims the candidate and turns a blank one into nothing, so that the search for an address moves
// on to the next source.
std::optional<QString> nonBlank(const std::optional<QString> &candidate) {
  if (!candidate) {
    return std::nullopt;
  }
  const QString trimmed = candidate->trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<QString> environmentCandidate() {
  // A variable that is set but empty passes here as an empty text; nonBlank() drops it later.
  if (!qEnvironmentVariableIsSet("QUORVANE_AI_MODELS_URL")) {
    return std::nullopt;
  }
  return qEnvironmentVariable("QUORVANE_AI_MODELS_URL");
}

std::optional<QString> defaultsCandidate() {
  const QVariant value = QSettings().value(VelkAIModelRegistry::catalogURLDefaultsKey());
  // A missing key gives an invalid variant, and a value of another type is not converted, so both
  // count as not configured.
  return value.typeId() == QMetaType::QString ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QByteArray> readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  return file.readAll();
}

// Only the form the registry writes (whole seconds, UTC, "Z") counts as a time stamp.
std::optional<QDateTime> parseTimestamp(const QString &text) {
  static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
  if (!form.match(text).hasMatch()) {
    return std::nullopt;
  }
  // The pattern also lets through digits that are no date, such as month 13; the validity test
  // catches those.
  const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
  return moment.isValid() ? std::optional<QDateTime>(moment) : std::nullopt;
}

// A catalogue address: https, or plain http to this machine (a catalogue decides where keys go).
std::optional<QUrl> catalogURL(const QString &address) {
  // Strict parsing makes a malformed address invalid instead of repairing it into a different one.
  const QUrl url(address, QUrl::StrictMode);
  return VelkAIHttp::mayCarryCredential(url) ? std::optional<QUrl>(url) : std::nullopt;
}

// Joins base and path with a single slash, so a base ending in "/v1" and the path "/models" give
// "/v1/models". An address that is not a web address gives nothing.
std::optional<QUrl> localServiceURL(const QString &base, const QString &path) {
  const QUrl url(VelkCreditsAddresses::trimmedSlashes(base) + path, QUrl::StrictMode);
  return VelkAIHttp::isWebURL(url) ? std::optional<QUrl>(url) : std::nullopt;
}

std::optional<qint64> wholeSize(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  const double number = value.toDouble();
  // Written as a negated range so that NaN is refused too. The bounds lie just inside the range of
  // qint64, which keeps the cast below defined.
  if (!(number >= -9.2e18 && number <= 9.2e18)) {
    return std::nullopt;
  }
  // A whole number is returned as the JSON value holds it; a fraction falls back to the cast, so
  // 12.7 becomes 12.
  return value.toInteger(static_cast<qint64>(number));
}

// The elements of `array` when every one of them is an object.
std::optional<QList<QJsonObject>> objects(const QJsonValue &array) {
  if (!array.isArray()) {
    return std::nullopt;
  }
  QList<QJsonObject> out;
  for (const QJsonValue &element : array.toArray()) {
    if (!element.isObject()) {
      return std::nullopt;
    }
    out.append(element.toObject());
  }
  return out;
}

// Builds the entry for one model found on a local server. Its id comes from the server's provider
// and name even when the catalogue match has another id.
VelkAIDiscoveredLocalModel discovered(const QString &providerId, const QString &suffix, const QString &name,
                                      std::optional<qint64> size, const VelkAIModelCatalogDocument &catalog) {
  // The name qualified by provider is tried first, so "ollama/abc" wins over an entry that merely
  // answers to "abc".
  std::optional<VelkAIModelProfile> match = catalog.model(providerId + u'/' + name);
  if (!match) {
    match = catalog.model(name);
  }
  // An unmatched "abc" is shown with its source, as "abc (Ollama)".
  const QString displayName = match ? match->displayName : name + suffix;
  return VelkAIDiscoveredLocalModel{providerId + u'/' + name, providerId, name, displayName, size, match};
}

} // namespace

// What one request brought back. A default value, with no status and not complete, stands for a
// request that gave no answer.
struct VelkAIModelRegistry::Fetched {
  std::optional<int> status;
  QByteArray body;
  // Raw pairs as received; the check searches them for the entity tag.
  QList<std::pair<QByteArray, QByteArray>> headers;
  bool complete = false; // the whole body arrived without a transport failure
};

// A given cache directory is used as it is; otherwise a folder below the user's data location is
// chosen. Nothing is read from disk here, as loading waits for the first loadCurrent().
VelkAIModelRegistry::VelkAIModelRegistry(std::optional<QString> cacheDirectory, std::optional<QString> remoteURLOverride,
                                         QNetworkAccessManager *session, QObject *parent)
    : QObject(parent), m_remoteURLOverride(std::move(remoteURLOverride)), m_session(session),
      m_clock([] { return QDateTime::currentDateTimeUtc(); }), m_bundledPath(bundledCatalogPath()) {
  if (cacheDirectory) {
    m_cacheDirectory = *cacheDirectory;
  } else {
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt returns an empty path when it cannot determine the location; without this the cache would
    // land under the file system root.
    if (data.isEmpty()) {
      data = QDir::homePath() + QStringLiteral("/.local/share");
    }
    m_cacheDirectory = data + QStringLiteral("/Quorvane/AI");
  }
  if (!m_session) {
    // Made as a child of the registry, so it is destroyed along with it.
    m_session = new QNetworkAccessManager(this);
  }
}

VelkAIModelRegistry::~VelkAIModelRegistry() = default;

VelkAIModelRegistry *VelkAIModelRegistry::shared() {
  // Created on first use and not deleted here, so the pointer stays good until the process ends.
  static VelkAIModelRegistry *instance = new VelkAIModelRegistry();
  return instance;
}

QString VelkAIModelRegistry::defaultCatalogURL() { return QStringLiteral("https://quorvane.com/api/v1/ai/models.json"); }

QString VelkAIModelRegistry::catalogURLDefaultsKey() { return QStringLiteral("com.quorvane.aiModelsURL"); }

// The first source that is not blank wins: override, environment, settings, then the default. A
// blank override therefore lets the environment decide. The text is only trimmed here; a chosen
// address that is later refused is not replaced by the next source.
QString VelkAIModelRegistry::resolvedCatalogURL(const std::optional<QString> &override) {
  for (const std::optional<QString> &candidate : {override, environmentCandidate(), defaultsCandidate()}) {
    if (std::optional<QString> chosen = nonBlank(candidate)) {
      return *chosen;
    }
  }
  return defaultCatalogURL();
}

QString VelkAIModelRegistry::bundledCatalogPath() {
  return VelkKitBundle::resource(QStringLiteral("ai-models-default"), QStringLiteral("json"));
}

// Each step that fails, from an empty path to a document that does not decode, falls through to
// the empty document below, so the caller gets a document in every case.
VelkAIModelCatalogDocument VelkAIModelRegistry::loadBundledFallback(const QString &resourcePath) {
  if (!resourcePath.isEmpty()) {
    if (std::optional<QByteArray> bytes = readFile(resourcePath)) {
      if (std::optional<QJsonObject> object = VelkAIReplyText::parseObject(*bytes)) {
        if (std::optional<VelkAIModelCatalogDocument> document = VelkAIModelCatalogDocument::fromJson(*object)) {
          return *document;
        }
      }
    }
  }
  VelkAIModelCatalogDocument empty;
  empty.schemaVersion = 1;
  empty.catalogVersion = QStringLiteral("fallback");
  // Takes the system time directly, because this static method has no access to the registry's
  // clock.
  empty.updatedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
  empty.ttlSeconds = fallbackTTL;
  empty.source = defaultCatalogURL();
  return empty;
}

QString VelkAIModelRegistry::modelsFilePath() const { return QDir(m_cacheDirectory).filePath(QStringLiteral("models.json")); }

QString VelkAIModelRegistry::metaFilePath() const { return QDir(m_cacheDirectory).filePath(QStringLiteral("sync-meta.json")); }

void VelkAIModelRegistry::setClock(Clock clock) {
  // An empty clock would throw when called, so it is replaced by the system time.
  m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); });
}

// Gives UTC in whole seconds, such as "2024-01-02T03:04:05Z", the one form that parseTimestamp()
// reads back.
QString VelkAIModelRegistry::timestamp(const QDateTime &moment) const {
  QDateTime whole = moment.toUTC();
  whole.setTime(QTime(whole.time().hour(), whole.time().minute(), whole.time().second()));
  return whole.toString(Qt::ISODate);
}

// The common gate for cached and downloaded bytes. Parsing, decoding, having models and the
// provider addresses must all pass, otherwise the result is nothing.
std::optional<VelkAIModelCatalogDocument> VelkAIModelRegistry::usableDocument(const QByteArray &bytes) const {
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(bytes);
  if (!object) {
    return std::nullopt;
  }
  std::optional<VelkAIModelCatalogDocument> document = VelkAIModelCatalogDocument::fromJson(*object);
  // A document without models is refused, so an empty answer cannot displace a working catalogue.
  if (!document || document->models.isEmpty()) {
    return std::nullopt;
  }
  // The catalogue names the addresses that receive the user's keys: one that would send a key
  // in the clear to another machine makes the whole copy unusable.
  for (const VelkAIProviderProfile &provider : document->providers) {
    if (!provider.hasTrustworthyBaseUrl()) {
      return std::nullopt;
    }
  }
  return document;
}

// Meta for a document that has no stored one. It sets neither a check time nor a tag, so the next
// check is not held back by the time limit and asks unconditionally.
VelkAIModelSyncMeta VelkAIModelRegistry::freshMeta(const VelkAIModelCatalogDocument &document, VelkAICatalogOrigin origin) const {
  VelkAIModelSyncMeta meta;
  meta.sourceUrl = resolvedCatalogURL(m_remoteURLOverride);
  meta.catalogVersion = document.catalogVersion;
  meta.origin = origin;
  return meta;
}

// Loads once and then answers from memory. Document and meta are set together on each path, so the
// pair returned belongs together.
VelkAIModelRegistry::Current VelkAIModelRegistry::loadCurrent() {
  if (m_inMemoryDocument && m_inMemoryMeta) {
    return Current{*m_inMemoryDocument, *m_inMemoryMeta};
  }
  // Stored meta is used only beside a usable cached document. With the bundled copy, an old tag
  // could bring a 304 that confirms a body no longer held.
  std::optional<VelkAIModelSyncMeta> storedMeta;
  if (std::optional<QByteArray> bytes = readFile(metaFilePath())) {
    if (std::optional<QJsonObject> object = VelkAIReplyText::parseObject(*bytes)) {
      storedMeta = VelkAIModelSyncMeta::fromJson(*object);
    }
  }
  std::optional<VelkAIModelCatalogDocument> cached;
  if (std::optional<QByteArray> bytes = readFile(modelsFilePath())) {
    cached = usableDocument(*bytes);
  }
  if (cached) {
    // The meta must be built before the next line moves the document out of `cached`.
    m_inMemoryMeta = storedMeta ? *storedMeta : freshMeta(*cached, VelkAICatalogOrigin::localCache);
    m_inMemoryDocument = std::move(cached);
  } else {
    m_inMemoryDocument = loadBundledFallback(m_bundledPath);
    m_inMemoryMeta = freshMeta(*m_inMemoryDocument, VelkAICatalogOrigin::bundled);
  }
  return Current{*m_inMemoryDocument, *m_inMemoryMeta};
}

// The address and headers are taken by value, so they stay alive in the coroutine while the
// request is out.
QCoro::Task<VelkAIModelRegistry::Fetched> VelkAIModelRegistry::fetch(QUrl url, QList<std::pair<QByteArray, QByteArray>> headers,
                                                                     std::chrono::milliseconds timeout, qint64 cap) {
  if (!m_session) {
    co_return Fetched{};
  }
  QNetworkRequest request = VelkAIHttp::request(url, timeout);
  for (const auto &[name, value] : headers) {
    // Set after the shared request is built, so a header given here replaces one of the same name.
    request.setRawHeader(name, value);
  }
  VelkAIHttp::ReplyHandle reply(m_route.managerFor(url, m_session)->get(request));
  // GCC 12 mishandles temporaries inside a co_await expression: each task is made first.
  QCoro::Task<VelkAIHttp::Answer> collecting = VelkAIHttp::collect(reply.get(), cap);
  const VelkAIHttp::Answer answer = co_await std::move(collecting);
  // The reply can disappear during the wait; its error and headers may be read only while it
  // exists.
  if (!reply.get()) {
    co_return Fetched{};
  }
  // Qt reports HTTP errors such as 404 as a reply error too, so those answers are not complete
  // although they have a status.
  const bool complete = !answer.bodyTooLarge && reply->error() == QNetworkReply::NoError;
  // A 304 brings no document, so its status alone is enough to count as complete.
  co_return Fetched{answer.status, answer.body, reply->rawHeaderPairs(), complete || (answer.status && *answer.status == 304)};
}

// Checks the address for a newer catalogue unless the last check is recent. On failure it answers
// with the copy in hand, so callers get a usable pair either way. The last value in the result is
// true only when a new document was taken over.
QCoro::Task<VelkAIModelRegistry::SyncResult> VelkAIModelRegistry::syncIfNeeded(bool force) {
  const Current current = loadCurrent();
  const QString address = resolvedCatalogURL(m_remoteURLOverride);
  const QDateTime now = m_clock();
  // Without a stored check time, or with one that does not parse, the request goes out as if
  // forced.
  if (!force && current.meta.lastCheckedAt) {
    if (std::optional<QDateTime> lastChecked = parseTimestamp(*current.meta.lastCheckedAt)) {
      const qint64 elapsed = lastChecked->secsTo(now);
      // The document sets its own lifetime, but not below 300 seconds: a lifetime of 60 still
      // waits 300, one of 21600 waits six hours.
      if (elapsed < std::max(current.document.ttlSeconds, minimumCheckInterval)) {
        co_return SyncResult{current.document, current.meta, false};
      }
    }
  }
  const std::optional<QUrl> url = catalogURL(address);
  // An address that is refused stops the check before any request, even a forced one.
  if (!url) {
    co_return SyncResult{current.document, current.meta, false};
  }
  QList<std::pair<QByteArray, QByteArray>> headers{{"Accept", "application/json"}, {"User-Agent", "VelkKit-AICatalog/1.0"}};
  // A tag belongs to the address that sent it: another address gets an unconditional request.
  if (!force && current.meta.etag && !current.meta.etag->isEmpty() && current.meta.sourceUrl == address) {
    headers.append({"If-None-Match", VelkAIHttp::headerValue(*current.meta.etag)});
  }
  // Taken from the time before the request, so the waiting time counts from the start of the
  // check.
  const QString checkedAt = timestamp(now);
  QPointer<VelkAIModelRegistry> self(this);
  QCoro::Task<Fetched> fetching = fetch(*url, headers, m_timeouts.catalog, VelkAILimits::catalogBodyBytes);
  const Fetched fetched = co_await std::move(fetching);
  // A registry destroyed meanwhile has no memory or cache left to bring in step.
  if (!self || !fetched.status || !fetched.complete) {
    // The check time stays as it was, so the next call may try again at once instead of waiting
    // out the lifetime.
    co_return SyncResult{current.document, current.meta, false};
  }
  // Memory may have moved on while the request was out.
  const Current latest = loadCurrent();
  // The held copy is still current: only the check time and address move on, while the time of the
  // last download stays.
  if (*fetched.status == 304) {
    VelkAIModelSyncMeta meta = latest.meta;
    meta.lastCheckedAt = checkedAt;
    meta.sourceUrl = address;
    persistMeta(meta);
    m_inMemoryMeta = meta;
    co_return SyncResult{latest.document, meta, false};
  }
  // Other answers, such as a redirect that was not followed, change neither memory nor disk.
  if (*fetched.status < 200 || *fetched.status > 299) {
    co_return SyncResult{latest.document, latest.meta, false};
  }
  std::optional<VelkAIModelCatalogDocument> document = usableDocument(fetched.body);
  // A body that fails the gate is treated like a failed request, and the catalogue in use stays.
  if (!document) {
    co_return SyncResult{latest.document, latest.meta, false};
  }
  VelkAIModelSyncMeta meta;
  meta.etag = latest.meta.etag;
  for (const auto &[name, value] : fetched.headers) {
    // Header names ignore case in HTTP, so "etag" must match as well.
    if (name.compare("ETag", Qt::CaseInsensitive) == 0) {
      meta.etag = QString::fromUtf8(value);
    }
  }
  meta.lastSyncedAt = checkedAt;
  meta.lastCheckedAt = checkedAt;
  meta.sourceUrl = address;
  meta.catalogVersion = document->catalogVersion;
  meta.origin = VelkAICatalogOrigin::remote;
  // The received bytes are stored, not the decoded document written out again, so content that the
  // types do not hold is kept. The body goes before the meta: if the process stops in between, the
  // new tag cannot stand beside the old body and have a 304 confirm it.
  persistAtomic(fetched.body, modelsFilePath());
  persistMeta(meta);
  // Memory follows, so that later loadCurrent() calls return the new pair without reading the
  // files.
  m_inMemoryDocument = *document;
  m_inMemoryMeta = meta;
  co_return SyncResult{*document, meta, true};
}

void VelkAIModelRegistry::persistMeta(const VelkAIModelSyncMeta &meta) const {
  // QJsonDocument writes object keys sorted.
  persistAtomic(QJsonDocument(meta.toJson()).toJson(QJsonDocument::Indented), metaFilePath());
}

bool VelkAIModelRegistry::persistAtomic(const QByteArray &data, const QString &target) const {
  // The cache sits beside the account token: its folders are made 0700 here, before the
  // shared writer (which replaces the target in one step) could make them under the umask.
  VelkPrivateFolder::ensure(QFileInfo(target).absolutePath());
  // The writer returns an error if there was one; an empty result therefore means success.
  return !UDFFileAccess::writeAtomically(target, data).has_value();
}

// Asks the two servers one after the other and joins their lists in that order. A server that
// gives no answer just adds nothing.
QCoro::Task<QList<VelkAIDiscoveredLocalModel>> VelkAIModelRegistry::discoverLocalModels(QString ollamaBaseURL,
                                                                                        QString lmStudioBaseURL) {
  // One copy serves both servers, so a catalogue replaced during the wait does not mix two
  // versions in the matches.
  const VelkAIModelCatalogDocument catalog = loadCurrent().document;
  QPointer<VelkAIModelRegistry> self(this);
  QCoro::Task<QList<VelkAIDiscoveredLocalModel>> ollama = discoverOllama(ollamaBaseURL, catalog);
  QList<VelkAIDiscoveredLocalModel> found = co_await std::move(ollama);
  // The second server is asked through a member call, which needs a living registry; without one,
  // the models found so far are returned.
  if (!self) {
    co_return found;
  }
  QCoro::Task<QList<VelkAIDiscoveredLocalModel>> lmStudio = discoverLMStudio(lmStudioBaseURL, catalog);
  found += co_await std::move(lmStudio);
  co_return found;
}

// Fetches one server's listing and returns the objects under `listKey`. A bad address, a failed
// request, a bad status or an unexpected shape all give an empty list, so a server that is not
// running is no error.
QCoro::Task<QList<QJsonObject>> VelkAIModelRegistry::localModelEntries(QString base, QString path, QString listKey) {
  const std::optional<QUrl> url = localServiceURL(base, path);
  if (!url) {
    co_return QList<QJsonObject>();
  }
  QCoro::Task<Fetched> fetching = fetch(*url, {}, m_timeouts.localDiscovery, VelkAILimits::localServiceBodyBytes);
  const Fetched fetched = co_await std::move(fetching);
  if (!fetched.complete || !fetched.status || *fetched.status < 200 || *fetched.status > 299) {
    co_return QList<QJsonObject>();
  }
  const std::optional<QJsonObject> object = VelkAIReplyText::parseObject(fetched.body);
  // A missing key reads as undefined, which is no array, and so ends as an empty list.
  const std::optional<QList<QJsonObject>> models = object ? objects(object->value(listKey)) : std::nullopt;
  co_return models.value_or(QList<QJsonObject>());
}

// Needs no check of the registry after the wait, because from there on it uses only its parameters
// and locals.
QCoro::Task<QList<VelkAIDiscoveredLocalModel>> VelkAIModelRegistry::discoverOllama(QString base,
                                                                                   VelkAIModelCatalogDocument catalog) {
  QList<VelkAIDiscoveredLocalModel> found;
  QCoro::Task<QList<QJsonObject>> listing = localModelEntries(base, QStringLiteral("/api/tags"), QStringLiteral("models"));
  const QList<QJsonObject> models = co_await std::move(listing);
  for (const QJsonObject &model : models) {
    // A name that is missing or not text reads as empty, and the entry is left out.
    const QString name = model.value(QStringLiteral("name")).toString();
    if (!name.isEmpty()) {
      found.append(discovered(QStringLiteral("ollama"), QStringLiteral(" (Ollama)"), name,
                              wholeSize(model.value(QStringLiteral("size"))), catalog));
    }
  }
  co_return found;
}

// Works like the other server's method, but the list sits under "data" and the name is in "id". No
// size is read, so it stays empty in the results.
QCoro::Task<QList<VelkAIDiscoveredLocalModel>> VelkAIModelRegistry::discoverLMStudio(QString base,
                                                                                     VelkAIModelCatalogDocument catalog) {
  QList<VelkAIDiscoveredLocalModel> found;
  QCoro::Task<QList<QJsonObject>> listing = localModelEntries(base, QStringLiteral("/models"), QStringLiteral("data"));
  const QList<QJsonObject> models = co_await std::move(listing);
  for (const QJsonObject &model : models) {
    const QString id = model.value(QStringLiteral("id")).toString();
    if (!id.isEmpty()) {
      found.append(discovered(QStringLiteral("lmstudio"), QStringLiteral(" (LM Studio)"), id, std::nullopt, catalog));
    }
  }
  co_return found;
}
