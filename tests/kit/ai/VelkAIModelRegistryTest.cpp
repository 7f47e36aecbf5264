// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CatalogSupport.h"
#include "ScriptedServerSupport.h"

#include "kit/ai/VelkAIModelCatalogStore.h"
#include "kit/ai/VelkAIModelRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

// Registries built by the fixture get this time as their clock, so ages and written timestamps are
// exact. It is in UTC, which is why the expected strings end in Z.
const QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(1, 0, 0), Qt::UTC);

// The version also goes into the model's id, so two versions differ in content as well as in name.
// There is one model because the registry passes over a catalogue that has none.
QByteArray catalogBytes(const QString &version, qint64 ttl = 3600) {
  return bytesOf(
      documentObject({modelObject(QStringLiteral("m-") + version)}, {providerObject(QStringLiteral("p"))}, version, ttl));
}

void writeFile(const QString &path, const QByteArray &bytes) {
  // The cache folder does not exist until something is stored, so a test that plants a file has to
  // create the folder first.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A fatal assertion returns from the function it stands in, which is why this helper returns
  // void; the calling test goes on after a failure here.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A missing file and an empty one give the same result, so a test that is about absence asks
// QFile::exists instead.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AIRegistry : public testing::Test {
protected:
  void SetUp() override { make(catalogAddress()); }

  QString catalogAddress() const { return server.address() + QStringLiteral("/api/v1/ai/models.json"); }
  // Builds a new registry over the same folder, which acts like a restart: state in memory is
  // gone, files on disk remain. Clock, kit copy and timeouts belong to the registry and have to be
  // set again each time.
  void make(const QString &address) {
    registry = std::make_unique<VelkAIModelRegistry>(folder.path() + QStringLiteral("/AI"), address, &network);
    // The lambda reads the fixture's clock at each call, so a test can move time forward without
    // building a new registry.
    registry->setClock([this] { return clock; });
    registry->setBundledCatalogPath(QString());
    // Long enough for a loaded machine; the tests of silent servers shorten them.
    registry->setTimeouts({5s, 5s});
  }
  void storeMeta(const QJsonObject &meta) { writeFile(registry->metaFilePath(), bytesOf(meta)); }
  VelkAIModelRegistry::SyncResult sync(bool force = false) { return runTask(registry->syncIfNeeded(force)); }
  // The source address is the one the registry is asked to use, because a stored tag is sent back
  // just to the address it came from. Tests that need a mismatch overwrite sourceUrl.
  QJsonObject metaWithCheck(const QString &checkedAt, const QString &etag = QString()) const {
    QJsonObject meta{{QStringLiteral("sourceUrl"), catalogAddress()},
                     {QStringLiteral("origin"), QStringLiteral("remote")},
                     {QStringLiteral("lastCheckedAt"), checkedAt}};
    if (!etag.isEmpty()) {
      meta.insert(QStringLiteral("etag"), etag);
    }
    return meta;
  }

  QTemporaryDir folder;
  ScriptedServer server;
  QNetworkAccessManager network;
  // Declared after network, so it is destroyed first and does not outlive the manager it was
  // given.
  std::unique_ptr<VelkAIModelRegistry> registry;
  QDateTime clock = now;
};

} // namespace

TEST_F(AIRegistry, withoutCacheOrKitCopyTheEmptyCatalogueAnswers) {
  const VelkAIModelRegistry::Current current = registry->loadCurrent();
  EXPECT_EQ(current.document.catalogVersion, QStringLiteral("fallback"));
  EXPECT_EQ(current.document.ttlSeconds, 21600);
  EXPECT_TRUE(current.document.models.isEmpty());
  // The built-in catalogue names the default address as its source, while the sync state beside it
  // names the address this registry was given.
  EXPECT_EQ(current.document.source, VelkAIModelRegistry::defaultCatalogURL());
  EXPECT_EQ(current.meta.origin, VelkAICatalogOrigin::bundled);
  EXPECT_EQ(current.meta.sourceUrl, catalogAddress());
  EXPECT_FALSE(current.meta.etag || current.meta.lastCheckedAt || current.meta.lastSyncedAt);
  EXPECT_FALSE(QDir(registry->cacheDirectory()).exists()) << "loading creates nothing";
}

