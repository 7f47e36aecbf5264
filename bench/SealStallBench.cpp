// SPDX-License-Identifier: LicenseRef-Proprietary
// How long the GUI thread stops answering while the marks of signed files are checked: the start
// page's recent documents and the case-folder hub's search cards, each signed file shown first
// with its neutral mark and then with what the check of its signature found (intact or changed
// after signing). The longest gap of a 5 ms heartbeat timer, from the list's showing to its last
// mark.
#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/CaseFolderResultList.h"
#include "app/sheets/CaseFolderSearchTab.h"
#include "app/sheets/UDFCaseFolderHubSheetView.h"
#include "app/sheets/UDFWelcomeAndTemplatesView.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFSignatureSeals.h"
#include "app/studio/UDFStudioViewModel.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchHeartbeat.h"
#include "bench/BenchSigning.h"
#include "bench/BenchStudio.h"
#include "bench/BenchWebPages.h"
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/sign/UDFDocumentSigner.h"
#include "core/templates/UDFPersistenceStore.h"
#include "core/templates/UDFRecentDocumentEntry.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

constexpr double kStallTargetMs = 50;
constexpr int kTimeoutMs = 600'000;

// Every fourth file is changed after it was signed, every fourth left unsigned, the rest signed
// as they are.
enum class Kind { intact, changed, unsignedFile };
Kind kindOf(int index) { return index % 4 == 1 ? Kind::changed : index % 4 == 3 ? Kind::unsignedFile : Kind::intact; }

// `document` as the kind says: its container, or nothing when it cannot be made.
std::optional<QByteArray> signedFile(const UDFDocument &document, Kind kind, const UDFSigningIdentity &signer) {
  QByteArray xml = UDFXMLSerializer::serializeToData(document);
  QList<UDFZipArchive::NewEntry> entries;
  if (kind != Kind::unsignedFile) {
    const auto signature = UDFDocumentSigner::createDetachedCMSSignature(xml, signer, {});
    if (!signature) {
      return std::nullopt;
    }
    entries.append({QStringLiteral("sign.sgn"), *signature});
    if (kind == Kind::changed) {
      xml.replace("</template>", "</template>\n");
    }
  }
  entries.prepend({QStringLiteral("content.xml"), xml});
  const auto archive = UDFZipArchive::createArchive(entries);
  return archive ? std::optional<QByteArray>(*archive) : std::nullopt;
}

// Writes `count` files into `folder`, the `index`th of `documentOf(index)`; their paths, or none
// when one could not be written.
template <typename DocumentOf>
std::optional<QStringList> writeSignedFiles(const QString &folder, int count, DocumentOf documentOf) {
  const UDFSigningIdentity signer = BenchSigning::selfSignedIdentity();
  QDir().mkpath(folder);
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    const auto bytes = signedFile(documentOf(i), kindOf(i), signer);
    const QString path = QDir(folder).filePath(QStringLiteral("belge-%1.udf").arg(i, 4, 10, QLatin1Char('0')));
    QFile file(path);
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
      return std::nullopt;
    }
    paths.append(path);
  }
  return paths;
}

bool everyMarkSettled(const UDFSignatureSeals &seals, const QStringList &signedFiles) {
  return std::none_of(signedFiles.begin(), signedFiles.end(),
                      [&](const QString &path) { return seals.seal(path) == UDFSignatureSeal::unchecked; });
}

// How many marks show each seal: a check that read the files as written gives three intact
// signatures for every one changed after signing.
void countSeals(benchmark::State &state, const UDFSignatureSeals &seals, const QStringList &paths) {
  int intact = 0;
  int broken = 0;
  for (const QString &path : paths) {
    intact += seals.seal(path) == UDFSignatureSeal::intact ? 1 : 0;
    broken += seals.seal(path) == UDFSignatureSeal::broken ? 1 : 0;
  }
  state.counters["intact"] = intact;
  state.counters["broken"] = broken;
}

QStringList signedOnes(const QStringList &paths) {
  QStringList signedFiles;
  for (int i = 0; i < paths.size(); ++i) {
    if (kindOf(i) != Kind::unsignedFile) {
      signedFiles.append(paths[i]);
    }
  }
  return signedFiles;
}

