// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkPopoverPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// `start` moved so that [start, start + length) lies in [low, high], or starts at `low` when it
// is longer.
int keptWithin(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

} // namespace

// Picks the side of the anchor first, then pushes the popover into the available area. QRect's
// bottom() and right() are inclusive, hence the + 1: an anchor 20 high at y 100 with a gap of 4
// puts a popover below it at 124. An invalid area skips the push, and velkAvailableAreaAround
// returns one when it finds no screen.
QPoint velkPopoverOrigin(const QRect &anchor, const QSize &popover, const QRect &available, int gap) {
  const int below = anchor.bottom() + 1 + gap;
  const int above = anchor.top() - gap - popover.height();
  const int roomBelow = available.bottom() + 1 - below;
  const int roomAbove = anchor.top() - gap - available.top();
  const int y = roomBelow < popover.height() && roomAbove > roomBelow ? above : below;
  const int x = anchor.right() + 1 - popover.width();
  if (!available.isValid()) {
    return {x, y};
  }
  return {keptWithin(x, popover.width(), available.left(), available.right() + 1),
          keptWithin(y, popover.height(), available.top(), available.bottom() + 1)};
}

QRect velkAvailableAreaAround(const QWidget &anchor) {
  const QScreen *screen = QGuiApplication::screenAt(anchor.mapToGlobal(anchor.rect().center()));
  // The middle may lie on no screen, as in a window dragged partly off.
  if (!screen) {
    screen = anchor.screen();
  }
  return screen ? screen->availableGeometry() : QRect();
}
