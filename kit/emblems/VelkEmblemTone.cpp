// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemTone.h"

#include <algorithm>

namespace {

// Maps the roles of an emblem's parts to paints for two kinds of tone. White glass uses white inks
// and turns inner details into erasing cutouts, while a flat tone paints those details in a light
// colour. Paints with a given alpha go through a helper that changes its own copy of the colour.
QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

}

const VelkEmblemTone &VelkEmblemTone::whiteGlass() {
  // A function-local static: built once, safely, whichever thread asks first.
  static const VelkEmblemTone tone{QColor::fromRgbF(1, 1, 1, 0.98f), QColor::fromRgbF(1, 1, 1, 0.72f), true};
  return tone;
}

VelkEmblemTone VelkEmblemTone::flatLight(const QColor &primary, const QColor &accent) {
  return VelkEmblemTone{primary, accent, false};
}

VelkFlatPaint VelkEmblemTone::onPrimaryAccent() const { return isWhiteGlass ? VelkFlatPaint::cutout(0.86) : accent(); }

VelkFlatPaint VelkEmblemTone::cutout(qreal alpha) const {
  if (isWhiteGlass) {
    // Details cut more strongly than they paint: 0.6 becomes 0.69, while 0.4 would give 0.46 and
    // is lifted to 0.55, and 0.9 would give 1.035 and stops at 1.
    return VelkFlatPaint::cutout(std::min(std::max(alpha * 1.15, 0.55), 1.0));
  }
  return VelkFlatPaint::withColor(detailColor(alpha));
}

VelkFlatPaint VelkEmblemTone::primaryAlpha(qreal alpha) const { return VelkFlatPaint::withColor(withAlpha(primaryColor, alpha)); }

VelkFlatPaint VelkEmblemTone::accentAlpha(qreal alpha) const { return VelkFlatPaint::withColor(withAlpha(accentColor, alpha)); }

QColor VelkEmblemTone::detailColor(qreal alpha) {
  return QColor::fromRgbF(238 / 255.0f, 241 / 255.0f, 247 / 255.0f, static_cast<float>(alpha));
}
