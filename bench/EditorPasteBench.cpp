// SPDX-License-Identifier: LicenseRef-Proprietary
// Pasting a long document's body, copied whole in the editor page or in a word processor, into a
// new document's page, against opening the same document in the editor: a paste costs in
// proportion to its size. Copying the whole body, against pasting what it copied.
#include "app/editor/UDFEditorScriptText.h"
#include "app/editor/UDFEditorWebView.h"
#include "bench/BenchClipboards.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchHeartbeat.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchWebPages.h"
#include "core/convert/html/UDFHTMLPaste.h"
#include "core/templates/UDFTemplateLibrary.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QWebEnginePage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

const QString kBodyParagraphs = QStringLiteral("document.querySelectorAll('#udf-body-zone p.udf-p').length");

// The page keeps the longest task it ran from now on (the time it could not answer a key).
void watchLongTasks(QWebEnginePage &page) {
  BenchWebPages::run(page, QStringLiteral("window.__longestTask = 0;"
                                          "new PerformanceObserver(function (list) {"
                                          "  list.getEntries().forEach(function (entry) {"
                                          "    window.__longestTask = Math.max(window.__longestTask, entry.duration);"
                                          "  });"
                                          "}).observe({ entryTypes: ['longtask'] });"));
}

// How long after now the page keeps failing to answer a script at once: pings it until it has
// answered every ping within `kPromptAnswerMs` for a second, and gives the time from now to the
// answer of the last slow one (0 when none was slow); a minute at most.
double busyForMs(QWebEnginePage &page) {
  constexpr double kPromptAnswerMs = 50;
  constexpr double kQuietMs = 1000;
  constexpr double kLongestMs = 60000;
  QElapsedTimer clock;
  clock.start();
  double lastSlowAnswer = 0;
  while (clock.elapsed() - lastSlowAnswer < kQuietMs && clock.elapsed() < kLongestMs) {
    const double sent = double(clock.elapsed());
    BenchWebPages::run(page, QStringLiteral("1"));
    const double answered = double(clock.elapsed());
    if (answered - sent > kPromptAnswerMs) {
      lastSlowAnswer = answered;
    }
    BenchWebPages::pause(20);
  }
  return lastSlowAnswer;
}

// Pastes the clipboard at the start of the page's body and waits until the page holds `paragraphs`
// body paragraphs; the seconds that took, or nothing when it never did.
std::optional<double> pasteUntil(UDFEditorWebView &editor, int paragraphs) {
  QWebEnginePage &page = *editor.page();
  bool done = false;
  const double seconds = BenchMeasure::secondsOf([&] {
    page.triggerAction(QWebEnginePage::Paste);
    done = BenchWebPages::waitUntil([&] { return BenchWebPages::run(page, kBodyParagraphs).toInt() >= paragraphs; }, 600000);
  });
  return done ? std::optional<double>(seconds) : std::nullopt;
}

// The body of `source` copied whole in the editor page and pasted into `target` (the caret where
// `placeCaret` puts it, or where a new page puts it: at the start of its body): from the paste until
// the page holds every pasted paragraph, against the editor opening `floor`.
void measurePaste(benchmark::State &state, const UDFDocument &source, const UDFDocument &target, const UDFDocument &floor,
                  const QString &placeCaret = {}) {
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  editor.setFocus();
  if (!BenchWebPages::openInEditor(editor, source)) {
    state.SkipWithError("the editor page did not load");
    return;
  }
  const int copied = BenchWebPages::run(*editor.page(), kBodyParagraphs).toInt();
  if (!BenchWebPages::copyWholeBody(editor)) {
    state.SkipWithError("the page copied nothing");
    return;
  }
  const qsizetype markup = QApplication::clipboard()->mimeData()->html().size();
  bool failed = false;
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  double stall = 0;
  double longestTask = 0;
  BenchHeartbeat heartbeat;
  for (auto _ : state) {
    failed = !BenchWebPages::openInEditor(editor, target) || failed;
    const int before = BenchWebPages::run(*editor.page(), kBodyParagraphs).toInt();
    if (!placeCaret.isEmpty()) {
      BenchWebPages::run(*editor.page(), placeCaret);
    }
    watchLongTasks(*editor.page());
    heartbeat.start();
    const std::optional<double> pasted = pasteUntil(editor, before + copied);
    heartbeat.stop();
    failed = !pasted || failed;
    stall = std::max(stall, heartbeat.longestGapMs());
    // Long tasks are reported a moment after they end.
    BenchWebPages::pause(200);
    longestTask = std::max(longestTask, BenchWebPages::run(*editor.page(), QStringLiteral("window.__longestTask")).toDouble());
    const double opening = BenchMeasure::secondsOf([&] { failed = !BenchWebPages::openInEditor(editor, floor) || failed; });
    bestFloor = std::min(bestFloor, opening);
    bestOurs = std::min(bestOurs, pasted.value_or(1e9));
    state.SetIterationTime(pasted.value_or(0));
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 1.0);
  state.counters["paragraphs"] = copied;
  state.counters["markup_MB"] = double(markup) * 2 / BenchMeasure::kMiB;
  state.counters["stall_ms"] = stall;
  state.counters["page_longest_task_ms"] = longestTask;
  if (failed) {
    state.SkipWithError("a page did not load, or the paste never arrived");
  }
}

