// SPDX-License-Identifier: LicenseRef-Proprietary
// How long the studio's GUI thread stops answering while it opens, saves and exports the
// 20,000-paragraph document in the real window, and while it exports a case folder of 200
// documents to PDF: the longest gap of a 5 ms heartbeat timer, beside each operation's total.
#include "app/editor/UDFEditorWebView.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioExports.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchHeartbeat.h"
#include "bench/BenchStudio.h"
#include "bench/BenchWebPages.h"
#include "core/folders/UDFBatchExportRun.h"
#include "core/format/UDFXMLSerializer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

namespace {

constexpr double kStallTargetMs = 50;
constexpr int kTimeoutMs = 600'000;

struct Measured {
  double totalMs = 0;
  double stallMs = 0;
  // The stall less what the machine took of the thread's processor within it, and the longest
  // time it took any processor away (see BenchProcessorWitness); none where the witness may not
  // run at real-time priority.
  std::optional<double> ownStallMs;
  std::optional<double> processorTakenMs;
  QString witnessRefusal;
};

// Runs `operation` (which returns once it is done) under the heartbeat.
std::optional<Measured> measure(const std::function<bool()> &operation) {
  BenchHeartbeat heartbeat;
  QElapsedTimer clock;
  heartbeat.start();
  clock.start();
  const bool done = operation();
  const double total = double(clock.nsecsElapsed()) / 1e6;
  heartbeat.stop();
  if (!done) {
    return std::nullopt;
  }
  return Measured{total, heartbeat.longestGapMs(), heartbeat.longestOwnGapMs(), heartbeat.longestProcessorTakenMs(),
                  heartbeat.witnessRefusal()};
}

void report(benchmark::State &state, const std::string &name, const Measured &measured, bool &met) {
  state.counters[name + "_ms"] = measured.totalMs;
  state.counters[name + "_stall_ms"] = measured.stallMs;
  if (measured.ownStallMs && measured.processorTakenMs) {
    state.counters[name + "_own_stall_ms"] = *measured.ownStallMs;
    state.counters[name + "_processor_taken_ms"] = *measured.processorTakenMs;
  } else {
    state.SetLabel("own stall not available: the processors' witness may not run at real-time priority (" +
                   measured.witnessRefusal.toStdString() + ")");
  }
  met = met && measured.stallMs <= kStallTargetMs;
}

void BM_StudioStallTwentyThousandParagraphs(benchmark::State &state) {
  BenchStudio studio;
  const QString file = studio.path(QStringLiteral("uzun.udf"));
  if (!studio.writeDocument(BenchCorpus::largeDocument(), file)) {
    state.SkipWithError("cannot write the document");
    return;
  }
  bool met = true;
  for (auto _ : state) {
    const auto opened = measure([&] { return studio.finishWithPageLoaded(studio.model().openSingleFile(file), kTimeoutMs); });
    if (!opened) {
      state.SkipWithError("the document did not open");
      return;
    }
    report(state, "open", *opened, met);
    // One key typed, so the save has something to pull.
    UDFEditorWebView *view = studio.window().editorView();
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_X);
    // The page tells of the change once it has counted the long body again, which can take
    // seconds; a save started before that pulls the key but leaves the tab marked changed.
    if (!QTest::qWaitFor([&] { return studio.model().activeTab()->isDirty(); }, 30'000)) {
      state.SkipWithError("the typed key never reached the document");
      return;
    }
    const auto saved = measure([&] { return studio.finish(studio.model().saveActiveDocument(false), kTimeoutMs); });
    if (!saved || studio.model().activeTab()->isDirty()) {
      state.SkipWithError("the document was not saved");
      return;
    }
    report(state, "save", *saved, met);
    for (const UDFExportFormat format : {UDFExportFormat::docx, UDFExportFormat::pdf}) {
      const QString output = studio.path(QStringLiteral("uzun.") + format.fileExtension());
      studio.answerSavePanelsWith(output);
      const auto exported = measure(
          [&] { return studio.finish(studio.model().exports().exportActiveDocument(format), kTimeoutMs); });
      const std::string name = format.fileExtension().toStdString() + "_export";
      if (!exported || !QFile::exists(output)) {
        // Reported, not fatal: the other operations' figures still stand.
        state.counters[name + "_failed"] = 1;
        met = false;
        continue;
      }
      report(state, name, *exported, met);
    }
    state.SetIterationTime(opened->totalMs / 1e3);
  }
  state.counters["target_stall_ms"] = kStallTargetMs;
  state.counters["met"] = met ? 1 : 0;
}
BENCHMARK(BM_StudioStallTwentyThousandParagraphs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StudioStallBatchExportPDF(benchmark::State &state) {
  constexpr int kDocuments = 200;
  QTemporaryDir folder;
  const QString source = folder.filePath(QStringLiteral("dava"));
  QDir().mkpath(source);
  for (int i = 0; i < kDocuments; ++i) {
    const auto archive = UDFXMLSerializer::serializeToUDFArchive(BenchCorpus::caseDocument(std::uint64_t(i)));
    QFile file(QDir(source).filePath(QStringLiteral("belge-%1.udf").arg(i, 3, 10, QLatin1Char('0'))));
    if (!archive || !file.open(QIODevice::WriteOnly) || file.write(*archive) != archive->size()) {
      state.SkipWithError("cannot write the generated folder");
      return;
    }
  }
  std::optional<UDFBatchExportRun::Result> result;
  std::optional<Measured> measured;
  for (auto _ : state) {
    UDFBatchExportRun run(source, UDFExportFormat::pdf, folder.filePath(QStringLiteral("cikti")), false);
    QObject::connect(&run, &UDFBatchExportRun::finished, &run,
                     [&result](const UDFBatchExportRun::Result &finished) { result = finished; });
    measured = measure([&] {
      run.start();
      return BenchWebPages::waitUntil([&] { return result.has_value(); }, kTimeoutMs * 3);
    });
    state.SetIterationTime(measured ? measured->totalMs / 1e3 : 0);
  }
  if (!measured || !result || !result->ok() || result->value().succeededURLs.size() != kDocuments) {
    state.SkipWithError("the folder was not exported");
    return;
  }
  bool met = true;
  report(state, "batch_pdf", *measured, met);
  state.counters["per_file_ms"] = measured->totalMs / kDocuments;
  state.counters["target_stall_ms"] = kStallTargetMs;
  state.counters["met"] = met ? 1 : 0;
}
BENCHMARK(BM_StudioStallBatchExportPDF)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}
