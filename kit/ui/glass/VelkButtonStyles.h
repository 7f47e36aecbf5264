// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>

// How a styled button looks in one press state: everything a painter needs, nothing more.
struct VelkButtonLook {
  QFont font;
  QColor foreground;
  QMarginsF padding;
  qreal cornerRadius = 0;
  QColor fill;
  QColor outline; // invalid: no outline
  qreal scale = 1.0;
  qreal opacity = 1.0;
};

// The light, filled style of a main action: a press shrinks it slightly and dims its fill,
// animated over `pressAnimationMs` with an ease-out curve.
struct VelkPrimaryButtonStyle {
  static constexpr int pressAnimationMs = 120;
  VelkButtonLook look(bool pressed) const;
  // The look part of the way between released (0) and pressed (1).
  VelkButtonLook look(qreal pressProgress) const;
};

// The translucent style; `isActive` marks the current button of a group. A press fades the
// whole button at once.
struct VelkGlassButtonStyle {
  bool isActive = false;
  VelkButtonLook look(bool pressed) const;
};