TEST_F(AIRegistry, cacheFilesDecideTheOrigin) {
  const QString kitCopy = folder.filePath(QStringLiteral("kit.json"));
  writeFile(kitCopy, catalogBytes(QStringLiteral("kit")));
  registry->setBundledCatalogPath(kitCopy);
  // A cached catalogue without models is passed over, even with a sync state beside it.
  writeFile(registry->modelsFilePath(), bytesOf(documentObject({})));
  storeMeta(metaWithCheck(QStringLiteral("2026-12-14T00:00:00Z")));
  VelkAIModelRegistry::Current current = registry->loadCurrent();
  EXPECT_EQ(current.document.catalogVersion, QStringLiteral("kit"));
  EXPECT_EQ(current.meta.origin, VelkAICatalogOrigin::bundled);

  // A new registry drops what was loaded and loses the kit copy set above, so the version "cached"
  // can come from nowhere but the cache file.
  make(catalogAddress());
  writeFile(registry->modelsFilePath(), catalogBytes(QStringLiteral("cached")));
  // With the sync state gone nothing shows that the catalogue came from the network, so the origin
  // is localCache and the version is taken from the document itself.
  QFile::remove(registry->metaFilePath());
  current = registry->loadCurrent();
  EXPECT_EQ(current.document.catalogVersion, QStringLiteral("cached"));
  EXPECT_EQ(current.meta.origin, VelkAICatalogOrigin::localCache);
  EXPECT_EQ(current.meta.catalogVersion, QStringLiteral("cached"));
  EXPECT_FALSE(current.meta.etag || current.meta.lastCheckedAt);
}

TEST_F(AIRegistry, checksWaitForTheTimeToLive) {
  struct Case {
    qint64 ttl;
    QString lastChecked;
    bool asks;
  };
  // A check is due once the age of the last one reaches the larger of the time to live and 300 s.
  // In the first row 200 s exceeds the 60 s asked for but not the floor, so nothing is sent. A
  // time with fractions of a second or plain text cannot be read and counts as no check at all:
  // the fifth row asks although it is under a minute old.
  const QList<Case> cases{
      {60, QStringLiteral("2026-12-14T00:56:40Z"), false},   // 200 s ago, below the 300 s floor
      {3600, QStringLiteral("2026-12-14T00:00:01Z"), false}, // 3599 s ago
      {3600, QStringLiteral("2026-12-14T00:00:00Z"), true},  // 3600 s ago
      {3600, QStringLiteral("2026-12-14T01:30:00Z"), false}, // in the future
      {3600, QStringLiteral("2026-12-14T00:59:00.500Z"), true}, {3600, QStringLiteral("yesterday"), true},
  };
  // Failing answers leave the stored files as they were, so the forced sync in a case starts from
  // the same state as the first one.
  server.setHandler([](const ScriptedServer::Request &) { return ScriptedServer::whole(500, "down"); });
  for (const Case &c : cases) {
    make(catalogAddress());
    writeFile(registry->modelsFilePath(), catalogBytes(QStringLiteral("cached"), c.ttl));
    storeMeta(metaWithCheck(c.lastChecked));
    // The server and its record are shared by the cases, so requests are counted from here.
    const qsizetype before = server.requests().size();
    sync();
    EXPECT_EQ(server.requests().size() - before, c.asks ? 1 : 0) << c.lastChecked.toStdString();
    sync(true);
    EXPECT_EQ(server.requests().size() - before, c.asks ? 2 : 1) << "a forced check always asks";
  }
}

