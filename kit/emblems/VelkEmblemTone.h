// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/emblems/VelkFlatPaint.h"

#include <QColor>

// The inks of an emblem. In the white-glass tone inner details are cut out of the ink
// instead of being painted over it, so the emblem works as a mask on any ground.
struct VelkEmblemTone {
  QColor primaryColor;
  QColor accentColor;
  bool isWhiteGlass = false;

  // White at 0.98 with a white accent at 0.72; the tone every rendered emblem uses.
  static const VelkEmblemTone &whiteGlass();
  static VelkEmblemTone flatLight(const QColor &primary, const QColor &accent);

  // The paints of the tone; a colour given an alpha has its own alpha replaced.
  VelkFlatPaint primary() const { return VelkFlatPaint::withColor(primaryColor); }
  VelkFlatPaint accent() const { return VelkFlatPaint::withColor(accentColor); }
  VelkFlatPaint mid() const { return primaryAlpha(0.46); }
  VelkFlatPaint soft() const { return primaryAlpha(isWhiteGlass ? 0.16 : 0.11); }
  VelkFlatPaint stroke() const { return primaryAlpha(isWhiteGlass ? 0.42 : 0.28); }
  VelkFlatPaint onPrimaryAccent() const;
  // An inner detail: erased (never less than 0.55, never more than 1) in white glass,
  // painted in the light detail colour at `alpha` in the flat tone.
  VelkFlatPaint cutout(qreal alpha) const;
  VelkFlatPaint primaryAlpha(qreal alpha) const;
  VelkFlatPaint accentAlpha(qreal alpha) const;

  // The light colour that flat emblems paint their details in (#EEF1F7).
  static QColor detailColor(qreal alpha);
};