// Into a new document (its one empty line stays after the pasted ones), against opening the copied
// document.
void BM_EditorPaste(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument(int(state.range(0)));
  measurePaste(state, document, UDFTemplateLibrary::makeBlankA4(), document);
}
BENCHMARK(BM_EditorPaste)->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The body of `largeDocument(n)` selected whole in the editor page (Select All, `select_all_ms`
// until the page answers again) and copied (`QWebEnginePage::Copy` until the clipboard holds the
// markup), against pasting that copy into a new blank document's page until the page holds every
// pasted paragraph: a copy takes no longer than the paste of what it copied.
void BM_EditorCopy(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument(int(state.range(0)));
  const UDFDocument blank = UDFTemplateLibrary::makeBlankA4();
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  editor.setFocus();
  bool failed = false;
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  double bestSelect = 1e9;
  double busyAfter = 0;
  int copied = 0;
  for (auto _ : state) {
    failed = !BenchWebPages::openInEditor(editor, document) || failed;
    QWebEnginePage &page = *editor.page();
    copied = BenchWebPages::run(page, kBodyParagraphs).toInt();
    QApplication::clipboard()->clear();
    const double selecting = BenchMeasure::secondsOf([&] {
      editor.selectAllText();
      BenchWebPages::run(page, QStringLiteral("1"));
    });
    bool done = false;
    const double copying = BenchMeasure::secondsOf([&] {
      page.triggerAction(QWebEnginePage::Copy);
      done = BenchWebPages::waitUntil(
          [] {
            const QMimeData *data = QApplication::clipboard()->mimeData();
            return data != nullptr && data->hasHtml();
          },
          600000);
    });
    failed = !done || failed;
    busyAfter = std::max(busyAfter, busyForMs(page));
    failed = !BenchWebPages::openInEditor(editor, blank) || failed;
    const int before = BenchWebPages::run(*editor.page(), kBodyParagraphs).toInt();
    const std::optional<double> pasted = pasteUntil(editor, before + copied);
    failed = !pasted || failed;
    bestSelect = std::min(bestSelect, selecting);
    bestOurs = std::min(bestOurs, copying);
    bestFloor = std::min(bestFloor, pasted.value_or(1e9));
    state.SetIterationTime(copying);
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 1.0);
  state.counters["paragraphs"] = copied;
  state.counters["select_all_ms"] = bestSelect * 1000;
  state.counters["busy_after_ms"] = busyAfter;
  if (failed) {
    state.SkipWithError("a page did not load, the copy never reached the clipboard or the paste never arrived");
  }
}
BENCHMARK(BM_EditorCopy)->Arg(20000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A new document whose body is a one-cell table, an empty line in its cell, and a line after it;
// with `blocks`, those blocks stand in the cell before its empty line, as a paste of them there
// leaves it.
UDFDocument tableToPasteInto(const std::vector<UDFBlock> &blocks) {
  UDFDocument document = UDFTemplateLibrary::makeBlankA4();
  UDFTableCell cell;
  cell.blocks = blocks;
  cell.blocks.push_back(UDFBlock::paragraph(UDFParagraph{}));
  UDFTableRow row;
  row.cells.push_back(std::move(cell));
  document.blocks = {UDFBlock::table(UDFTable::make(QStringLiteral("Tablo"), 1, {}, QStringLiteral("borderCell"), {row})),
                     UDFBlock::paragraph(UDFParagraph{})};
  return document;
}

const QString kCaretIntoTheCell = QStringLiteral(
    "(function () { var p = document.querySelector('#udf-body-zone td p.udf-p');"
    " document.getElementById('udf-body-zone').focus(); var r = document.createRange(); r.setStart(p, 0);"
    " getSelection().removeAllRanges(); getSelection().addRange(r); return 1; })()");

// Onto the empty line in the cell of a new document's one table, against opening the document the
// paste makes (the lines in the cell), which lays the same cell out.
void BM_EditorPasteIntoCell(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument(int(state.range(0)));
  measurePaste(state, document, tableToPasteInto({}), tableToPasteInto(document.blocks), kCaretIntoTheCell);
}
BENCHMARK(BM_EditorPasteIntoCell)->Arg(1000)->Arg(2000)->Arg(4000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The page takes the core's answer: putting its blocks in is the page's own paste of blocks, which
// BM_EditorPaste measures. A long answer comes in pieces, the last call joining them.
const QString kReceiveAnswer = QStringLiteral("window.__answered = false; window.__pieces = [];"
                                              "window.VelkUDF.receivePastedHTML = function (id, markup) {"
                                              "  window.__answer = markup;"
                                              "  window.__answered = markup.length > 0;"
                                              "};"
                                              "window.VelkUDF.receivePastedPiece = function (id, piece) {"
                                              "  window.__pieces.push(piece);"
                                              "};"
                                              "window.VelkUDF.receiveLastPastedPiece = function (id) {"
                                              "  window.VelkUDF.receivePastedHTML(id, window.__pieces.join(''));"
                                              "};");

// The clipboard as the page holds it when the user pastes: read from the clipboard, not yet sent.
void holdClipboard(QWebEnginePage &page, const QString &html) {
  BenchWebPages::run(page, QStringLiteral("window.__clipboard = %1; 1").arg(UDFEditorScriptText::jsString(html)));
}

const QString kPostClipboard = QStringLiteral(
    "window.webkit.messageHandlers.pasteHTML.postMessage({ id: 1, html: window.__clipboard, pictures: [],"
    " paragraph: { family: 'Times New Roman', size: 12, lineSpacing: 1.15, spaceAbove: 0, spaceBelow: 4 },"
    " textWidth: 467.72, firstListId: 1 }); 1");

// A long document copied whole in a word processor (its clipboard's HTML, BenchClipboards), pasted
// into a new blank document's page through the bridge: from the page's post of the clipboard until
// it holds the core's answer, the blocks as the renderer writes them (read on a worker, handed back
// in one script call), against the editor opening the same document. `read_ms` is the core's
// reading and rendering alone; `stall_ms` the GUI thread's longest heartbeat gap meanwhile (the
// message and the answer cross it); `page_longest_task_ms` the page's longest task. `whole_paste_ms`
// is the whole paste as the user makes it: the clipboard pasted into a new blank document's page
// (`QWebEnginePage::Paste`) until the page holds every pasted paragraph.
void BM_EditorPasteOtherProgram(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument(int(state.range(0)));
  const UDFDocument blank = UDFTemplateLibrary::makeBlankA4();
  const QString clipboard = BenchClipboards::wordClipboardOf(document);
  UDFHTMLPasted pasted;
  const double read = BenchMeasure::secondsOf([&] { pasted = UDFHTMLPaste::render(clipboard, {}, UDFHTMLPasteContext{}); });
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  editor.setFocus();
  bool failed = false;
  double bestOurs = 1e9;
  double bestFloor = 1e9;
  double stall = 0;
  double longestTask = 0;
  double bestWhole = 1e9;
  const int paragraphs = int(pasted.markup.count(QStringLiteral("<p class=\"udf-p\"")));
  BenchHeartbeat heartbeat;
  for (auto _ : state) {
    auto *data = new QMimeData;
    data->setHtml(clipboard);
    QApplication::clipboard()->setMimeData(data);
    failed = !BenchWebPages::openInEditor(editor, blank) || failed;
    const std::optional<double> whole = pasteUntil(editor, paragraphs);
    failed = !whole || failed;
    bestWhole = std::min(bestWhole, whole.value_or(1e9));

    failed = !BenchWebPages::openInEditor(editor, blank) || failed;
    QWebEnginePage &page = *editor.page();
    BenchWebPages::run(page, kReceiveAnswer);
    holdClipboard(page, clipboard);
    watchLongTasks(page);
    bool done = false;
    heartbeat.start();
    const double seconds = BenchMeasure::secondsOf([&] {
      BenchWebPages::run(page, kPostClipboard);
      done = BenchWebPages::waitUntil([&] { return BenchWebPages::run(page, QStringLiteral("window.__answered")).toBool(); },
                                      600000);
    });
    heartbeat.stop();
    failed = !done || failed;
    stall = std::max(stall, heartbeat.longestGapMs());
    BenchWebPages::pause(200);
    longestTask = std::max(longestTask, BenchWebPages::run(page, QStringLiteral("window.__longestTask")).toDouble());
    const double floor = BenchMeasure::secondsOf([&] { failed = !BenchWebPages::openInEditor(editor, document) || failed; });
    bestFloor = std::min(bestFloor, floor);
    bestOurs = std::min(bestOurs, seconds);
    state.SetIterationTime(seconds);
  }
  BenchMeasure::reportRatio(state, bestOurs, bestFloor, 0.5);
  state.counters["paragraphs"] = paragraphs;
  state.counters["whole_paste_ms"] = bestWhole * 1000;
  state.counters["read_ms"] = read * 1000;
  state.counters["clipboard_MB"] = double(clipboard.size()) * 2 / BenchMeasure::kMiB;
  state.counters["markup_MB"] = double(pasted.markup.size()) * 2 / BenchMeasure::kMiB;
  state.counters["stall_ms"] = stall;
  state.counters["page_longest_task_ms"] = longestTask;
  if (failed) {
    state.SkipWithError("a page did not load, or the answer never came");
  }
}
BENCHMARK(BM_EditorPasteOtherProgram)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}
