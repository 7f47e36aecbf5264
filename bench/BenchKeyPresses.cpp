// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchKeyPresses.h"

#include "bench/BenchWebPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEnginePage>

#include <algorithm>

namespace BenchKeyPresses {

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
  function begin(start) {
    var key = { start: start, immediate: 0, frameStart: 0, debounced: 0 };
    current = key;
    keys.push(key);
    plainFrame(function () {
      key.frameStart = performance.now() - key.start;
      afterRendering(function () { key.immediate = Math.max(key.immediate, performance.now() - key.start); });
    });
  }
  window.addEventListener('keydown', function (event) { begin(Math.min(event.timeStamp, performance.now())); }, true);
  // A command the application sends, charged as a key press from the moment it reaches the page.
  window.__benchCommand = function (command) {
    begin(performance.now());
    command();
    settle();
  };
  window.addEventListener('input', settle);
  document.addEventListener('selectionchange', settle);
  window.__benchKeys = keys;
})();
)";

constexpr int kPauseMs = 320; // longer than the page's 140 ms debounce and the work after it

}

std::vector<double> Busy::total() const {
  std::vector<double> sums;
  for (size_t i = 0; i < immediate.size(); ++i) {
    sums.push_back(immediate[i] + debounced[i]);
  }
  return sums;
}

void watch(QWebEnginePage &page) { BenchWebPages::run(page, QLatin1String(kInstrumentation)); }

void press(QWebEnginePage &page, QWidget *target, const std::vector<Press> &presses) {
  for (const auto &[key, modifiers] : presses) {
    QTest::keyClick(target, key, modifiers);
    BenchWebPages::run(page, QStringLiteral("0"));
    BenchWebPages::pause(kPauseMs);
    BenchWebPages::run(page, QStringLiteral("0"));
  }
}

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

void command(QWebEnginePage &page, const QString &script) {
  BenchWebPages::run(page, QStringLiteral("window.__benchCommand(function () { %1; }); 0").arg(script));
  BenchWebPages::pause(kPauseMs);
  BenchWebPages::run(page, QStringLiteral("0"));
}

void forget(QWebEnginePage &page) { BenchWebPages::run(page, QStringLiteral("window.__benchKeys.length = 0")); }

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double worst(const std::vector<double> &values) { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }

}
