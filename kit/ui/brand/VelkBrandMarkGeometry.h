// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>
#include <QPointF>

// The suite mark's outline: three closed eight-point polygons in a 64-unit square view
// box, x to the right and y downwards from the top-left corner.
namespace VelkBrandMarkGeometry {

constexpr qreal viewBoxSize = 64;
const QList<QPointF> &topRightPiece();
const QList<QPointF> &leftPiece();
const QList<QPointF> &bottomRightPiece();
// The three pieces in drawing order: top right, left, bottom right.
const QList<QList<QPointF>> &allPieces();

}