TEST_F(AIRegistry, aNewDocumentReplacesTheCacheAndTagsAreSentBack) {
  const QByteArray body = catalogBytes(QStringLiteral("v2"));
  // Answers 304 just to a request that carries the current tag, so the second sync below can get
  // it only if the tag was stored and read back from disk.
  server.setHandler([&body](const ScriptedServer::Request &request) {
    if (request.header("if-none-match") == "\"tag-2\"") {
      return ScriptedServer::whole(304, "");
    }
    return ScriptedServer::whole(200, body, {{"ETag", "\"tag-2\""}});
  });
  VelkAIModelRegistry::SyncResult result = sync();
  ASSERT_TRUE(result.updated);
  EXPECT_EQ(result.document.catalogVersion, QStringLiteral("v2"));
  EXPECT_EQ(result.meta.origin, VelkAICatalogOrigin::remote);
  // The quotes are part of the tag and are stored with it, since it has to go back exactly as it
  // came.
  EXPECT_EQ(result.meta.etag, QStringLiteral("\"tag-2\""));
  EXPECT_EQ(result.meta.lastSyncedAt, QStringLiteral("2026-12-14T01:00:00Z"));
  EXPECT_EQ(readFile(registry->modelsFilePath()), body) << "the body is kept exactly as received";
  EXPECT_EQ(QDir(registry->cacheDirectory()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
  const ScriptedServer::Request &first = server.requests().first();
  EXPECT_EQ(first.header("user-agent"), "VelkKit-AICatalog/1.0");
  EXPECT_EQ(first.header("accept"), "application/json");
  EXPECT_FALSE(first.hasHeader("if-none-match"));

  // A later process reads both files and reports the remote origin.
  make(catalogAddress());
  EXPECT_EQ(registry->loadCurrent().meta.origin, VelkAICatalogOrigin::remote);
  // The last check was at 01:00:00 and the catalogue lives 3600 s, so this is the first second at
  // which an unforced sync asks again.
  clock = now.addSecs(3600);
  result = sync();
  EXPECT_FALSE(result.updated);
  EXPECT_EQ(server.requests().last().header("if-none-match"), "\"tag-2\"");
  // A 304 moves the time of the check to 02:00 but leaves the time of the last sync at 01:00,
  // since no new document arrived.
  EXPECT_EQ(result.meta.lastCheckedAt, QStringLiteral("2026-12-14T02:00:00Z"));
  EXPECT_EQ(result.meta.lastSyncedAt, QStringLiteral("2026-12-14T01:00:00Z"));
  EXPECT_TRUE(readFile(registry->metaFilePath()).contains("2026-12-14T02:00:00Z"));

  clock = now.addSecs(7200);
  result = sync(true);
  EXPECT_FALSE(server.requests().last().hasHeader("if-none-match")) << "a forced check asks for the whole document";
  // The bytes are the same as before, yet a full answer counts as an update; updated does not mean
  // that the content differs.
  EXPECT_TRUE(result.updated);
}

TEST_F(AIRegistry, cacheFoldersArePrivateUnderAnOpenUmask) {
  // The cache's folder and the account token's share their parent: a parent made 0775 here
  // would stop the token from being saved or removed.
  registry = std::make_unique<VelkAIModelRegistry>(folder.path() + QStringLiteral("/Quorvane/AI"), catalogAddress(), &network);
  registry->setClock([this] { return clock; });
  registry->setBundledCatalogPath(QString());
  server.setHandler(
      [](const ScriptedServer::Request &) { return ScriptedServer::whole(200, catalogBytes(QStringLiteral("v"))); });
  // Under this mask a folder made with the usual 0777 ends up as 0775, so 0700 can only come from
  // a mode that was asked for. The mask belongs to the whole process and is put back before the
  // first assertion that could leave the test early.
  const mode_t previous = ::umask(002);
  const VelkAIModelRegistry::SyncResult result = sync(true);
  ::umask(previous);
  ASSERT_TRUE(result.updated);
  for (const QString &made : {QStringLiteral("/Quorvane"), QStringLiteral("/Quorvane/AI")}) {
    struct stat info {};
    // stat takes the name as bytes in the system's encoding, hence encodeName.
    ASSERT_EQ(::stat(QFile::encodeName(folder.path() + made).constData(), &info), 0);
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky, so the mode has to be exactly 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700u) << made.toStdString();
  }
}

TEST_F(AIRegistry, anAnswerWithoutATagKeepsTheStoredOne) {
  writeFile(registry->modelsFilePath(), catalogBytes(QStringLiteral("old")));
  // The last check lies 25 hours back, well past the time to live of 3600 s, so an unforced sync
  // does ask.
  storeMeta(metaWithCheck(QStringLiteral("2026-12-13T00:00:00Z"), QStringLiteral("old-tag")));
  server.setHandler(
      [](const ScriptedServer::Request &) { return ScriptedServer::whole(200, catalogBytes(QStringLiteral("new"))); });
  const VelkAIModelRegistry::SyncResult result = sync();
  ASSERT_TRUE(result.updated);
  EXPECT_EQ(result.meta.etag, QStringLiteral("old-tag"));
}

TEST_F(AIRegistry, aTagIsNeverSentToAnotherAddress) {
  writeFile(registry->modelsFilePath(), catalogBytes(QStringLiteral("old")));
  QJsonObject meta = metaWithCheck(QStringLiteral("2026-12-13T00:00:00Z"), QStringLiteral("old-tag"));
  // The tag now belongs to another address than the one this registry asks.
  meta.insert(QStringLiteral("sourceUrl"), QStringLiteral("https://catalog.example.test/api/v1/ai/models.json"));
  storeMeta(meta);
  server.setHandler(
      [](const ScriptedServer::Request &) { return ScriptedServer::whole(200, catalogBytes(QStringLiteral("new"))); });
  ASSERT_TRUE(sync().updated);
  // Makes sure that the request went out at all before its headers are looked at.
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_FALSE(server.requests()[0].hasHeader("if-none-match"));
}

TEST_F(AIRegistry, failedChecksChangeNothing) {
  QJsonObject untrusted = documentObject({modelObject(QStringLiteral("m"))},
                                         {providerObject(QStringLiteral("p"), QStringLiteral("http://api.example.test"))});
  QJsonObject broken = documentObject({modelObject(QStringLiteral("m"))});
  // The one model has nothing but an id, so decoding fails on its missing fields.
  broken.insert(QStringLiteral("models"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("x")}}});
  // Several answers are wrong in just one respect. The 500 carries a good catalogue, so the status
  // alone must refuse it. The one without models decodes but is not accepted. The huge one is
  // valid JSON, because leading blanks are allowed, so its size of over 9 MiB is what rules it
  // out.
  const QList<ScriptedServer::Script> scripts{
      ScriptedServer::whole(500, catalogBytes(QStringLiteral("x"))),
      ScriptedServer::whole(200, bytesOf(broken)),
      ScriptedServer::whole(200, bytesOf(documentObject({}))),
      ScriptedServer::whole(200, "not json"),
      // A catalogue that would send the user's key in the clear to another machine.
      ScriptedServer::whole(200, bytesOf(untrusted)),
      ScriptedServer::chunked(200, {catalogBytes(QStringLiteral("cut")).left(100)}, {}, true),
      ScriptedServer::whole(200, QByteArray(9 * 1024 * 1024, ' ') + catalogBytes(QStringLiteral("huge"))),
      ScriptedServer::silence(),
  };
  // No sync state is written beside the catalogue, so every pass of the loop is due without being
  // forced.
  writeFile(registry->modelsFilePath(), catalogBytes(QStringLiteral("good")));
  const QByteArray cached = readFile(registry->modelsFilePath());
  for (const ScriptedServer::Script &script : scripts) {
    server.setHandler([&script](const ScriptedServer::Request &) { return script; });
    // A script without steps is the silent server. It comes last in the list, so the short
    // timeouts do not reach the other answers.
    if (script.steps.isEmpty()) {
      registry->setTimeouts({200ms, 200ms});
    }
    const VelkAIModelRegistry::SyncResult result = sync();
    EXPECT_FALSE(result.updated);
    EXPECT_EQ(result.document.catalogVersion, QStringLiteral("good"));
    EXPECT_FALSE(result.meta.lastCheckedAt) << "a failed check records nothing";
    EXPECT_EQ(readFile(registry->modelsFilePath()), cached);
    EXPECT_FALSE(QFile::exists(registry->metaFilePath()));
  }
  // One request per script: a failed check is not repeated by itself, and it does not hold back
  // the next one.
  EXPECT_EQ(server.requests().size(), scripts.size());
}

