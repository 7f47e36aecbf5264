// SPDX-License-Identifier: LicenseRef-Proprietary
// The editor page: opening a document into it until it is ready, against the same engine loading
// the standalone page of the same document; saving from it (snapshot, apply, serialise, archive),
// against the core's save alone.
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchWebPages.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"

#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

enum class Corpus { fiftyPages, twentyThousandParagraphs };

UDFDocument documentOf(Corpus corpus) {
  return corpus == Corpus::fiftyPages ? BenchCorpus::pagesOfProse(50) : BenchCorpus::largeDocument();
}

void BM_EditorOpen(benchmark::State &state, Corpus corpus) {
  const UDFDocument document = documentOf(corpus);
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  const std::unique_ptr<QWebEngineView> plain(BenchWebPages::newPlainView());
  bool failed = false;
  const auto ours = [&] { failed = !BenchWebPages::openInEditor(editor, document) || failed; };
  const auto floor = [&] {
    failed = !BenchWebPages::openPlain(*plain, UDFDocumentConverter::exportHTML(document, QStringLiteral("Bench"))) ||
             failed;
  };
  // Each view's first load also starts its render process.
  ours();
  floor();
  BenchMeasure::compareEachIteration(state, ours, floor, 1.5);
  if (failed) {
    state.SkipWithError("a page did not load");
  }
}
BENCHMARK_CAPTURE(BM_EditorOpen, fifty_pages, Corpus::fiftyPages)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorOpen, twenty_thousand_paragraphs, Corpus::twentyThousandParagraphs)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_EditorSave(benchmark::State &state, Corpus corpus) {
  const UDFDocument document = documentOf(corpus);
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  if (!BenchWebPages::openInEditor(editor, document)) {
    state.SkipWithError("the editor page did not load");
    return;
  }
  bool failed = false;
  qsizetype snapshotSize = 0;
  // Where the time goes: the pull (the page's serialiser and the transfer), the codec, the save.
  double pullSeconds = 1e9;
  double applySeconds = 1e9;
  double archiveSeconds = 1e9;
  const auto ours = [&] {
    std::optional<QString> json;
    pullSeconds = std::min(pullSeconds, BenchMeasure::secondsOf([&] {
      QFuture<std::optional<QString>> future = editor.controller()->captureSnapshotJSON();
      BenchWebPages::waitUntil([&] { return future.isFinished(); }, 60000);
      json = future.isFinished() ? future.result() : std::nullopt;
    }));
    if (!json) {
      failed = true;
      return;
    }
    snapshotSize = json->size();
    std::optional<UDFResult<UDFDocument, UDFSnapshotDecodeError>> applied;
    applySeconds = std::min(applySeconds, BenchMeasure::secondsOf([&] {
      applied.emplace(UDFEditorBridgeCodec::apply(*json, document));
    }));
    failed = failed || !applied->ok();
    archiveSeconds = std::min(archiveSeconds, BenchMeasure::secondsOf([&] {
      failed = failed || !applied->ok() || !UDFXMLSerializer::serializeToUDFArchive(**applied);
    }));
  };
  const auto floor = [&] { failed = !UDFXMLSerializer::serializeToUDFArchive(document) || failed; };
  BenchMeasure::compareEachIteration(state, ours, floor, 4.0);
  const double inPage = BenchMeasure::secondsOf([&] {
    BenchWebPages::run(*editor.page(), QStringLiteral("VelkUDF.serializeSnapshot().length"));
  });
  const double roundTrip = BenchMeasure::secondsOf([&] { BenchWebPages::run(*editor.page(), QStringLiteral("1")); });
  state.counters["pull_ms"] = pullSeconds * 1e3;
  state.counters["page_serialise_ms"] = (inPage - roundTrip) * 1e3;
  state.counters["apply_ms"] = applySeconds * 1e3;
  state.counters["archive_ms"] = archiveSeconds * 1e3;
  state.counters["snapshot_MB"] = double(snapshotSize) * 2 / BenchMeasure::kMiB;
  if (failed) {
    state.SkipWithError("the page gave no snapshot, or it did not apply or save");
  }
}
BENCHMARK_CAPTURE(BM_EditorSave, fifty_pages, Corpus::fiftyPages)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorSave, twenty_thousand_paragraphs, Corpus::twentyThousandParagraphs)
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}