// The start page with as many recent documents as it keeps, each of 2,000 paragraphs (a check
// reads and parses the whole file), at the window's smallest size: its building until it is on
// screen (`build_ms`, with its own stall, `build_stall_ms`, which is the page's and not the
// checks'), the time until every signed file's mark shows what its check found (`marks_ms`), how
// many marks changed once the page was on screen (`marks_after_showing`), and the longest stall
// from the page on screen to its last mark (`marks_stall_ms`), the worst of the iterations.
void BM_StartPageSealStall(benchmark::State &state) {
  QTemporaryDir folder;
  const UDFDocument longDocument = BenchCorpus::largeDocument(2000);
  const auto paths = writeSignedFiles(folder.filePath(QStringLiteral("belgeler")), UDFRecentDocuments::kMaxRecents,
                                      [&](int) { return longDocument; });
  if (!paths) {
    state.SkipWithError("cannot write the signed documents");
    return;
  }
  const QStringList signedFiles = signedOnes(*paths);
  double buildMs = 0;
  double buildStallMs = 0;
  double marksMs = 0;
  double stallMs = 0;
  int afterShowing = 0;
  int iteration = 0;
  for (auto _ : state) {
    // A fresh view model each time: nothing of the files checked yet.
    const QString store = folder.filePath(QStringLiteral("store-%1").arg(++iteration));
    std::vector<UDFRecentDocumentEntry> recents;
    for (int i = 0; i < paths->size(); ++i) {
      UDFRecentDocumentEntry entry;
      entry.path = (*paths)[i];
      entry.displayName = QFileInfo(entry.path).fileName();
      entry.lastOpenedAt = QDateTime::currentDateTimeUtc();
      entry.isSigned = kindOf(i) != Kind::unsignedFile;
      entry.wordCount = 500;
      entry.fileSizeBytes = QFileInfo(entry.path).size();
      recents.push_back(entry);
    }
    UDFPersistenceStore writer(store);
    writer.saveRecents(recents);
    writer.waitForPendingWrites();
    UDFStudioViewModel model(store);
    BenchHeartbeat heartbeat;
    double shownAt = 0;
    int changedAfterShowing = 0;
    QObject::connect(&model.signatureSeals(), &UDFSignatureSeals::sealChanged, &model,
                     [&] { changedAfterShowing += shownAt > 0 ? 1 : 0; });
    heartbeat.start();
    UDFWelcomeAndTemplatesView page(model, VelkProductPalette(VelkProductPalette::deepIndigo).accentColor());
    page.resize(UDFStudioWindow::kMinimumWidth, UDFStudioWindow::kMinimumHeight);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page)) {
      state.SkipWithError("the page did not come on screen");
      return;
    }
    shownAt = heartbeat.nowMs();
    const bool settled = BenchWebPages::waitUntil([&] { return everyMarkSettled(model.signatureSeals(), signedFiles); },
                                                  kTimeoutMs);
    const double settledAt = heartbeat.nowMs();
    BenchWebPages::pause(100);
    heartbeat.stop();
    if (!settled) {
      state.SkipWithError("the marks did not settle");
      return;
    }
    buildMs = shownAt;
    buildStallMs = std::max(buildStallMs, heartbeat.longestGapEndingBetweenMs(0, shownAt));
    marksMs = settledAt;
    stallMs = std::max(stallMs, heartbeat.longestGapEndingBetweenMs(shownAt, heartbeat.nowMs()));
    afterShowing = changedAfterShowing;
    state.SetIterationTime(marksMs / 1e3);
    countSeals(state, model.signatureSeals(), *paths);
  }
  state.counters["recents"] = double(paths->size());
  state.counters["build_ms"] = buildMs;
  state.counters["build_stall_ms"] = buildStallMs;
  state.counters["marks_ms"] = marksMs;
  state.counters["marks_after_showing"] = afterShowing;
  state.counters["marks_stall_ms"] = stallMs;
  state.counters["target_stall_ms"] = kStallTargetMs;
  state.counters["met"] = stallMs <= kStallTargetMs ? 1 : 0;
}
BENCHMARK(BM_StartPageSealStall)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The hub's view the window shows for `folder`, with "icra dairesi" as its query; null, the benchmark
// stopped with the reason, when the hub did not come.
UDFCaseFolderHubSheetView *hubSearchingTheFolder(BenchStudio &studio, const QString &folder, benchmark::State &state) {
  if (!studio.finish(studio.model().openSingleFile(folder), kTimeoutMs)) {
    state.SkipWithError("the hub did not open");
    return nullptr;
  }
  auto *view = studio.window().findChild<UDFCaseFolderHubSheetView *>();
  if (view == nullptr) {
    state.SkipWithError("the window presents no hub");
    return nullptr;
  }
  BenchWebPages::pause(1000);
  view->state().setQuery(QStringLiteral("icra dairesi"));
  return view;
}

