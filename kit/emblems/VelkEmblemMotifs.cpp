// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemMotifs.h"

#include "kit/emblems/VelkFlatDraw.h"

#include <QPainter>

#include <cmath>
#include <numbers>

using namespace VelkFlatDraw;

namespace VelkEmblemMotifs {

namespace {

// Paints the building blocks of an emblem in the 100-unit artwork square: grounds in the primary
// ink, and glyphs that go on top of them. The motifs build paths with the VelkFlatDraw helpers and
// pass them to fill or stroke with a paint taken from the tone. Order matters in white glass,
// because a cutout erases only ink that is already on the layer, so a glyph has to follow its
// ground. Nothing is kept between calls, and the motifs that rotate or clip the painter restore it
// before they return.
constexpr qreal centre = 50;

// The angle is in radians and, with y growing downward, increases clockwise: 0 is the rightmost
// point and minus half pi the topmost, so radius 19 there gives (50, 31).
QPointF onCircle(qreal radius, qreal angle) { return {centre + radius * std::cos(angle), centre + radius * std::sin(angle)}; }

// A shade of the flat tone's primary colour, its components scaled by `factor`.
QColor shade(const QColor &color, qreal factor) {
  // Clamped because a factor above 1 can leave the range that fromRgbF accepts: 0.9 scaled by 1.25
  // would be 1.125 and becomes 1.
  const auto scaled = [factor](float component) { return static_cast<float>(std::clamp(component * factor, 0.0, 1.0)); };
  const QColor rgb = color.toRgb();
  return QColor::fromRgbF(scaled(rgb.redF()), scaled(rgb.greenF()), scaled(rgb.blueF()), rgb.alphaF());
}

}

// Spans 22 to 78 on both axes, which leaves a rim of ten units around the 32 to 68 range that
// bars, grid and wave divide among their parts.
void tile(QPainter &p, const VelkEmblemTone &t) { fill(p, roundedRect(22, 22, 56, 56, 13), t.primary()); }

void disc(QPainter &p, const VelkEmblemTone &t) { fill(p, ellipse(22, 22, 56, 56), t.primary()); }

void sheet(QPainter &p, const VelkEmblemTone &t) { fill(p, roundedRect(27, 20, 46, 60, 7), t.primary()); }

void bubble(QPainter &p, const VelkEmblemTone &t) {
  QPainterPath path = roundedRect(21, 24, 58, 42, 12);
  path.addPath(polyline({{32, 62}, {30, 77}, {46, 64}}, true));
  fill(p, path, t.primary());
}

void backSheet(QPainter &p, const VelkEmblemTone &t) {
  fill(p, roundedRect(33, 24, 44, 54, 7), t.mid());
  if (t.isWhiteGlass) {
    // Exceeds the front sheet by 2 units on each side (21 to 70 against 23 to 68), and that rim
    // becomes the gap. It has to come after the rear sheet, which it erases, and before the front
    // one, which it would otherwise erase too.
    fill(p, roundedRect(21, 18, 49, 62, 8), VelkFlatPaint::cutout(1));
  }
  fill(p, roundedRect(23, 20, 45, 58, 7), t.primary());
}

void lines(QPainter &p, const VelkEmblemTone &t, int count) {
  const qreal widths[] = {32, 26, 30, 18, 24};
  // The second condition keeps a larger count inside the table of five widths; a count of zero or
  // less draws nothing.
  for (int i = 0; i < count && i < 5; ++i) {
    fill(p, roundedRect(34, 32 + i * 8, widths[i], 3.6, 1.8), t.cutout(0.84 - i * 0.08));
  }
}

void bars(QPainter &p, const VelkEmblemTone &t, std::span<const qreal> heights) {
  // The 36 units are shared equally and each bar gives up one unit per side as a gap: four heights
  // make slots of 9 and bars 7 wide, at x 33, 42, 51 and 60. Heights are artwork units measured up
  // from the base at y 68. An empty span draws nothing.
  const qreal width = 36.0 / static_cast<qreal>(heights.size());
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const qreal x = 32 + static_cast<qreal>(i) * width;
    fill(p, roundedRect(x + 1, 68 - heights[i], width - 2, heights[i], 1.6), t.cutout(0.9));
  }
}

