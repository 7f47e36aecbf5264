// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// Drawing helpers shared by the glass components.
namespace VelkGlassShapes {

QPainterPath roundedRect(const QRectF &rect, qreal radius);
QPainterPath capsule(const QRectF &rect);
// Fills `path` and, when `outline` is valid, strokes it 1 point wide inside its edge.
void fillAndOutline(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill, const QColor &outline);

// The system font at a size given in design points (one point = one logical pixel).
QFont designFont(qreal points, QFont::Weight weight);

}
