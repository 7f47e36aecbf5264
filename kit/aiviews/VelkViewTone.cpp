// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkViewTone.h"

namespace VelkViewTones {

// Maps a wallet's health and a used share of a cap onto colour roles, without keeping any state.
VelkViewTone health(VelkCreditsHealthStatus status) {
  switch (status) {
  case VelkCreditsHealthStatus::disconnected:
    return VelkViewTone::textMuted;
  case VelkCreditsHealthStatus::healthy:
    return VelkViewTone::success;
  case VelkCreditsHealthStatus::warning:
    return VelkViewTone::warning;
  case VelkCreditsHealthStatus::critical:
    return VelkViewTone::danger;
  }
  return VelkViewTone::textMuted;
}

VelkViewTone usage(double ratio, bool exceeded) {
  // The flag wins over the ratio: exceeded at 0.5 is still danger. Without it 0.79 gives success
  // and 0.8 warning.
  if (exceeded || ratio >= 1) {
    return VelkViewTone::danger;
  }
  return ratio >= 0.8 ? VelkViewTone::warning : VelkViewTone::success;
}

} // namespace VelkViewTones