void rays(QPainter &p, const VelkEmblemTone &t, int count) {
  fill(p, ellipse(41, 41, 18, 18), t.cutout(0.95));
  for (int i = 0; i < count; ++i) {
    // Equal steps around the centre, 45 degrees for eight rays. The core has radius 9 and the rays
    // start at 14, so even with a round cap reaching back 1.7 units a ring of ground stays between
    // them.
    const qreal angle = 2 * std::numbers::pi * i / count;
    QPainterPath ray;
    ray.moveTo(onCircle(14, angle));
    ray.lineTo(onCircle(21, angle));
    stroke(p, ray, t.cutout(0.9), 3.4);
  }
}

void grid(QPainter &p, const VelkEmblemTone &t, int columns, int rows) {
  const qreal cellWidth = 36.0 / columns;
  const qreal cellHeight = 36.0 / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // A checkerboard: cells that share an edge differ in strength. In white glass the two alphas
      // become 1 and 0.69 after the tone's scaling.
      const qreal alpha = (row + column) % 2 == 0 ? 0.9 : 0.6;
      fill(p, roundedRect(32 + column * cellWidth + 1, 32 + row * cellHeight + 1, cellWidth - 2, cellHeight - 2, 1.5),
           t.cutout(alpha));
    }
  }
}

void play(QPainter &p, const VelkEmblemTone &t, std::optional<VelkFlatPaint> paint) {
  QPainterPath triangle;
  triangle.moveTo(43, 35);
  curveTo(triangle, {64, 47}, {50, 39}, {58, 43.5});
  curveTo(triangle, {43, 65}, {58, 56.5}, {50, 61});
  triangle.closeSubpath();
  fill(p, triangle, paint.value_or(t.cutout(1)));
}

void wave(QPainter &p, const VelkEmblemTone &t, int humps, std::optional<VelkFlatPaint> paint) {
  QPainterPath path;
  const qreal step = 36.0 / humps;
  path.moveTo(32, 50);
  for (int i = 0; i < humps; ++i) {
    const qreal x = 32 + i * step;
    // A negative offset points up, so even humps rise and odd ones dip. A cubic whose two controls
    // lie 14 off the baseline reaches three quarters of that, which puts a crest at y 39.5.
    const qreal lift = i % 2 == 0 ? -14 : 14;
    curveTo(path, {x + step, 50}, {x + step * 0.3, 50 + lift}, {x + step * 0.7, 50 + lift});
  }
  stroke(p, path, paint.value_or(t.cutout(1)), 4);
}

void clock(QPainter &p, const VelkEmblemTone &t) {
  stroke(p, ellipse(33, 33, 34, 34), t.cutout(0.9), 3.2);
  stroke(p, polyline({{50, 39}, {50, 50}, {58, 55}}, false), t.cutout(1), 3.4);
}

void check(QPainter &p, const VelkEmblemTone &t) { stroke(p, polyline({{36, 51}, {46, 61}, {64, 40}}, false), t.cutout(1), 6); }

void plus(QPainter &p, const VelkEmblemTone &t) {
  QPainterPath cross = polyline({{50, 35}, {50, 65}}, false);
  cross.addPath(polyline({{35, 50}, {65, 50}}, false));
  stroke(p, cross, t.cutout(1), 7);
}

void envelope(QPainter &p, const VelkEmblemTone &t) {
  fill(p, roundedRect(31, 37, 38, 27, 4), t.cutout(0.7));
  // Cut at full strength into a body that is cut only partly (0.7 becomes 0.805 in white glass);
  // that difference is what keeps the flap visible.
  stroke(p, polyline({{33, 40}, {50, 53}, {67, 40}}, false), t.cutout(1), 3);
}

