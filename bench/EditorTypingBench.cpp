// SPDX-License-Identifier: LicenseRef-Proprietary
// Typing and moving the caret in the 20,000-paragraph document: the page's busy time per key
// press, its debounced messages included, the median key and the worst, against the same keys in
// the standalone page of the same document made editable (the engine's own cost of the edit).
#include "app/editor/UDFEditorWebView.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchKeyPresses.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchWebPages.h"
#include "core/convert/UDFDocumentConverter.h"

#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kKeys = 24;

struct KeyTimes {
  BenchKeyPresses::Busy typing;
  BenchKeyPresses::Busy caret;
};

using BenchKeyPresses::median;
using BenchKeyPresses::worst;

// Types and moves the caret in the page of `view`, whose editable zone is `zoneSelector`.
std::optional<KeyTimes> measureKeys(QWebEngineView &view, const QString &zoneSelector) {
  QWebEnginePage &page = *view.page();
  if (!BenchWebPages::putCaretIntoMiddle(page, zoneSelector)) {
    return std::nullopt;
  }
  BenchKeyPresses::watch(page);
  QWidget *target = view.focusProxy() ? view.focusProxy() : &view;
  target->setFocus();
  // The first keys of a page warm its caches.
  BenchKeyPresses::press(page, target,
                         {{Qt::Key_X, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}});
  BenchKeyPresses::forget(page);

  std::vector<BenchKeyPresses::Press> typing;
  std::vector<BenchKeyPresses::Press> caret;
  for (int i = 0; i < kKeys; ++i) {
    typing.push_back({i % 6 == 5 ? Qt::Key_Space : Qt::Key(Qt::Key_A + i % 26), Qt::NoModifier});
    caret.push_back({i % 3 == 0 ? Qt::Key_Down : i % 3 == 1 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier});
  }
  KeyTimes times;
  BenchKeyPresses::press(page, target, typing);
  times.typing = BenchKeyPresses::busyTimes(page);
  BenchKeyPresses::forget(page);
  BenchKeyPresses::press(page, target, caret);
  times.caret = BenchKeyPresses::busyTimes(page);
  if (times.typing.immediate.size() != typing.size() || times.caret.immediate.size() != caret.size()) {
    return std::nullopt;
  }
  return times;
}

void BM_EditorTypingTwentyThousandParagraphs(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument();
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  const std::unique_ptr<QWebEngineView> plain(BenchWebPages::newPlainView());
  if (!BenchWebPages::openInEditor(editor, document) ||
      !BenchWebPages::openPlain(*plain, UDFDocumentConverter::exportHTML(document, QStringLiteral("Bench")))) {
    state.SkipWithError("a page did not load");
    return;
  }
  std::optional<KeyTimes> ours;
  std::optional<KeyTimes> floor;
  for (auto _ : state) {
    editor.activateWindow();
    ours = measureKeys(editor, QStringLiteral("#udf-body-zone"));
    plain->activateWindow();
    floor = measureKeys(*plain, QStringLiteral("body"));
    state.SetIterationTime(ours ? median(ours->typing.total()) / 1e3 : 0);
  }
  if (!ours || !floor) {
    state.SkipWithError("the key presses did not all reach a page");
    return;
  }
  // Typing is judged per key: the median key and the worst, each within a frame.
  constexpr double kFrameMs = 16;
  const double typing = median(ours->typing.total());
  const double caret = median(ours->caret.total());
  const double typingWorst = worst(ours->typing.total());
  const double caretWorst = worst(ours->caret.total());
  state.counters["typing_ms"] = typing;
  state.counters["typing_worst_ms"] = typingWorst;
  state.counters["caret_ms"] = caret;
  state.counters["caret_worst_ms"] = caretWorst;
  state.counters["typing_floor_ms"] = median(floor->typing.total());
  state.counters["typing_floor_worst_ms"] = worst(floor->typing.total());
  state.counters["caret_floor_ms"] = median(floor->caret.total());
  state.counters["caret_floor_worst_ms"] = worst(floor->caret.total());
  state.counters["typing_debounced_ms"] = median(ours->typing.debounced);
  state.counters["caret_debounced_ms"] = median(ours->caret.debounced);
  // Where a typed key's time goes: before its frame starts, and in the frame.
  state.counters["typing_frame_start_ms"] = median(ours->typing.frameStart);
  state.counters["typing_frame_start_worst_ms"] = worst(ours->typing.frameStart);
  state.counters["typing_in_frame_ms"] = median(ours->typing.fromFrameStart);
  state.counters["typing_in_frame_worst_ms"] = worst(ours->typing.fromFrameStart);
  state.counters["target_ms"] = kFrameMs;
  state.counters["met"] = typingWorst < kFrameMs && caretWorst < kFrameMs ? 1 : 0;
}
BENCHMARK(BM_EditorTypingTwentyThousandParagraphs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}
