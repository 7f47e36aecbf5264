// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a popover opens from its anchor (global coordinates): under the anchor, `gap` apart,
// with their trailing edges aligned; above it when the room under it is too short and the room
// above is larger; then moved inside `available` (the available area of the anchor's screen)
// as far as the popover fits in it.
QPoint velkPopoverOrigin(const QRect &anchor, const QSize &popover, const QRect &available, int gap);

// The available area of the screen that shows the middle of `anchor`, else of its window's screen.
QRect velkAvailableAreaAround(const QWidget &anchor);