void lock(QPainter &p, const VelkEmblemTone &t) {
  QPainterPath shackle;
  shackle.moveTo(41, 48);
  shackle.lineTo(41, 41);
  // Qt counts positive angles counter-clockwise, so a sweep of -180 from the left end, (41, 41),
  // passes over the top to (59, 41). A positive sweep would hang the arc below.
  shackle.arcTo(QRectF(41, 32, 18, 18), 180, -180);
  shackle.lineTo(59, 48);
  stroke(p, shackle, t.cutout(0.8), 4);
  fill(p, roundedRect(36, 47, 28, 20, 4), t.cutout(1));
}

void magnifier(QPainter &p, const VelkEmblemTone &t) {
  stroke(p, ellipse(33, 33, 24, 24), t.cutout(1), 5);
  // The handle starts about 12.7 units from the lens centre at (45, 45), within the rim, whose
  // outer edge is at 14.5, so no gap opens between them.
  stroke(p, polyline({{54, 54}, {66, 66}}, false), t.cutout(1), 6.5);
}

void globe(QPainter &p, const VelkEmblemTone &t) {
  stroke(p, ellipse(33, 33, 34, 34), t.cutout(1), 3);
  stroke(p, ellipse(42, 33, 16, 34), t.cutout(0.8), 2.4);
  stroke(p, polyline({{33, 50}, {67, 50}}, false), t.cutout(0.8), 2.4);
}

void note(QPainter &p, const VelkEmblemTone &t) {
  fill(p, ellipse(34, 56, 13, 10), t.cutout(1));
  stroke(p, polyline({{46, 61}, {46, 34}, {62, 30}, {62, 52}}, false), t.cutout(1), 3.2);
  fill(p, ellipse(50, 48, 13, 10), t.cutout(1));
}

void bolt(QPainter &p, const VelkEmblemTone &t) {
  fill(p, polyline({{54, 30}, {38, 53}, {49, 53}, {45, 70}, {62, 46}, {51, 46}}, true), t.cutout(1));
}

void key(QPainter &p, const VelkEmblemTone &t) {
  p.save();
  // Moving the centre to the origin, rotating and moving back turns the drawing about (50, 50).
  // The key is laid out horizontally, and -45 degrees brings its bow to the lower left and its bit
  // to the upper right.
  p.translate(centre, centre);
  p.rotate(-45);
  p.translate(-centre, -centre);
  stroke(p, ellipse(30, 42, 16, 16), t.cutout(1), 4.4);
  stroke(p, polyline({{46, 50}, {70, 50}, {70, 57}}, false), t.cutout(1), 4.4);
  stroke(p, polyline({{62, 50}, {62, 56}}, false), t.cutout(1), 4.4);
  p.restore();
}

void compass(QPainter &p, const VelkEmblemTone &t) {
  stroke(p, ellipse(32, 32, 36, 36), t.cutout(0.7), 2.6);
  p.save();
  p.translate(centre, centre);
  p.rotate(35);
  p.translate(-centre, -centre);
  fill(p, polyline({{50, 34}, {55, 50}, {45, 50}}, true), t.cutout(1));
  // Shares its base, (45, 50) to (55, 50), with the half above; the weaker alpha tells the two
  // ends of the needle apart.
  fill(p, polyline({{50, 66}, {55, 50}, {45, 50}}, true), t.cutout(0.6));
  p.restore();
}

void cloud(QPainter &p, const VelkEmblemTone &t) {
  QPainterPath path = ellipse(30, 46, 20, 18);
  path.addPath(ellipse(38, 34, 24, 24));
  path.addPath(ellipse(52, 44, 18, 18));
  path.addPath(roundedRect(38, 52, 24, 12, 2));
  // The parts go down in a single fill. Their outlines run in the same direction, so under the
  // winding rule the overlaps stay solid.
  fill(p, path, t.cutout(1));
}