// The hub in the real window over 600 case documents that all match the search, three in four
// signed and one in four of those changed after signing: the search (`search_ms`), then every
// signed card's check (`marks_ms`, from the hits' landing), and the longest stall from the
// landing to the last mark and half a second after (`marks_stall_ms`: the cards laid out, the
// marks arriving); `search_stall_ms` while the files are read.
void BM_CaseFolderHubSealStall(benchmark::State &state) {
  constexpr int kDocuments = 600;
  BenchStudio studio;
  const QString folder = studio.path(QStringLiteral("dava"));
  // Every seed that ends in 3 names "icra dairesi".
  const auto paths = writeSignedFiles(folder, kDocuments,
                                      [](int i) { return BenchCorpus::caseDocument(std::uint64_t(10 * i + 3)); });
  if (!paths) {
    state.SkipWithError("cannot write the signed documents");
    return;
  }
  UDFCaseFolderHubSheetView *view = hubSearchingTheFolder(studio, folder, state);
  if (view == nullptr) {
    return;
  }
  CaseFolderHubUIState &hub = view->state();
  const QStringList signedFiles = signedOnes(*paths);
  for (auto _ : state) {
    BenchHeartbeat heartbeat;
    double landedAt = -1;
    const auto landed = QObject::connect(&hub, &CaseFolderHubUIState::searchResultsChanged, &hub,
                                         [&] { landedAt = heartbeat.nowMs(); });
    heartbeat.start();
    hub.runCaseSearch();
    const bool settled = BenchWebPages::waitUntil(
        [&] { return !hub.isRunning() && everyMarkSettled(studio.model().signatureSeals(), signedFiles); }, kTimeoutMs);
    const double settledAt = heartbeat.nowMs();
    BenchWebPages::pause(500);
    heartbeat.stop();
    QObject::disconnect(landed);
    if (!settled || landedAt < 0) {
      state.SkipWithError("the search or its marks did not end");
      return;
    }
    state.counters["hits"] = double(hub.searchHits().size());
    state.counters["search_ms"] = landedAt;
    state.counters["marks_ms"] = settledAt - landedAt;
    state.counters["marks_stall_ms"] = heartbeat.longestGapEndingBetweenMs(landedAt, heartbeat.nowMs());
    state.counters["search_stall_ms"] = heartbeat.longestGapEndingBetweenMs(0, landedAt);
    state.SetIterationTime(settledAt / 1e3);
    countSeals(state, studio.model().signatureSeals(), *paths);
  }
  const double worst = std::max(state.counters["marks_stall_ms"].value, state.counters["search_stall_ms"].value);
  state.counters["signed"] = double(signedFiles.size());
  state.counters["target_stall_ms"] = kStallTargetMs;
  state.counters["met"] = worst <= kStallTargetMs ? 1 : 0;
}
// One iteration: a second search over the same files finds their checks done and reads nothing.
BENCHMARK(BM_CaseFolderHubSealStall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// What a result list shows each time it paints after the hits landed: the end of the last
// stretch in which a paint showed no card (the list area empty while its summary counts the hits).
class ShownCardsWatch final : public QObject {
public:
  ShownCardsWatch(const QListView &list, const BenchHeartbeat &clock, const double &landedAt)
      : m_list(list), m_clock(clock), m_landedAt(landedAt) {
    list.viewport()->installEventFilter(this);
  }
  ~ShownCardsWatch() override { m_list.viewport()->removeEventFilter(this); }
  // When the list first painted a card after its last paint without one, from the start of the
  // heartbeat; -1 while its last paint showed none.
  double cardsSince = -1;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint && m_landedAt >= 0) {
      const bool showsACard = showsCards();
      if (!showsACard) {
        cardsSince = -1;
      } else if (cardsSince < 0) {
        cardsSince = m_clock.nowMs();
      }
    }
    return false;
  }

