// SPDX-License-Identifier: LicenseRef-Proprietary
// Two lines joined (Backspace at a line's start) and a selection from inside a line to inside the
// next taken out (Delete) in the middle of the 20,000-paragraph document, each undone at once
// (Ctrl+Z): the page's busy time per key press, as the typing benchmark counts it, against the
// same keys in the standalone page of the same document made editable (the engine's own join).
#include "app/editor/UDFEditorWebView.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchKeyPresses.h"
#include "bench/BenchWebPages.h"
#include "core/convert/UDFDocumentConverter.h"

#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using BenchKeyPresses::median;
using BenchKeyPresses::Press;
using BenchKeyPresses::worst;

constexpr int kRounds = 8;

// Puts the caret at the start of the second of two lines of text in the middle of the zone, side
// by side in one parent (`across` false), or selects from the fourth letter of the first to the
// fourth of the second; false when the zone has no such lines.
bool selectMiddleLines(QWebEnginePage &page, const QString &zoneSelector, bool across) {
  const QString script = QStringLiteral(R"(
(function () {
  var zone = document.querySelector('%1');
  var across = %2;
  zone.contentEditable = 'true';
  function firstText(line) {
    var walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT, null);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeValue.length > 3 && node.parentNode.isContentEditable) { return node; }
    }
    return null;
  }
  var lines = Array.prototype.filter.call(zone.querySelectorAll('p'), function (line) {
    var next = line.nextElementSibling;
    return !line.closest('td') && next && next.tagName === 'P' && firstText(line) && firstText(next) &&
      line.textContent.indexOf(firstText(line).nodeValue) === 0 && next.textContent.indexOf(firstText(next).nodeValue) === 0;
  });
  if (lines.length === 0) { return false; }
  var first = lines[Math.floor(lines.length / 2)];
  var second = first.nextElementSibling;
  zone.focus({ preventScroll: true });
  var range = document.createRange();
  range.setStart(firstText(across ? first : second), across ? 3 : 0);
  range.setEnd(firstText(second), across ? 3 : 0);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  second.scrollIntoView({ block: 'center' });
  return true;
})())")
                             .arg(zoneSelector, across ? QStringLiteral("true") : QStringLiteral("false"));
  return BenchWebPages::run(page, script).toBool();
}

int linesIn(QWebEnginePage &page, const QString &zoneSelector) {
  return BenchWebPages::run(page, QStringLiteral("document.querySelectorAll('%1 p').length").arg(zoneSelector)).toInt();
}

// Busy milliseconds of each edit's key and of its undo's.
struct EditTimes {
  std::vector<double> edits;
  std::vector<double> undos;
};

// Joins or takes out across lines, then undoes it, kRounds times; nothing when a key did not join
// the lines or its undo did not bring them back.
std::optional<EditTimes> measureEdits(QWebEngineView &view, const QString &zoneSelector, bool across) {
  QWebEnginePage &page = *view.page();
  BenchKeyPresses::watch(page);
  QWidget *target = view.focusProxy() ? view.focusProxy() : &view;
  target->setFocus();
  const Press edit = {across ? Qt::Key_Delete : Qt::Key_Backspace, Qt::NoModifier};
  const Press undo = {Qt::Key_Z, Qt::ControlModifier};
  const int lines = linesIn(page, zoneSelector);
  EditTimes times;
  for (int round = 0; round < kRounds; ++round) {
    if (!selectMiddleLines(page, zoneSelector, across)) {
      return std::nullopt;
    }
    BenchKeyPresses::forget(page);
    BenchKeyPresses::press(page, target, {edit});
    const BenchKeyPresses::Busy edited = BenchKeyPresses::busyTimes(page);
    const bool joined = linesIn(page, zoneSelector) == lines - 1;
    BenchKeyPresses::forget(page);
    BenchKeyPresses::press(page, target, {undo});
    const BenchKeyPresses::Busy undone = BenchKeyPresses::busyTimes(page);
    // Ctrl+Z counts the Control key's press too.
    if (!joined || linesIn(page, zoneSelector) != lines || edited.immediate.size() != 1 || undone.immediate.empty()) {
      return std::nullopt;
    }
    // The first round warms the page's caches.
    if (round > 0) {
      times.edits.push_back(edited.total().front());
      times.undos.push_back(undone.total().back());
    }
  }
  return times;
}

void report(benchmark::State &state, const char *name, const EditTimes &ours, const EditTimes &floor) {
  const std::string prefix(name);
  state.counters[prefix + "_ms"] = median(ours.edits);
  state.counters[prefix + "_worst_ms"] = worst(ours.edits);
  state.counters[prefix + "_undo_ms"] = median(ours.undos);
  state.counters[prefix + "_undo_worst_ms"] = worst(ours.undos);
  state.counters[prefix + "_floor_ms"] = median(floor.edits);
  state.counters[prefix + "_undo_floor_ms"] = median(floor.undos);
}

void BM_EditorLinesJoinedTwentyThousandParagraphs(benchmark::State &state) {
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
  const QString editorZone = QStringLiteral("#udf-body-zone");
  const QString plainZone = QStringLiteral("body");
  std::optional<EditTimes> joins, joinsFloor, across, acrossFloor;
  for (auto _ : state) {
    editor.activateWindow();
    joins = measureEdits(editor, editorZone, false);
    across = measureEdits(editor, editorZone, true);
    plain->activateWindow();
    joinsFloor = measureEdits(*plain, plainZone, false);
    acrossFloor = measureEdits(*plain, plainZone, true);
    state.SetIterationTime(joins ? median(joins->edits) / 1e3 : 0);
  }
  if (!joins || !across || !joinsFloor || !acrossFloor) {
    state.SkipWithError("a key did not join the lines, or its undo did not bring them back");
    return;
  }
  report(state, "join", *joins, *joinsFloor);
  report(state, "across", *across, *acrossFloor);
}
BENCHMARK(BM_EditorLinesJoinedTwentyThousandParagraphs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}
