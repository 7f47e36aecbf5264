// SPDX-License-Identifier: LicenseRef-Proprietary
// Typing and moving the caret in the 20,000-paragraph document: the page's busy time per key
// press, its debounced messages included, the median key and the worst, against the same keys in
// the standalone page of the same document made editable (the engine's own cost of the edit).
#include "app/editor/UDFEditorWebView.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchWebPages.h"
#include "core/convert/UDFDocumentConverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Per key press: from the key event (its time stamp, taken before the page had it) to the end
// of the page's next frame, or of the layout the last handler of the key needs if that comes
// later ("immediate"); plus every callback of a timer or an animation frame that the key's
// handling asked for ("debounced": the page's two messages and what follows them), a timer's
// with the layout it leaves to do, an animation frame's with the rest of that frame. The page's
// timers and frames are wrapped so that each callback is charged to the key whose handling asked
// for it; no frame is asked for that the page would not have had.
constexpr char kInstrumentation[] = R"(
(function () {
  if (window.__benchKeys) { return; }
  var keys = [];
  var current = null;
  var plainSetTimeout = window.setTimeout.bind(window);
  var plainFrame = window.requestAnimationFrame.bind(window);
  // Calls `done` once the frame under way has rendered.
  function afterRendering(done) {
    var channel = new MessageChannel();
    channel.port1.onmessage = done;
    channel.port2.postMessage(0);
  }
  function charged(callback, inFrame) {
    var owner = current;
    return function () {
      var start = performance.now();
      try {
        return callback.apply(this, arguments);
      } finally {
        if (owner && inFrame) {
          afterRendering(function () { owner.debounced += performance.now() - start; });
        } else if (owner) {
          document.body.getBoundingClientRect();
          owner.debounced += performance.now() - start;
        }
      }
    };
  }
  window.setTimeout = function (callback, delay) { return plainSetTimeout(charged(callback, false), delay); };
  window.requestAnimationFrame = function (callback) { return plainFrame(charged(callback, true)); };
  function settle() {
    if (!current) { return; }
    document.body.getBoundingClientRect();
    current.immediate = Math.max(current.immediate, performance.now() - current.start);
  }
  window.addEventListener('keydown', function (event) {
    var key = { start: Math.min(event.timeStamp, performance.now()), immediate: 0, frameStart: 0, debounced: 0 };
    current = key;
    keys.push(key);
    plainFrame(function () {
      key.frameStart = performance.now() - key.start;
      afterRendering(function () { key.immediate = Math.max(key.immediate, performance.now() - key.start); });
    });
  }, true);
  window.addEventListener('input', settle);
  document.addEventListener('selectionchange', settle);
  window.__benchKeys = keys;
})();
)";

constexpr int kPauseMs = 320; // longer than the page's 140 ms debounce and the work after it
constexpr int kKeys = 24;

// Busy milliseconds per key press: before the page is idle again, and in its debounced work.
struct Busy {
  std::vector<double> immediate;
  std::vector<double> debounced;
  // Of `immediate`: to the start of the next frame (the key's way to the page, the engine's
  // edit and the page's handlers, or the wait for the engine's frame tick), and from there on
  // (the frame's rendering, or a handler that ends after it).
  std::vector<double> frameStart;
  std::vector<double> fromFrameStart;

  std::vector<double> total() const {
    std::vector<double> sums;
    for (size_t i = 0; i < immediate.size(); ++i) {
      sums.push_back(immediate[i] + debounced[i]);
    }
    return sums;
  }
};

struct KeyTimes {
  Busy typing;
  Busy caret;
};

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double worst(const std::vector<double> &values) { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }

Busy busyTimes(QWebEnginePage &page) {
  const QJsonArray keys = QJsonDocument::fromJson(
                              BenchWebPages::run(page, QStringLiteral("JSON.stringify(window.__benchKeys)")).toString().toUtf8())
                              .array();
  Busy busy;
  for (const QJsonValue &key : keys) {
    busy.immediate.push_back(key[QLatin1String("immediate")].toDouble());
    busy.debounced.push_back(key[QLatin1String("debounced")].toDouble());
    busy.frameStart.push_back(key[QLatin1String("frameStart")].toDouble());
    busy.fromFrameStart.push_back(busy.immediate.back() - busy.frameStart.back());
  }
  return busy;
}

// One key at a time: a script run after each key waits until the page has handled it, and
// another after the pause until its timers have run, so that keys never queue up behind a
// slow one.
void pressKeys(QWebEnginePage &page, QWidget *target, const std::vector<Qt::Key> &keys) {
  for (const Qt::Key key : keys) {
    QTest::keyClick(target, key);
    BenchWebPages::run(page, QStringLiteral("0"));
    BenchWebPages::pause(kPauseMs);
    BenchWebPages::run(page, QStringLiteral("0"));
  }
}

// Types and moves the caret in the page of `view`, whose editable zone is `zoneSelector`.
std::optional<KeyTimes> measureKeys(QWebEngineView &view, const QString &zoneSelector) {
  QWebEnginePage &page = *view.page();
  if (!BenchWebPages::putCaretIntoMiddle(page, zoneSelector)) {
    return std::nullopt;
  }
  BenchWebPages::run(page, QLatin1String(kInstrumentation));
  QWidget *target = view.focusProxy() ? view.focusProxy() : &view;
  target->setFocus();
  // The first keys of a page warm its caches.
  pressKeys(page, target, {Qt::Key_X, Qt::Key_Y, Qt::Key_Right});
  BenchWebPages::run(page, QStringLiteral("window.__benchKeys.length = 0"));

  std::vector<Qt::Key> typing;
  std::vector<Qt::Key> caret;
  for (int i = 0; i < kKeys; ++i) {
    typing.push_back(i % 6 == 5 ? Qt::Key_Space : Qt::Key(Qt::Key_A + i % 26));
    caret.push_back(i % 3 == 0 ? Qt::Key_Down : i % 3 == 1 ? Qt::Key_Right : Qt::Key_Left);
  }
  KeyTimes times;
  pressKeys(page, target, typing);
  times.typing = busyTimes(page);
  BenchWebPages::run(page, QStringLiteral("window.__benchKeys.length = 0"));
  pressKeys(page, target, caret);
  times.caret = busyTimes(page);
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
