// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

// The window's ground where it lies behind the editor page: a linear gradient from the ground's
// top-left corner to its bottom-right one, under a soft light from its top-left corner. The page
// paints this itself around the sheet, so that it can be opaque and still look as if the window
// showed through it.
struct UDFEditorGround {
  QColor topLeft;
  QColor middle;
  QColor bottomRight;
  // Full to `glowStartRadius` from the top-left corner, gone at `glowEndRadius`.
  QColor glowLight;
  qreal glowStartRadius = 0;
  qreal glowEndRadius = 0;
  // The whole ground in the page's own coordinates (the page lies somewhere inside it).
  QRectF area;

  bool operator==(const UDFEditorGround &) const = default;

  // A style sheet that draws the ground behind everything the page shows on screen, fixed while
  // the page scrolls.
  QString styleSheet() const;
};