TEST_F(AIRegistry, unreachableOrUnusableAddressesAreNotAsked) {
  make(QStringLiteral("http://127.0.0.1:1/models.json"));
  EXPECT_FALSE(sync().updated);
  // QNetworkAccessManager can open file addresses on its own, so an address that is not HTTP gets
  // a case of its own.
  make(QStringLiteral("file:///etc/hostname"));
  EXPECT_FALSE(sync().updated);
  EXPECT_TRUE(server.requests().isEmpty());
}

namespace {

// A host's session that outlives the registries it carries requests for, and hands every
// request to a local server whatever its address: a remote catalogue's answer then arrives
// through it as it would from the makers' site.
class SessionToLocalServer final : public QNetworkAccessManager {
public:
  explicit SessionToLocalServer(QString address) : m_address(std::move(address)) {}

protected:
  // Requests of every kind pass through this virtual function. The copy keeps headers and
  // attributes and changes the address alone; the path is carried over, a query is not.
  QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override {
    QNetworkRequest local(request);
    local.setUrl(QUrl(m_address + request.url().path()));
    return QNetworkAccessManager::createRequest(operation, local, outgoingData);
  }

private:
  QString m_address;
};

} // namespace

// The store that asked may outlive the registry: an answer that comes after the registry went
// finds nothing of it to bring in step, and the discovery asks no second server for it.
TEST_F(AIRegistry, aRegistryDestroyedWhileItWaitsIsLeftAlone) {
  ScriptedServer::Script late = ScriptedServer::whole(200, catalogBytes(QStringLiteral("late")));
  // The pause keeps the answer back long enough for the registry to be destroyed while the request
  // is still open.
  late.steps.prepend(ScriptedServer::Pause{100ms});
  server.setHandler([&late](const ScriptedServer::Request &) { return late; });
  SessionToLocalServer host(server.address());
  registry = std::make_unique<VelkAIModelRegistry>(folder.path() + QStringLiteral("/AI"),
                                                   QStringLiteral("https://catalog.example.test/api/v1/ai/models.json"), &host);
  registry->setBundledCatalogPath(QString());
  const QString cache = registry->cacheDirectory();
  QCoro::Task<VelkAIModelRegistry::SyncResult> syncing = registry->syncIfNeeded(true);
  // Waiting until the server has seen the request makes sure that the registry goes in the middle
  // of the exchange and not before it began.
  ASSERT_TRUE(spinUntil([this] { return server.requests().size() == 1; }));
  registry.reset();
  // The session is still alive, so the answer does arrive and the task runs to its end, but
  // reports no update.
  EXPECT_FALSE(runTask(std::move(syncing)).updated);
  EXPECT_FALSE(QDir(cache).exists()) << "nothing is written for a registry that is gone";

  make(catalogAddress());
  server.answer("/models", ScriptedServer::whole(200, R"({"data":[{"id":"a"}]})"));
  // Both bases point at the same server. The request for /api/tags gets the delayed answer and is
  // the second one in the record; a question to /models would make it three.
  QCoro::Task<QList<VelkAIDiscoveredLocalModel>> discovering = registry->discoverLocalModels(server.address(), server.address());
  ASSERT_TRUE(spinUntil([this] { return server.requests().size() == 2; }));
  registry.reset();
  EXPECT_TRUE(runTask(std::move(discovering)).isEmpty());
  EXPECT_EQ(server.requests().size(), 2) << "LM Studio is not asked";
}

