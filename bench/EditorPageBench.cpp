// SPDX-License-Identifier: LicenseRef-Proprietary
// The editor page: opening a document into it until it is ready, against the same engine loading
// the standalone page of the same document; saving from it (snapshot, apply, serialise, archive),
// after one key typed and after every block changed, against the core's save alone.
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchWebPages.h"
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"

#include <QJsonDocument>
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
    failed = !BenchWebPages::openPlain(*plain, UDFDocumentConverter::exportHTML(document, QStringLiteral("Bench"))) || failed;
  };
  // Each view's first load also starts its render process.
  ours();
  floor();
  BenchMeasure::compareEachIteration(state, ours, floor, 1.5);
  if (failed) {
    state.SkipWithError("a page did not load");
  }
}
BENCHMARK_CAPTURE(BM_EditorOpen, fifty_pages, Corpus::fiftyPages)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorOpen, twenty_thousand_paragraphs, Corpus::twentyThousandParagraphs)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// What was done in the page before the save: one key typed into one paragraph (the usual
// save, which names every other block), or every block changed, which costs what the full
// snapshot costs: the page states every block, and that snapshot is what is pulled.
enum class Edit { oneKey, everyBlock };

// Types one key into the paragraph `index` blocks into the body, as the keyboard would.
void typeOneKey(UDFEditorWebView &editor, int index) {
  BenchWebPages::run(*editor.page(), QStringLiteral(R"(
(function (index) {
  var zone = document.getElementById('udf-body-zone');
  // A long body's blocks stand in groups of the page's own, and groups in those.
  var blocks = zone.querySelectorAll('#udf-body-zone > :not(.udf-block-group), #udf-body-zone .udf-block-group > :not(.udf-block-group)');
  var block = blocks[index % blocks.length];
  zone.focus();
  var range = document.createRange();
  range.selectNodeContents(block);
  range.collapse(false);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  document.execCommand('insertText', false, 'a');
})(%1))")
                                         .arg(index));
}

QFuture<std::optional<QString>> pullFor(UDFEditorWebView &editor, Edit edit) {
  UDFEditorWebViewController &controller = *editor.controller();
  return edit == Edit::oneKey ? controller.captureChangedBlocksJSON() : controller.captureSnapshotJSON();
}

void BM_EditorSave(benchmark::State &state, Corpus corpus, Edit edit) {
  const UDFDocument document = documentOf(corpus);
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  if (!BenchWebPages::openInEditor(editor, document)) {
    state.SkipWithError("the editor page did not load");
    return;
  }
  const std::optional<UDFEditorLoadedPage> loaded = editor.controller()->loadedPage();
  bool failed = !loaded.has_value();
  qsizetype snapshotSize = 0;
  // Where the time goes: the pull (the page's serialiser and the transfer), the codec, the save.
  double pullSeconds = 1e9;
  double applySeconds = 1e9;
  double archiveSeconds = 1e9;
  const auto ours = [&] {
    std::optional<QString> json;
    pullSeconds = std::min(pullSeconds, BenchMeasure::secondsOf([&] {
                             QFuture<std::optional<QString>> future = pullFor(editor, edit);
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
                              applied.emplace(UDFEditorBridgeCodec::apply(*json, document, loaded ? &*loaded : nullptr));
                            }));
    failed = failed || !applied->ok();
    // As the editor saves: the content.xml text the codec wrote goes into the archive as it is.
    archiveSeconds = std::min(archiveSeconds, BenchMeasure::secondsOf([&] {
                                failed = failed || !applied->ok() || !(*applied)->rawContentXML ||
                                         !UDFZipArchive::createArchive(
                                             {{QStringLiteral("content.xml"), (*applied)->rawContentXML->toUtf8()}});
                              }));
  };
  const auto floor = [&] { failed = !UDFXMLSerializer::serializeToUDFArchive(document) || failed; };
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  int typed = 0;
  for (auto _ : state) {
    if (edit == Edit::oneKey) {
      typeOneKey(editor, 97 * typed++);
    }
    bestFloor = std::min(bestFloor, BenchMeasure::secondsOf(floor));
    const double seconds = BenchMeasure::secondsOf(ours);
    bestOurs = std::min(bestOurs, seconds);
    state.SetIterationTime(seconds);
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 4.0);
  // The share of the codec's time spent reading the JSON alone.
  std::optional<QString> lastJson;
  {
    QFuture<std::optional<QString>> future = pullFor(editor, edit);
    BenchWebPages::waitUntil([&] { return future.isFinished(); }, 60000);
    lastJson = future.isFinished() ? future.result() : std::nullopt;
  }
  const double decodeSeconds = BenchMeasure::secondsOf([&] {
    failed = failed || !lastJson ||
             !UDFEditorSnapshotPayload::decode(lastJson.value_or(QString()).toUtf8(), loaded ? &*loaded : nullptr);
  });
  state.counters["decode_ms"] = decodeSeconds * 1e3;
  const QByteArray utf8 = lastJson.value_or(QString()).toUtf8();
  state.counters["parse_ms"] = BenchMeasure::secondsOf([&] { failed = QJsonDocument::fromJson(utf8).isNull() || failed; }) * 1e3;
  const QString serialise = edit == Edit::oneKey ? QStringLiteral("VelkUDF.serializeChangedBlocks().length")
                                                 : QStringLiteral("VelkUDF.serializeSnapshot().length");
  const double inPage = BenchMeasure::secondsOf([&] { BenchWebPages::run(*editor.page(), serialise); });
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
BENCHMARK_CAPTURE(BM_EditorSave, fifty_pages_one_key, Corpus::fiftyPages, Edit::oneKey)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorSave, fifty_pages_every_block, Corpus::fiftyPages, Edit::everyBlock)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorSave, twenty_thousand_paragraphs_one_key, Corpus::twentyThousandParagraphs, Edit::oneKey)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorSave, twenty_thousand_paragraphs_every_block, Corpus::twentyThousandParagraphs, Edit::everyBlock)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
}
