// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsHealthStatus.h"

// A colour role of the AI and credits views; the widgets turn it into a glass token (or the
// view's accent colour), so the state objects decide colours without knowing any.
enum class VelkViewTone { textPrimary, textSecondary, textMuted, success, warning, danger, accent, accentCyan };

namespace VelkViewTones {

// The tone of the wallet's health: muted, success, warning, danger.
VelkViewTone health(VelkCreditsHealthStatus status);
// The tone of a used fraction of a cap: danger from 1, warning from 0.8, else success.
VelkViewTone usage(double ratio, bool exceeded);

} // namespace VelkViewTones