TEST(AIRegistryAddress, resolutionOrder) {
  // Blanks around an address are cut off, and an override made of blanks counts as not given, so
  // the environment decides.
  qputenv("QUORVANE_AI_MODELS_URL", "  https://env.test/m.json ");
  EXPECT_EQ(VelkAIModelRegistry::resolvedCatalogURL(QStringLiteral("   ")), QStringLiteral("https://env.test/m.json"));
  // The variable is still set here, which shows that an explicit address goes before it.
  EXPECT_EQ(VelkAIModelRegistry::resolvedCatalogURL(QStringLiteral(" https://o.test/ ")), QStringLiteral("https://o.test/"));
  // The variable has to go before the stored setting can be seen to take effect.
  qunsetenv("QUORVANE_AI_MODELS_URL");
  QSettings().setValue(VelkAIModelRegistry::catalogURLDefaultsKey(), QStringLiteral("https://defaults.test/m.json"));
  EXPECT_EQ(VelkAIModelRegistry::resolvedCatalogURL(std::nullopt), QStringLiteral("https://defaults.test/m.json"));
  // Settings outlive the test, so the value is removed, both to reach the default and to leave
  // nothing for other tests.
  QSettings().remove(VelkAIModelRegistry::catalogURLDefaultsKey());
  EXPECT_EQ(VelkAIModelRegistry::resolvedCatalogURL(std::nullopt), VelkAIModelRegistry::defaultCatalogURL());
  EXPECT_TRUE(VelkAIModelRegistry::defaultCatalogURL().startsWith(QStringLiteral("https://")));
  EXPECT_TRUE(VelkAIModelRegistry::defaultCatalogURL().endsWith(QStringLiteral("/api/v1/ai/models.json")));
}

