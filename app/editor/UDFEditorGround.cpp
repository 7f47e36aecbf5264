// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorGround.h"

#include <cmath>
#include <numbers>

namespace {

QString cssColor(const QColor &color) {
  const QColor rgb = color.toRgb();
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(rgb.red())
      .arg(rgb.green())
      .arg(rgb.blue())
      .arg(QString::number(rgb.alphaF(), 'f', 3));
}

QString cssPixels(qreal value) { return QString::number(value, 'f', 2) + QStringLiteral("px"); }

// CSS measures a gradient's angle clockwise from straight up, and lays the gradient line through
// the middle of the box, as long as the box's corners need: along the box's diagonal, that line
// runs exactly from its top-left corner to its bottom-right one, as the window's gradient does.
QString diagonalAngle(const QSizeF &size) {
  const qreal degrees = std::atan2(size.width(), -size.height()) * 180.0 / std::numbers::pi;
  return QString::number(degrees, 'f', 4) + QStringLiteral("deg");
}

}

QString UDFEditorGround::styleSheet() const {
  const QString glow = QStringLiteral("radial-gradient(circle %1 at 0 0, %2 %3, %4 %1)")
                           .arg(cssPixels(glowEndRadius), cssColor(glowLight), cssPixels(glowStartRadius),
                                cssColor(QColor(glowLight.red(), glowLight.green(), glowLight.blue(), 0)));
  const QString gradient = QStringLiteral("linear-gradient(%1, %2, %3, %4)")
                               .arg(diagonalAngle(area.size()), cssColor(topLeft), cssColor(middle), cssColor(bottomRight));
  return QStringLiteral("@media screen { html::before { content: ''; position: fixed; left: %1; top: %2; width: %3; "
                        "height: %4; z-index: -1; pointer-events: none; background: %5, %6; } }")
      .arg(cssPixels(area.left()), cssPixels(area.top()), cssPixels(area.width()), cssPixels(area.height()), glow, gradient);
}
