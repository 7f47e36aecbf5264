// SPDX-License-Identifier: LicenseRef-Proprietary
// A long document's body copied whole in the studio window and pasted at its end, then saved at
// once, while the page still measures the pasted groups: from the save until the file on disk
// holds the paste, against writing that very document's file.
#include "app/editor/UDFEditorWebView.h"
#include "app/studio/UDFDocumentTab.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchStudio.h"
#include "bench/BenchWebPages.h"
#include "core/format/UDFDocumentService.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QWebEnginePage>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kTimeoutMs = 600'000;
const QString kBodyParagraphs = QStringLiteral("document.querySelectorAll('#udf-body-zone p.udf-p').length");

// The file's size and time, which an atomic save changes at once.
QString stamp(const QString &path) {
  const QFileInfo info(path);
  return QString::number(info.size()) + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch());
}

void BM_EditorPasteThenSave(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument(int(state.range(0)));
  UDFDocument doubled = document;
  doubled.blocks.insert(doubled.blocks.end(), document.blocks.begin(), document.blocks.end());
  bool failed = false;
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  double worstOurs = 0;
  double paste = 0;
  int pasted = 0;
  for (auto _ : state) {
    BenchStudio studio;
    const QString file = studio.path(QStringLiteral("uzun.udf"));
    if (!studio.writeDocument(document, file) || !studio.finishWithPageLoaded(studio.model().openSingleFile(file), kTimeoutMs)) {
      state.SkipWithError("the document did not open");
      return;
    }
    UDFEditorWebView &editor = *studio.window().editorView();
    QWebEnginePage &page = *editor.page();
    const int copied = BenchWebPages::run(page, kBodyParagraphs).toInt();
    if (!BenchWebPages::copyWholeBody(editor)) {
      state.SkipWithError("the page copied nothing");
      return;
    }
    QWidget *keys = editor.focusProxy() != nullptr ? editor.focusProxy() : &editor;
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    const double pasteSeconds = BenchMeasure::secondsOf([&] {
      page.triggerAction(QWebEnginePage::Paste);
      failed = !BenchWebPages::waitUntil([&] { return BenchWebPages::run(page, kBodyParagraphs).toInt() >= 2 * copied; },
                                         kTimeoutMs) ||
               failed;
    });
    pasted = BenchWebPages::run(page, kBodyParagraphs).toInt() - copied;
    paste = std::max(paste, pasteSeconds);
    // Saved as soon as the paste is in, while the groups it made are still being measured.
    const QString before = stamp(file);
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<bool> saving = studio.model().saveActiveDocument(false);
    const bool written = BenchWebPages::waitUntil([&] { return stamp(file) != before; }, kTimeoutMs);
    const double ours = double(clock.nsecsElapsed()) / 1e9;
    failed = !written || !studio.finish(std::move(saving), kTimeoutMs) || failed;
    const auto reopened = UDFDocumentService::openFile(file);
    failed = !reopened.ok() || reopened->blocks.size() != doubled.blocks.size() || failed;
    const double floor = BenchMeasure::secondsOf(
        [&] { failed = !studio.writeDocument(doubled, studio.path(QStringLiteral("floor.udf"))) || failed; });
    bestOurs = std::min(bestOurs, ours);
    worstOurs = std::max(worstOurs, ours);
    bestFloor = std::min(bestFloor, floor);
    state.SetIterationTime(ours);
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 4.0);
  state.counters["worst_ms"] = worstOurs * 1000;
  state.counters["paste_ms"] = paste * 1000;
  state.counters["pasted_paragraphs"] = pasted;
  if (failed) {
    state.SkipWithError("the paste never arrived, or the file never held it");
  }
}
BENCHMARK(BM_EditorPasteThenSave)->Arg(5000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}