void prompt(QPainter &p, const VelkEmblemTone &t) {
  stroke(p, polyline({{34, 38}, {44, 47}, {34, 56}}, false), t.cutout(1), 4.2);
  stroke(p, polyline({{49, 60}, {64, 60}}, false), t.cutout(0.8), 4.2);
}

void star(QPainter &p, const VelkEmblemTone &t, int points) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    // Outer points at radius 19 alternate with inner ones at 8.5, half a point apart; five points
    // give steps of 36 degrees. Subtracting half pi puts the first tip at the top.
    const qreal angle = std::numbers::pi * i / points - std::numbers::pi / 2;
    const QPointF point = onCircle(i % 2 == 0 ? 19 : 8.5, angle);
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  path.closeSubpath();
  fill(p, path, t.cutout(1));
}

void cycle(QPainter &p, const VelkEmblemTone &t) {
  QPainterPath upper;
  // Without this move, arcTo would draw a line from the path's current position to the start of
  // the arc. The sweep then runs clockwise over the top from 160 to 10 degrees, and the lower arc
  // from -20 to -170.
  upper.arcMoveTo(QRectF(34, 34, 32, 32), 160);
  upper.arcTo(QRectF(34, 34, 32, 32), 160, -150);
  QPainterPath lower;
  lower.arcMoveTo(QRectF(34, 34, 32, 32), -20);
  lower.arcTo(QRectF(34, 34, 32, 32), -20, -150);
  stroke(p, upper, t.cutout(1), 4);
  stroke(p, lower, t.cutout(1), 4);
  fill(p, polyline({{60, 39}, {70, 48}, {59, 50}}, true), t.cutout(1));
  // The first head turned by half a circle about the centre: its tip at (70, 48) becomes (30, 52).
  fill(p, polyline({{40, 61}, {30, 52}, {41, 50}}, true), t.cutout(1));
}

void pie(QPainter &p, const VelkEmblemTone &t) {
  QPainterPath slice;
  slice.moveTo(centre, centre);
  slice.arcTo(QRectF(32, 32, 36, 36), 90, 250);
  slice.closeSubpath();
  fill(p, slice, t.cutout(0.7));
  QPainterPath rest;
  rest.moveTo(52, 48);
  // This wedge takes the 110 degrees that the 250-degree slice leaves open. Its centre and box are
  // shifted 2 units right and 2 up, which parts the two pieces.
  rest.arcTo(QRectF(34, 30, 36, 36), 90, -110);
  rest.closeSubpath();
  fill(p, rest, t.cutout(1));
}

void letter(QPainter &p, const VelkEmblemTone &t, char shape) {
  switch (shape) {
  case 'A':
    stroke(p, polyline({{36, 66}, {50, 33}, {64, 66}}, false), t.cutout(1), 5);
    stroke(p, polyline({{41, 55}, {59, 55}}, false), t.cutout(1), 4);
    break;
  case 'T':
    stroke(p, polyline({{36, 36}, {64, 36}}, false), t.cutout(1), 5);
    stroke(p, polyline({{50, 36}, {50, 66}}, false), t.cutout(1), 5);
    break;
  // Characters other than A and T all end here, so a new letter needs its own case or it shows
  // this shape.
  default:
    stroke(p, polyline({{36, 64}, {36, 36}, {50, 52}, {64, 36}, {64, 64}}, false), t.cutout(1), 5);
    break;
  }
}

