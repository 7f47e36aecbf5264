// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>

// How one emblem shape is applied: painted with a colour, or erasing what lies under it.
struct VelkFlatPaint {
  enum class Kind { color, cutout };

  Kind kind = Kind::color;
  QColor color;      // for `color`
  qreal alpha = 1.0; // for `cutout`: the share of the ink below that goes

  static VelkFlatPaint withColor(const QColor &color) { return {Kind::color, color, 1.0}; }
  static VelkFlatPaint cutout(qreal alpha) { return {Kind::cutout, QColor(), alpha}; }

  bool operator==(const VelkFlatPaint &) const = default;
};