TEST_F(AIRegistry, localDiscoveryMatchesTheCatalogue) {
  QJsonObject aliased = modelObject(QStringLiteral("llama-local"), QStringLiteral("local"));
  // The alias carries the "ollama/" prefix, so the match is made on the prefixed id and without
  // regard to case: the server's "Llama3.2:3B" becomes "ollama/Llama3.2:3B" and finds it.
  aliased.insert(QStringLiteral("aliases"), QJsonArray{QStringLiteral("ollama/llama3.2:3b")});
  writeFile(registry->modelsFilePath(), bytesOf(documentObject({aliased, modelObject(QStringLiteral("qwen"))})));
  ScriptedServer lmStudio;
  server.answer("/api/tags", ScriptedServer::whole(200, R"({"models":[{"name":"Llama3.2:3B","size":2019393189},
      {"name":""},{"name":"mystery"},{"name":"mystery"},{"size":5}]})"));
  lmStudio.answer("/v1/models", ScriptedServer::whole(200, R"({"data":[{"id":"QWEN"},{"id":7},{"id":"other"}]})"));
  // The slashes at the end of both bases must not be doubled, since the scripted paths are
  // /api/tags and /v1/models.
  const QList<VelkAIDiscoveredLocalModel> found = runTask(
      registry->discoverLocalModels(server.address() + QStringLiteral("/"), lmStudio.address() + QStringLiteral("/v1/")));
  // Ollama gives three models and LM Studio two. Entries without a usable name or id, such as
  // {"size":5} and {"id":7}, are skipped and do not spoil the rest.
  ASSERT_EQ(found.size(), 5);
  // The id keeps the server's spelling, even though the match ignored case.
  EXPECT_EQ(found[0].id, QStringLiteral("ollama/Llama3.2:3B"));
  EXPECT_EQ(found[0].displayName, QStringLiteral("Model llama-local"));
  EXPECT_EQ(found[0].sizeBytes, 2019393189);
  // Without a match in the catalogue the display name is built from the server's own name for the
  // model and the name of the program serving it.
  EXPECT_EQ(found[1].displayName, QStringLiteral("mystery (Ollama)"));
  EXPECT_FALSE(found[1].sizeBytes || found[1].catalogMatch);
  // Entries with the same name are both kept, so ids in this list need not be unique.
  EXPECT_EQ(found[2].id, found[1].id);
  EXPECT_EQ(found[3].id, QStringLiteral("lmstudio/QWEN"));
  // The catalogue knows this model as "qwen" without a prefix, so the bare id is tried as well as
  // the prefixed one.
  EXPECT_EQ(found[3].catalogMatch->id, QStringLiteral("qwen"));
  EXPECT_EQ(found[4].displayName, QStringLiteral("other (LM Studio)"));
}

TEST_F(AIRegistry, oneLocalServerFailingLeavesTheOther) {
  ScriptedServer lmStudio;
  lmStudio.answer("/v1/models", ScriptedServer::whole(200, R"({"data":[{"id":"a"}]})"));
  // A number among the entries discards Ollama's whole list, the good "a" included, unlike an
  // object that merely lacks a name. The other answers fail by shape, by status and by silence.
  const QList<ScriptedServer::Script> ollamaAnswers{
      ScriptedServer::whole(200, R"({"models":[{"name":"a"},1]})"),
      ScriptedServer::whole(200, R"({"models":{"name":"a"}})"),
      ScriptedServer::whole(500, R"({"models":[{"name":"a"}]})"),
      ScriptedServer::silence(),
  };
  for (const ScriptedServer::Script &answer : ollamaAnswers) {
    server.answer("/api/tags", answer);
    // As with the failed checks, the silent server is last, and the timeouts are cut so that the
    // test does not wait five seconds.
    if (answer.steps.isEmpty()) {
      registry->setTimeouts({200ms, 200ms});
    }
    const QList<VelkAIDiscoveredLocalModel> found = runTask(
        registry->discoverLocalModels(server.address(), lmStudio.address() + QStringLiteral("/v1")));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].providerId, QStringLiteral("lmstudio"));
  }
}

