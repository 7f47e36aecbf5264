// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGlassShapes.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace VelkGlassShapes {

QPainterPath roundedRect(const QRectF &rect, qreal radius) {
  QPainterPath path;
  const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
  path.addRoundedRect(rect, r, r);
  return path;
}

QPainterPath capsule(const QRectF &rect) { return roundedRect(rect, std::min(rect.width(), rect.height()) / 2); }

void fillAndOutline(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill, const QColor &outline) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(roundedRect(rect, radius), fill);
  if (outline.isValid()) {
    // Inside the edge: the stroke's centre line is inset by half its width.
    const QRectF inset = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(inset, std::max<qreal>(0, radius - 0.5)));
  }
  painter.restore();
}

QFont designFont(qreal points, QFont::Weight weight) {
  QFont font = QApplication::font();
  // Qt's point is 1/72 inch at 96 logical dots per inch; the design's point is one logical pixel.
  font.setPointSizeF(points * 72.0 / 96.0);
  font.setWeight(weight);
  return font;
}

}
