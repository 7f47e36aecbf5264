// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkFlatDraw.h"

#include <QPainter>
#include <QPen>

namespace VelkFlatDraw {

namespace {

// Turns paths and tone paints into painter calls, and builds a few compound shapes from them. Both
// fill and stroke save the painter, set the composition mode and colour from the paint, draw and
// restore, so the mode of one shape does not leak into the next. A cutout draws with
// destination-out, where only the alpha counts: 0.69 leaves 31 percent of what is there. It erases
// whatever the target already holds under the shape, so emblems need a layer of their own.
void applyPaint(QPainter &painter, const VelkFlatPaint &paint, QColor &color) {
  if (paint.kind == VelkFlatPaint::Kind::cutout) {
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    color = QColor::fromRgbF(0, 0, 0, static_cast<float>(paint.alpha));
  } else {
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    color = paint.color;
  }
}

}

QPainterPath roundedRect(qreal x, qreal y, qreal width, qreal height, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, width, height), radius, radius);
  return path;
}

QPainterPath ellipse(qreal x, qreal y, qreal width, qreal height) {
  QPainterPath path;
  path.addEllipse(QRectF(x, y, width, height));
  return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed) {
  QPainterPath path;
  bool first = true;
  for (const QPointF &point : points) {
    if (first) {
      path.moveTo(point);
      first = false;
    } else {
      path.lineTo(point);
    }
  }
  if (closed) {
    path.closeSubpath();
  }
  return path;
}

void curveTo(QPainterPath &path, QPointF end, QPointF control1, QPointF control2) { path.cubicTo(control1, control2, end); }

void fill(QPainter &painter, QPainterPath path, const VelkFlatPaint &paint) {
  painter.save();
  QColor color;
  applyPaint(painter, paint, color);
  // Qt's default odd-even rule would open holes where subpaths overlap. The path is a copy, so the
  // caller's own rule stays unchanged.
  path.setFillRule(Qt::WindingFill);
  painter.fillPath(path, color);
  painter.restore();
}

void stroke(QPainter &painter, const QPainterPath &path, const VelkFlatPaint &paint, qreal width) {
  painter.save();
  QColor color;
  applyPaint(painter, paint, color);
  painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.restore();
}

void displayFrame(QPainter &painter, const VelkEmblemTone &tone) {
  const QPainterPath screen = roundedRect(21, 25, 58, 39, 8.5);
  fill(painter, screen, tone.soft());
  // The stroke is centred on the outline, so half of its 3 units lies outside and the frame spans
  // x 19.5 to 80.5.
  stroke(painter, screen, tone.primary(), 3);
  fill(painter, roundedRect(38, 70, 24, 4.6, 2.3), tone.primaryAlpha(0.82));
}

void foldedSheet(QPainter &painter, const VelkEmblemTone &tone) {
  QPainterPath sheet;
  sheet.moveTo(33, 22);
  sheet.lineTo(56, 22);
  sheet.lineTo(73, 39);
  sheet.lineTo(73, 72);
  // Approximates a quarter circle of radius 6: each control point lies 3.3 units, or 0.55 of the
  // radius, along its tangent.
  curveTo(sheet, {67, 78}, {73, 75.3}, {70.3, 78});
  sheet.lineTo(33, 78);
  curveTo(sheet, {27, 72}, {29.7, 78}, {27, 75.3});
  sheet.lineTo(27, 28);
  curveTo(sheet, {33, 22}, {27, 24.7}, {29.7, 22});
  sheet.closeSubpath();
  fill(painter, sheet, tone.primary());

  QPainterPath fold;
  fold.moveTo(56, 22);
  fold.lineTo(56, 34);
  curveTo(fold, {61, 39}, {56, 36.8}, {58.2, 39});
  fold.lineTo(73, 39);
  fold.closeSubpath();
  // Uses the cutout directly, without the tone's scaling, so 45 percent of the sheet's ink remains
  // and the fold shows as a fainter corner.
  fill(painter, fold, tone.isWhiteGlass ? VelkFlatPaint::cutout(0.55) : tone.accent());
}

void splitShield(QPainter &painter, const VelkEmblemTone &tone) {
  QPainterPath left;
  left.moveTo(48.7, 23);
  left.lineTo(27, 31.4);
  curveTo(left, {48.7, 76}, {27, 49.4}, {33.8, 65.4});
  left.closeSubpath();
  fill(painter, left, tone.primary());

  QPainterPath right;
  // Mirrors the left half about x 50, each x becoming 100 minus x, so 48.7 and 51.3 leave a gap of
  // 2.6 units.
  right.moveTo(51.3, 23);
  right.lineTo(73, 31.4);
  curveTo(right, {51.3, 76}, {73, 49.4}, {66.2, 65.4});
  right.closeSubpath();
  fill(painter, right, tone.mid());
}

}
