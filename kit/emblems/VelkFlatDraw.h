// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/emblems/VelkEmblemTone.h"
#include "kit/emblems/VelkFlatPaint.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// Shapes and their paints in the 100-unit artwork square (origin top left, y down). Every
// call leaves the painter's state as it found it.
namespace VelkFlatDraw {

QPainterPath roundedRect(qreal x, qreal y, qreal width, qreal height, qreal radius);
QPainterPath ellipse(qreal x, qreal y, qreal width, qreal height);
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed);
// Our curve tables list a segment's end point before its two control points.
void curveTo(QPainterPath &path, QPointF end, QPointF control1, QPointF control2);

// Fills with the non-zero winding rule; a cutout erases with destination-out.
void fill(QPainter &painter, QPainterPath path, const VelkFlatPaint &paint);
// Strokes with round caps and joins.
void stroke(QPainter &painter, const QPainterPath &path, const VelkFlatPaint &paint, qreal width);

// A screen on a stand.
void displayFrame(QPainter &painter, const VelkEmblemTone &tone);
// A sheet with a folded top-right corner.
void foldedSheet(QPainter &painter, const VelkEmblemTone &tone);
// A shield split down the middle.
void splitShield(QPainter &painter, const VelkEmblemTone &tone);

}
