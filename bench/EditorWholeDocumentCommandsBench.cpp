// SPDX-License-Identifier: LicenseRef-Proprietary
// Commands over the whole 20,000-paragraph document in the editor page, each one step of the editing
// history: the whole body selected and made a numbered list, and a frequent word replaced
// everywhere (Replace All), each undone (Ctrl+Z) and redone (Ctrl+Shift+Z). The page's busy time
// for each, as the typing benchmark counts a key, against the editor opening the same document.
#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorWebView.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchKeyPresses.h"
#include "bench/BenchMeasure.h"
#include "bench/BenchWebPages.h"
#include "core/model/UDFNumberType.h"

#include <QWebEnginePage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using BenchKeyPresses::Press;

// Busy milliseconds of a command, of its undo and of its redo.
struct Steps {
  double command = 0;
  double undo = 0;
  double redo = 0;
};

// A whole-document command: the application's script for it, whether the body is selected first
// (Ctrl+A), and a count on the page that it raises, its undo gives back and its redo raises again.
struct Command {
  const char *name;
  QString script;
  bool selectsAll;
  QString count;
};

// The key press's busy time, or of the last key when the press counts a modifier's too.
double lastBusy(QWebEnginePage &page) {
  const std::vector<double> busy = BenchKeyPresses::busyTimes(page).total();
  return busy.empty() ? -1 : busy.back();
}

double pressed(QWebEnginePage &page, QWidget *target, const Press &press) {
  BenchKeyPresses::forget(page);
  BenchKeyPresses::press(page, target, {press});
  return lastBusy(page);
}

int countOf(QWebEnginePage &page, const Command &command) { return BenchWebPages::run(page, command.count).toInt(); }

// Runs the command, its undo and its redo on the page as loaded; nothing when one of them did not
// change the count as it should.
std::optional<Steps> measureSteps(UDFEditorWebView &editor, const Command &command) {
  QWebEnginePage &page = *editor.page();
  BenchKeyPresses::watch(page);
  QWidget *target = editor.focusProxy() ? editor.focusProxy() : &editor;
  target->setFocus();
  if (command.selectsAll) {
    BenchWebPages::run(page, QStringLiteral("VelkUDF.selectAll(); 0"));
  }
  const int before = countOf(page, command);
  Steps steps;
  BenchKeyPresses::forget(page);
  BenchKeyPresses::command(page, command.script);
  steps.command = lastBusy(page);
  const int after = countOf(page, command);
  steps.undo = pressed(page, target, {Qt::Key_Z, Qt::ControlModifier});
  const int undone = countOf(page, command);
  steps.redo = pressed(page, target, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier});
  const int redone = countOf(page, command);
  if (after <= before || undone != before || redone != after || steps.command < 0 || steps.undo < 0 || steps.redo < 0) {
    return std::nullopt;
  }
  return steps;
}

void BM_EditorWholeDocumentCommands(benchmark::State &state) {
  const UDFDocument document = BenchCorpus::largeDocument();
  const Command commands[] = {
      {"list", UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot).script(), true,
       QStringLiteral("document.querySelectorAll('#udf-body-zone p[data-udf-numbered=\"true\"]').length")},
      {"replace_all", UDFEditorCommand::replaceAll(QStringLiteral("davacı"), QStringLiteral("DAVACI ŞİRKET")).script(), false,
       QStringLiteral("document.getElementById('udf-body-zone').textContent.split('DAVACI ŞİRKET').length - 1")},
  };
  UDFEditorWebView editor;
  editor.resize(1000, 900);
  editor.show();
  bool failed = false;
  double bestOpen = 1e9;
  // Per command, the fastest of each step over the iterations, and the slowest.
  std::vector<Steps> best(std::size(commands), Steps{1e9, 1e9, 1e9});
  std::vector<Steps> worst(std::size(commands));
  for (auto _ : state) {
    double slowest = 0;
    for (std::size_t i = 0; i < std::size(commands); ++i) {
      // Each command on the document as opened; the opening is the floor.
      const double opening = BenchMeasure::secondsOf([&] { failed = !BenchWebPages::openInEditor(editor, document) || failed; });
      bestOpen = std::min(bestOpen, opening);
      const std::optional<Steps> steps = failed ? std::nullopt : measureSteps(editor, commands[i]);
      if (!steps) {
        failed = true;
        break;
      }
      best[i] = {std::min(best[i].command, steps->command), std::min(best[i].undo, steps->undo),
                 std::min(best[i].redo, steps->redo)};
      worst[i] = {std::max(worst[i].command, steps->command), std::max(worst[i].undo, steps->undo),
                  std::max(worst[i].redo, steps->redo)};
      slowest = std::max({slowest, steps->command, steps->undo, steps->redo});
    }
    state.SetIterationTime(slowest / 1e3);
  }
  if (failed) {
    state.SkipWithError("a page did not load, or a command, its undo or its redo did not change the page");
    return;
  }
  double slowestBest = 0;
  for (std::size_t i = 0; i < std::size(commands); ++i) {
    const std::string name(commands[i].name);
    state.counters[name + "_ms"] = best[i].command;
    state.counters[name + "_undo_ms"] = best[i].undo;
    state.counters[name + "_redo_ms"] = best[i].redo;
    state.counters[name + "_worst_ms"] = std::max({worst[i].command, worst[i].undo, worst[i].redo});
    slowestBest = std::max({slowestBest, best[i].command, best[i].undo, best[i].redo});
  }
  // Every step within an opening of the document.
  BenchMeasure::reportRatio(state, slowestBest / 1e3, bestOpen, 1.0);
}
BENCHMARK(BM_EditorWholeDocumentCommands)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}
