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

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

constexpr int kDocuments = 2000;
constexpr double kHubStallTargetMs = 50;
constexpr int kHubTimeoutMs = 1'800'000;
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
  const QString folder = studio.path(QStringLiteral("dava"));
  if (!writeCaseFolder(folder)) {
    state.SkipWithError("cannot write the generated folder");
    return;
  }
  bool met = true;
  for (auto _ : state) {
    if (!studio.finish(studio.model().openSingleFile(folder), kHubTimeoutMs)) {
      state.SkipWithError("the hub did not open");
      return;
    }
    auto *view = studio.window().findChild<UDFCaseFolderHubSheetView *>();
    if (view == nullptr) {
      state.SkipWithError("the window presents no hub");
      return;
    }
    CaseFolderHubUIState &hub = view->state();
    hub.setQuery(QStringLiteral("icra dairesi"));
    measureRun(state, "search", hub, [&hub] { hub.runCaseSearch(); }, met);
    state.counters["hits"] = double(hub.searchHits().size());
    measureRun(state, "verify", hub, [&hub] { hub.runBatchVerify(); }, met);
    state.counters["audited"] = double(hub.verifyItems().size());
    hub.setExportFormat(UDFExportFormat::docx);
    hub.setOutputFolder(studio.path(QStringLiteral("cikti-docx")));
    if (measureRun(state, "docx_export", hub, [&hub] { hub.runBatchExport(); }, met)) {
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

}
