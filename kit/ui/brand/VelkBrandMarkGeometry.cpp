// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/brand/VelkBrandMarkGeometry.h"

namespace VelkBrandMarkGeometry {

const QList<QPointF> &topRightPiece() {
  static const QList<QPointF> piece = {{24, 6}, {58, 6}, {58, 12}, {52, 20}, {36, 20}, {30, 16}, {26, 12}, {24, 9}};
  return piece;
}

const QList<QPointF> &leftPiece() {
  static const QList<QPointF> piece = {{6, 24}, {14, 16}, {22, 22}, {28, 32}, {22, 42}, {14, 48}, {6, 40}, {4, 32}};
  return piece;
}

const QList<QPointF> &bottomRightPiece() {
  static const QList<QPointF> piece = {{30, 44}, {36, 40}, {52, 40}, {58, 46}, {58, 58}, {24, 58}, {24, 52}, {27, 47}};
  return piece;
}

const QList<QList<QPointF>> &allPieces() {
  static const QList<QList<QPointF>> pieces = {topRightPiece(), leftPiece(), bottomRightPiece()};
  return pieces;
}

}
