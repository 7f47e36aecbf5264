// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkButtonStyles.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <algorithm>

VelkButtonLook VelkPrimaryButtonStyle::look(bool pressed) const { return look(pressed ? 1.0 : 0.0); }

VelkButtonLook VelkPrimaryButtonStyle::look(qreal pressProgress) const {
  const qreal t = std::clamp<qreal>(pressProgress, 0, 1);
  VelkButtonLook look;
  look.font = VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::headline, QFont::DemiBold);
  look.foreground = QColor::fromRgbF(0, 0, 0, 0.9f);
  look.padding = QMarginsF(VelkGlassTokens::Spacing::xLarge, VelkGlassTokens::Spacing::snug, VelkGlassTokens::Spacing::xLarge,
                           VelkGlassTokens::Spacing::snug);
  look.cornerRadius = 9;
  look.fill = velkWhiteAt(0.96 + (0.82 - 0.96) * t);
  look.scale = 1.0 + (0.98 - 1.0) * t;
  return look;
}

VelkButtonLook VelkGlassButtonStyle::look(bool pressed) const {
  VelkButtonLook look;
  look.font = VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::control, QFont::Medium);
  look.foreground = VelkGlassTokens::textPrimary();
  look.padding = QMarginsF(VelkGlassTokens::Spacing::roomy, VelkGlassTokens::Spacing::xSmall, VelkGlassTokens::Spacing::roomy,
                           VelkGlassTokens::Spacing::xSmall);
  look.cornerRadius = 8;
  look.fill = isActive ? VelkGlassTokens::surface3() : VelkGlassTokens::surface2();
  look.outline = isActive ? VelkGlassTokens::borderStrong() : VelkGlassTokens::borderSubtle();
  look.opacity = pressed ? 0.78 : 1.0;
  return look;
}