private:
  // A card is laid out where the viewport shows it, at its top or further down.
  bool showsCards() const {
    const QRect shown = m_list.viewport()->rect();
    for (int y = shown.top(); y < shown.bottom(); y += 8) {
      if (const QModelIndex card = m_list.indexAt(QPoint(shown.center().x(), y)); card.isValid()) {
        return m_list.visualRect(card).isValid();
      }
    }
    return false;
  }

  const QListView &m_list;
  const BenchHeartbeat &m_clock;
  const double &m_landedAt;
};

// The hub's first search in a folder of 1,400 case documents that all match it, 200 of them signed
// and none checked yet (a fresh studio each time): from the hits' landing to the paint from which
// on the list shows cards in every paint until the last mark has changed and half a second after
// (`first_card_ms`, the slowest of three), while the checks of the signed files end one after
// another and their marks change on the cards (`marks_ms`, from the landing).
void BM_CaseFolderHubFirstCardsWhileSealsArrive(benchmark::State &state) {
  constexpr int kDocuments = 1400;
  constexpr int kEverySigned = 7;
  constexpr double kFirstCardTargetMs = 250;
  QTemporaryDir files;
  const QString folder = files.filePath(QStringLiteral("dava"));
  QDir().mkpath(folder);
  const UDFSigningIdentity signer = BenchSigning::selfSignedIdentity();
  QStringList signedFiles;
  for (int i = 0; i < kDocuments; ++i) {
    // Every seed that ends in 3 names "icra dairesi".
    const bool isSigned = i % kEverySigned == 0;
    const auto bytes = signedFile(BenchCorpus::caseDocument(std::uint64_t(10 * i + 3)),
                                  isSigned ? Kind::intact : Kind::unsignedFile, signer);
    const QString path = QDir(folder).filePath(QStringLiteral("belge-%1.udf").arg(i, 4, 10, QLatin1Char('0')));
    QFile file(path);
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) {
      state.SkipWithError("cannot write the documents");
      return;
    }
    if (isSigned) {
      signedFiles.append(path);
    }
  }
  double firstCardMs = 0;
  double marksMs = 0;
  for (auto _ : state) {
    BenchStudio studio;
    UDFCaseFolderHubSheetView *view = hubSearchingTheFolder(studio, folder, state);
    if (view == nullptr) {
      return;
    }
    CaseFolderHubUIState &hub = view->state();
    BenchHeartbeat heartbeat;
    double landedAt = -1;
    const auto landed = QObject::connect(&hub, &CaseFolderHubUIState::searchResultsChanged, &hub,
                                         [&] { landedAt = heartbeat.nowMs(); });
    const ShownCardsWatch watch(*view->searchTab()->results(), heartbeat, landedAt);
    heartbeat.start();
    hub.runCaseSearch();
    const bool settled = BenchWebPages::waitUntil(
        [&] { return !hub.isRunning() && everyMarkSettled(studio.model().signatureSeals(), signedFiles); }, kTimeoutMs);
    const double settledAt = heartbeat.nowMs();
    BenchWebPages::pause(500);
    heartbeat.stop();
    QObject::disconnect(landed);
    if (!settled || landedAt < 0 || watch.cardsSince < 0) {
      state.SkipWithError("the search, its cards or its marks did not come");
      return;
    }
    firstCardMs = std::max(firstCardMs, watch.cardsSince - landedAt);
    marksMs = std::max(marksMs, settledAt - landedAt);
    state.counters["hits"] = double(hub.searchHits().size());
    state.SetIterationTime((watch.cardsSince - landedAt) / 1e3);
  }
  state.counters["signed"] = double(signedFiles.size());
  state.counters["first_card_ms"] = firstCardMs;
  state.counters["marks_ms"] = marksMs;
  state.counters["target_first_card_ms"] = kFirstCardTargetMs;
  state.counters["met"] = firstCardMs <= kFirstCardTargetMs ? 1 : 0;
}
BENCHMARK(BM_CaseFolderHubFirstCardsWhileSealsArrive)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}
