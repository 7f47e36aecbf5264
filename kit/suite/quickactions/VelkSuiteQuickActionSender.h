// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/commands/VelkSuiteCommandBus.h"
#include "kit/suite/quickactions/VelkSuiteQuickAction.h"

#include <QString>

#include <functional>

// Sends a chip's command and reports its outcome as one text. Window and overlay chips report
// before returning; a background chip reports when the bus has finished, even after the strip
// has gone.
namespace VelkSuiteQuickActionSender {

using Feedback = std::function<void(const QString &)>;

// Seconds a background command may take.
inline constexpr double backgroundTimeoutSeconds = 45;

void perform(const VelkSuiteQuickAction &action, VelkSuiteApp currentApp, const VelkSuiteCommandBus &bus, Feedback onFeedback);

} // namespace VelkSuiteQuickActionSender