void battery(QPainter &p, const VelkEmblemTone &t, qreal charge) {
  const QRectF body(30, 38, 36, 24);
  fill(p, roundedRect(body.x(), body.y(), body.width(), body.height(), 4), t.cutout(0.6));
  fill(p, roundedRect(67, 45, 4, 10, 1.5), t.cutout(0.6));
  p.save();
  // The charge is a share of the width: 0.5 clips to x 30 to 48. Clipping the full body keeps its
  // rounded corners and gives the level a straight edge, which a narrower rounded rectangle would
  // not.
  p.setClipRect(QRectF(body.x(), body.y(), body.width() * charge, body.height()));
  fill(p, roundedRect(body.x(), body.y(), body.width(), body.height(), 4), t.cutout(1));
  p.restore();
}

void badge(QPainter &p, const VelkEmblemTone &t, char glyph) {
  if (t.isWhiteGlass) {
    // Shares its centre, (68, 67), with the badge and is 2.5 units larger in radius, which leaves
    // the ring. It also clears the ground beneath the translucent accent, so the badge has to be
    // drawn after the ground.
    fill(p, ellipse(53.5, 52.5, 29, 29), VelkFlatPaint::cutout(1));
  }
  fill(p, ellipse(56, 55, 24, 24), t.accent());
  const VelkFlatPaint mark = t.cutout(1);
  switch (glyph) {
  case '+':
    stroke(p, polyline({{68, 61}, {68, 73}}, false), mark, 3.2);
    stroke(p, polyline({{62, 67}, {74, 67}}, false), mark, 3.2);
    break;
  case '>':
    stroke(p, polyline({{62, 67}, {73, 67}}, false), mark, 3.2);
    stroke(p, polyline({{68.5, 62}, {73, 67}, {68.5, 72}}, false), mark, 3.2);
    break;
  case '!':
    stroke(p, polyline({{68, 60.5}, {68, 68}}, false), mark, 3.2);
    fill(p, ellipse(66.3, 71, 3.4, 3.4), mark);
    break;
  default:
    stroke(p, polyline({{62.8, 67.2}, {66.6, 71}, {74, 63}}, false), mark, 3.3);
    break;
  }
}

void swatches(QPainter &p, const VelkEmblemTone &t) {
  const qreal factors[] = {1.0, 0.78, 0.56};
  for (int i = 0; i < 3; ++i) {
    // Each swatch starts 15 units further right but is 22 wide, so it overlaps the one before by
    // 7. Dropping 4 and losing 8 in height keeps them centred on y 50.
    const QPainterPath swatch = roundedRect(24 + i * 15, 28 + i * 4, 22, 44 - i * 8, 6);
    if (t.isWhiteGlass) {
      // Uniting copies shifted 1.5 units each way widens the shape sideways only. Erasing it first
      // cuts a gap into the previous swatch and removes the ink that would show through this one,
      // whose alpha falls to 0.74 and then 0.5.
      fill(p, swatch.translated(-1.5, 0).united(swatch.translated(1.5, 0)), VelkFlatPaint::cutout(1));
      fill(p, swatch, t.primaryAlpha(0.98 - i * 0.24));
    } else {
      fill(p, swatch, VelkFlatPaint::withColor(shade(t.primaryColor, factors[i])));
    }
  }
}

void palette(QPainter &p, const VelkEmblemTone &t) {
  // The hole is taken out of the path itself instead of being erased afterwards, so in both tones
  // whatever lies beneath it is left alone.
  fill(p, ellipse(22, 28, 56, 46).subtracted(ellipse(54, 54, 10, 10)), t.primary());
  const qreal factors[] = {0.55, 0.75, 1.25, 0.4};
  const QPointF spots[] = {{34, 44}, {44, 36}, {57, 36}, {36, 58}};
  for (int i = 0; i < 4; ++i) {
    const QPainterPath spot = ellipse(spots[i].x() - 4.5, spots[i].y() - 4.5, 9, 9);
    if (t.isWhiteGlass) {
      fill(p, spot, t.cutout(0.5 + i * 0.15));
    } else {
      fill(p, spot, VelkFlatPaint::withColor(shade(t.primaryColor, factors[i])));
    }
  }
}

}
