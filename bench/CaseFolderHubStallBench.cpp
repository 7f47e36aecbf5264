// SPDX-License-Identifier: LicenseRef-Proprietary
// How long the studio's GUI thread stops answering while the case-folder hub, presented in the
// real window, searches, audits and exports a folder of 2,000 documents: the longest gap of a
// 5 ms heartbeat timer beside each run, results landing in the hub's lists included.
#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/UDFCaseFolderHubSheetView.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchHeartbeat.h"
#include "bench/BenchStudio.h"
#include "bench/BenchWebPages.h"
#include "core/format/UDFXMLSerializer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr int kDocuments = 2000;
constexpr double kHubStallTargetMs = 50;
constexpr int kHubTimeoutMs = 1'800'000;
constexpr int kSettleMs = 1000;
// PDF pages cost about a second and a half a file on the shared machine, so the whole folder
// would take most of an hour: the PDF run is watched for this long, then the hub is closed as
// a user would, which stops the run before its next file. The stall is that of the run so far.
constexpr int kPdfBudgetMs = 240'000;

bool writeCaseFolder(const QString &folder) {
  QDir().mkpath(folder);
  for (int i = 0; i < kDocuments; ++i) {
    const auto archive = UDFXMLSerializer::serializeToUDFArchive(BenchCorpus::caseDocument(std::uint64_t(i)));
    QFile file(QDir(folder).filePath(QStringLiteral("belge-%1.udf").arg(i, 4, 10, QLatin1Char('0'))));
    if (!archive || !file.open(QIODevice::WriteOnly) || file.write(*archive) != archive->size()) {
      return false;
    }
  }
  return true;
}

// Lets the window and the hub come on screen before a run is measured: presenting the hub
// returns before the window has been polished, laid out and painted the first time, which is
// the opening's work, not that of the first run (a user cannot press Search before).
void settleOnScreen(QWidget &sheet) {
  BenchWebPages::waitUntil(
      [&sheet] {
        return sheet.isVisible() && sheet.window()->windowHandle() != nullptr && sheet.window()->windowHandle()->isExposed();
      },
      kHubTimeoutMs);
  BenchWebPages::pause(kSettleMs);
}

// Writes the folder, presents the hub on it in the studio's window and lets both come on
// screen: the hub's view, or nothing (the benchmark then says why).
UDFCaseFolderHubSheetView *openSettledHub(benchmark::State &state, BenchStudio &studio) {
  const QString folder = studio.path(QStringLiteral("dava"));
  if (!writeCaseFolder(folder)) {
    state.SkipWithError("cannot write the generated folder");
    return nullptr;
  }
  if (!studio.finish(studio.model().openSingleFile(folder), kHubTimeoutMs)) {
    state.SkipWithError("the hub did not open");
    return nullptr;
  }
  auto *view = studio.window().findChild<UDFCaseFolderHubSheetView *>();
  if (view == nullptr) {
    state.SkipWithError("the window presents no hub");
    return nullptr;
  }
  settleOnScreen(*view);
  return view;
}

// Starts a run of the hub and waits for its end under the heartbeat: the run's time and the
// longest stall, or nothing when it did not end in time.
bool measureRun(benchmark::State &state, const std::string &name, CaseFolderHubUIState &hub, const std::function<void()> &start,
                bool &met) {
  BenchHeartbeat heartbeat;
  QElapsedTimer clock;
  heartbeat.start();
  clock.start();
  start();
  const bool ended = BenchWebPages::waitUntil([&hub] { return !hub.isRunning(); }, kHubTimeoutMs);
  const double totalMs = double(clock.nsecsElapsed()) / 1e6;
  heartbeat.stop();
  if (!ended || hub.errorMessage()) {
    state.counters[name + "_failed"] = 1;
    met = false;
    return false;
  }
  state.counters[name + "_ms"] = totalMs;
  state.counters[name + "_stall_ms"] = heartbeat.longestGapMs();
  met = met && heartbeat.longestGapMs() <= kHubStallTargetMs;
  return true;
}

// The PDF export for at most kPdfBudgetMs, then the hub closed: the files written, the time
// per file and the longest stall, closing included.
void measurePdfExport(benchmark::State &state, CaseFolderHubUIState &hub, bool &met) {
  BenchHeartbeat heartbeat;
  QElapsedTimer clock;
  heartbeat.start();
  clock.start();
  hub.runBatchExport();
  const bool ended = BenchWebPages::waitUntil([&hub] { return !hub.isRunning(); }, kPdfBudgetMs);
  const double files = ended ? double(kDocuments) : hub.progressFraction() * kDocuments;
  const double elapsedMs = double(clock.nsecsElapsed()) / 1e6;
  if (!ended) {
    hub.close();
    BenchWebPages::waitUntil([] { return false; }, 500); // the sheet goes
  }
  heartbeat.stop();
  state.counters["pdf_export_files"] = files;
  state.counters["pdf_export_ms"] = elapsedMs;
  state.counters["pdf_export_per_file_ms"] = files > 0 ? elapsedMs / files : 0;
  state.counters["pdf_export_stall_ms"] = heartbeat.longestGapMs();
  met = met && files > 0 && heartbeat.longestGapMs() <= kHubStallTargetMs;
}

