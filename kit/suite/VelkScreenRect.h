// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QRectF>

// A rectangle on screen, in the planner's records. Made from values, a negative size becomes
// 0; decoded, it is kept as written.
struct VelkScreenRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool operator==(const VelkScreenRect &) const = default;

  static VelkScreenRect make(double x, double y, double width, double height) {
    return {x, y, width < 0 ? 0 : width, height < 0 ? 0 : height};
  }
  QRectF rect() const { return {x, y, width, height}; }

  template <class V, class S> static void fields(V &v, S &s) {
    v("x", s.x);
    v("y", s.y);
    v("width", s.width);
    v("height", s.height);
  }
};