TEST_F(AIRegistry, storePublishesLoadCheckAndDiscovery) {
  VelkAIModelCatalogStore store(registry.get());
  EXPECT_EQ(store.meta().origin, VelkAICatalogOrigin::bundled);
  // Before its first refresh the store shows the bundled fallback with the default address, not
  // the address of the registry it was given.
  EXPECT_EQ(store.meta().sourceUrl, VelkAIModelRegistry::defaultCatalogURL());
  EXPECT_EQ(store.document().catalogVersion, VelkAIModelRegistry::loadBundledFallback().catalogVersion);
  EXPECT_FALSE(store.isSyncing());
  EXPECT_TRUE(store.discoveredLocalModels().isEmpty());

  server.setHandler(
      [](const ScriptedServer::Request &) { return ScriptedServer::whole(200, catalogBytes(QStringLiteral("v9"))); });
  server.answer("/api/tags", ScriptedServer::whole(200, R"({"models":[{"name":"x"}]})"));
  // Nothing is expected to answer on port 1, so the single discovered model comes from the
  // scripted /api/tags.
  store.setLocalServerBases(server.address(), QStringLiteral("http://127.0.0.1:1/v1"));
  QSignalSpy documents(&store, &VelkAIModelCatalogStore::documentChanged);
  QSignalSpy metas(&store, &VelkAIModelCatalogStore::metaChanged);
  // The task starts running at the call and returns at its first wait, so isSyncing is already
  // true on the next line.
  QCoro::Task<void> running = store.refresh(false, true);
  EXPECT_TRUE(store.isSyncing());
  runTask(store.refresh(true, true)); // dropped while the first runs
  spinUntil([&store] { return !store.isSyncing(); });
  EXPECT_EQ(store.document().catalogVersion, QStringLiteral("v9"));
  EXPECT_EQ(store.meta().origin, VelkAICatalogOrigin::remote);
  ASSERT_EQ(store.discoveredLocalModels().size(), 1);
  // A refresh announces once for what was loaded and once after the check.
  EXPECT_EQ(documents.size(), 2);
  EXPECT_EQ(metas.size(), 2);

  // The clock has not moved since the first sync, so the catalogue is still fresh and no request
  // goes out.
  runTask(store.refresh(false, false));
  EXPECT_EQ(store.discoveredLocalModels().size(), 1) << "no discovery keeps the list";
  EXPECT_EQ(documents.size(), 4) << "every refresh announces twice, changed or not";
  // Both servers are now out of reach. A discovery that finds nothing empties the list, whereas
  // skipping discovery kept it.
  store.setLocalServerBases(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("http://127.0.0.1:1/v1"));
  runTask(store.refresh(false, true));
  EXPECT_TRUE(store.discoveredLocalModels().isEmpty());
  EXPECT_EQ(server.requests().size(), 2) << "catalogue once, then fresh; the local list once";
}

TEST(AIRegistryBundled, theKitsOwnCatalogueDecodesWithTheModelsTheQuickPicksName) {
  const VelkAIModelCatalogDocument document = VelkAIModelRegistry::loadBundledFallback(VelkAIModelRegistry::bundledCatalogPath());
  // A kit copy that cannot be decoded is replaced by the empty built-in catalogue, whose version
  // is "fallback"; without this check the loop over the models at the end would pass with nothing
  // to look at.
  ASSERT_NE(document.catalogVersion, QStringLiteral("fallback")) << "the bundled copy is read strictly";
  for (const char *id : {"openai/gpt-5-mini", "google/gemini-2.5-flash", "anthropic/claude-sonnet-4-5", "openai/gpt-5",
                         "ollama/qwen3:8b", "ollama/llama3.2"}) {
    // The lookup also goes through aliases and API ids, so a listed name need not be the id of a
    // model.
    EXPECT_TRUE(document.model(QLatin1String(id))) << id;
  }
  for (const VelkAIModelProfile &model : document.models) {
    // Models refer to their provider by id, so each one must lead to a provider in the same
    // document.
    EXPECT_TRUE(document.provider(model.providerId)) << model.id.toStdString();
  }
}