void BM_CaseFolderHubStallTwoThousand(benchmark::State &state) {
  BenchStudio studio;
  bool met = true;
  for (auto _ : state) {
    UDFCaseFolderHubSheetView *view = openSettledHub(state, studio);
    if (view == nullptr) {
      return;
    }
    CaseFolderHubUIState &hub = view->state();
    hub.setQuery(QStringLiteral("icra dairesi"));
    measureRun(
        state, "search", hub, [&hub] { hub.runCaseSearch(); }, met);
    state.counters["hits"] = double(hub.searchHits().size());
    measureRun(
        state, "verify", hub, [&hub] { hub.runBatchVerify(); }, met);
    state.counters["audited"] = double(hub.verifyItems().size());
    hub.setExportFormat(UDFExportFormat::docx);
    hub.setOutputFolder(studio.path(QStringLiteral("cikti-docx")));
    if (measureRun(
            state, "docx_export", hub, [&hub] { hub.runBatchExport(); }, met)) {
      state.counters["docx_export_per_file_ms"] = state.counters["docx_export_ms"] / kDocuments;
    }
    hub.setExportFormat(UDFExportFormat::pdf);
    hub.setOutputFolder(studio.path(QStringLiteral("cikti-pdf")));
    state.SetIterationTime(state.counters["search_ms"] / 1e3);
    measurePdfExport(state, hub, met); // last: it may close the hub
  }
  state.counters["target_stall_ms"] = kHubStallTargetMs;
  state.counters["met"] = met ? 1 : 0;
}
BENCHMARK(BM_CaseFolderHubStallTwoThousand)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The search alone, again and again in one showing of the hub, for a profile of the GUI thread
// and to see where its stall falls: while the files are read (`reading_stall_ms`: their
// progress reports) or once the hits land (`landing_stall_ms`: the handover, the list's model and
// its first cards, the summary; the cards after the first batch are laid out in the half second
// watched after the run). The worst of the runs; `search_ms` is the fastest.
void BM_CaseFolderHubSearchStallTwoThousand(benchmark::State &state) {
  BenchStudio studio;
  UDFCaseFolderHubSheetView *view = openSettledHub(state, studio);
  if (view == nullptr) {
    return;
  }
  CaseFolderHubUIState &hub = view->state();
  hub.setQuery(QStringLiteral("icra dairesi"));
  double fastestMs = 0;
  double readingStallMs = 0;
  double landingStallMs = 0;
  for (auto _ : state) {
    BenchHeartbeat heartbeat;
    double landedMs = -1;
    const auto landed = QObject::connect(&hub, &CaseFolderHubUIState::searchResultsChanged, &hub,
                                         [&] { landedMs = heartbeat.nowMs(); });
    heartbeat.start();
    hub.runCaseSearch();
    const bool ended = BenchWebPages::waitUntil([&hub] { return !hub.isRunning(); }, kHubTimeoutMs);
    const double searchMs = heartbeat.nowMs();
    BenchWebPages::pause(500);
    heartbeat.stop();
    QObject::disconnect(landed);
    if (!ended || landedMs < 0) {
      state.SkipWithError("the search did not end");
      return;
    }
    state.SetIterationTime(searchMs / 1e3);
    fastestMs = fastestMs > 0 ? std::min(fastestMs, searchMs) : searchMs;
    readingStallMs = std::max(readingStallMs, heartbeat.longestGapEndingBetweenMs(0, landedMs));
    landingStallMs = std::max(landingStallMs, heartbeat.longestGapEndingBetweenMs(landedMs, heartbeat.nowMs()));
  }
  state.counters["search_ms"] = fastestMs;
  state.counters["hits"] = double(hub.searchHits().size());
  state.counters["reading_stall_ms"] = readingStallMs;
  state.counters["landing_stall_ms"] = landingStallMs;
  state.counters["target_stall_ms"] = kHubStallTargetMs;
  state.counters["met"] = std::max(readingStallMs, landingStallMs) <= kHubStallTargetMs ? 1 : 0;
}
BENCHMARK(BM_CaseFolderHubSearchStallTwoThousand)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}
