// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <Qt>

#include <utility>
#include <vector>

class QWebEnginePage;
class QWidget;

// Real key presses on a page, one at a time, and the page's busy time for each: from the key event
// (its time stamp, taken before the page had it) to the end of the page's next frame, or of the
// layout the key's last handler needs if that comes later ("immediate"), plus every callback of a
// timer or an animation frame that the key's handling asked for ("debounced").
namespace BenchKeyPresses {

using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;

// Busy milliseconds per key press, in the order of the presses.
struct Busy {
  std::vector<double> immediate;
  std::vector<double> debounced;
  // Of `immediate`: to the start of the next frame (the key's way to the page, the engine's edit
  // and the page's handlers, or the wait for the engine's frame tick), and from there on (the
  // frame's rendering, or a handler that ends after it).
  std::vector<double> frameStart;
  std::vector<double> fromFrameStart;

  std::vector<double> total() const;
};

// Wraps the page's timers and frames so that each callback is charged to the key whose handling
// asked for it, and starts counting its key presses. Once per page.
void watch(QWebEnginePage &page);

// Presses each key on `target`, the page's widget: a script run after each waits until the page
// has handled it, and another after a pause longer than the page's debounce until its timers have
// run, so that presses never queue up behind a slow one.
void press(QWebEnginePage &page, QWidget *target, const std::vector<Press> &presses);

// Runs `script`, a command as the application sends it, counted as a press from the moment it
// reaches the page, and waits as press() does.
void command(QWebEnginePage &page, const QString &script);

// The busy times of the presses counted since watch() or the last forget().
Busy busyTimes(QWebEnginePage &page);
void forget(QWebEnginePage &page);

double median(std::vector<double> values);
double worst(const std::vector<double> &values);

}
